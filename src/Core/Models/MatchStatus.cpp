#include "Core/Models/MatchStatus.h"

#include "Core/Support/CaseLookup.h"

#include <QHashFunctions>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array allStatuses {
    MatchStatus::scheduled, MatchStatus::inPlay, MatchStatus::halfTime, MatchStatus::finished};

} // namespace

QString matchStatusText(MatchStatus status)
{
    switch (status) {
    case MatchStatus::scheduled:
        return u"scheduled"_s;
    case MatchStatus::inPlay:
        return u"in_play"_s;
    case MatchStatus::halfTime:
        return u"half_time"_s;
    case MatchStatus::finished:
        return u"finished"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<MatchStatus> matchStatusFromText(QStringView text)
{
    return caseWithKey(allStatuses, matchStatusText, text);
}

bool isLive(MatchStatus status)
{
    return status == MatchStatus::inPlay || status == MatchStatus::halfTime;
}

size_t qHash(MatchStatus status, size_t seed)
{
    return ::qHash(static_cast<int>(status), seed);
}
