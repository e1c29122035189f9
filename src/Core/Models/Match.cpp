#include "Core/Models/Match.h"

#include "Core/Support/WCFormatters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString enDash = u"–"_s;
const QString separator = u" · "_s;

QString scoreOr(const std::optional<qint64>& score, const QString& missing)
{
    return score ? QString::number(*score) : missing;
}

// The running clock, else the minute with its apostrophe, each followed by `suffix`; else `fallback`.
QString liveText(const Match& match, const QString& suffix, const QString& fallback)
{
    if (match.liveClock)
        return *match.liveClock + suffix;
    if (match.minute)
        return QString::number(*match.minute) + u'\'' + suffix;
    return fallback;
}

// The running clock spoken: "67'" is "67 minutes", "45'+2'" is "45+2 minutes".
QString spokenClock(const Match& match)
{
    QString clock;
    if (match.liveClock)
        clock = QString(*match.liveClock).remove(u'\'').trimmed();
    else if (match.minute)
        clock = QString::number(*match.minute);
    if (clock.isEmpty())
        return u"live"_s;
    return clock + (clock == u"1" ? u" minute"_s : u" minutes"_s);
}

QString traySide(const QString& flagEmoji, const QString& code)
{
    return flagEmoji.isEmpty() ? code : flagEmoji;
}

} // namespace

QString Match::venueLine() const
{
    if (city.isEmpty())
        return stadium;
    return stadium + separator + city;
}

QString Match::scorelineDisplay() const
{
    return scoreOr(homeScore, enDash) + u" – " + scoreOr(awayScore, enDash);
}

QString Match::compactStatusLabel() const
{
    switch (status) {
    case MatchStatus::scheduled:
        return kickoffLabel;
    case MatchStatus::inPlay:
        return liveText(*this, QString(), u"LIVE"_s);
    case MatchStatus::halfTime:
        return u"HT"_s;
    case MatchStatus::finished:
        return u"FT"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString Match::roundLabel() const
{
    if (groupName.isEmpty())
        return round;
    if (round == u"GROUP")
        return u"Group "_s + groupName;
    return round + separator + u"Group " + groupName;
}

QString Match::kickoffDetailLabel() const
{
    switch (status) {
    case MatchStatus::scheduled:
        return u"Kickoff "_s + kickoffLabel;
    case MatchStatus::inPlay:
        return liveText(*this, u" elapsed"_s, u"Live now"_s);
    case MatchStatus::halfTime:
        return u"Half-time"_s;
    case MatchStatus::finished:
        return u"Full-time"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString Match::kickoffFullLabel() const
{
    if (kickoffDate)
        return WCFormatters::kickoffFull().string(*kickoffDate);
    return kickoffLabel;
}

QString Match::accessibilityLabel() const
{
    const QString teams = homeTeam + u" against "_s + awayTeam;
    // A missing score is no dash to read out.
    const QString sides = homeScore && awayScore
        ? homeTeam + u' ' + displayHomeScore() + u" – "_s + displayAwayScore() + u' ' + awayTeam
        : teams;
    switch (status) {
    case MatchStatus::scheduled:
        return kickoffLabel.isEmpty() ? teams : teams + u", kickoff "_s + kickoffLabel;
    case MatchStatus::inPlay:
        return sides + u", "_s + spokenClock(*this);
    case MatchStatus::halfTime:
        return sides + u", half-time"_s;
    case MatchStatus::finished:
        return sides + u", full-time"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString Match::trayMenuBarTitle() const
{
    const QString hyphen = u"-"_s;
    return traySide(homeFlagEmoji, homeCode) + u' ' + scoreOr(homeScore, hyphen) + enDash
        + scoreOr(awayScore, hyphen) + u' ' + traySide(awayFlagEmoji, awayCode);
}

QString Match::displayHomeScore() const
{
    if (status == MatchStatus::scheduled)
        return enDash;
    return scoreOr(homeScore, enDash);
}

QString Match::displayAwayScore() const
{
    if (status == MatchStatus::scheduled)
        return enDash;
    return scoreOr(awayScore, enDash);
}
