#include "sample-service/FaultSpec.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int maximumDelayMs = 120'000;
constexpr int maximumTrickleMs = 60'000;

std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<FaultSpec> FaultSpec::parse(const QString& text, QString* error)
{
    FaultSpec spec;
    const auto items = text.split(u',', Qt::SkipEmptyParts);
    for (const QString& rawItem : items) {
        const QString item = rawItem.trimmed();
        if (item.isEmpty())
            continue;
        const QString name = item.section(u':', 0, 0);
        const QString argument = item.section(u':', 1);
        const bool hasArgument = item.contains(u':');
        if (name == "status"_L1 && hasArgument) {
            // 1xx answers are not final answers, so a client would wait for ever.
            spec.status = wholeNumber(argument, 200, 599);
            if (!spec.status) {
                *error = u"status needs a code from 200 to 599, not \"%1\""_s.arg(argument);
                return std::nullopt;
            }
        } else if (name == "delay"_L1 && hasArgument) {
            const auto delay = wholeNumber(argument, 0, maximumDelayMs);
            if (!delay) {
                *error = u"delay needs milliseconds from 0 to %1, not \"%2\""_s.arg(maximumDelayMs)
                             .arg(argument);
                return std::nullopt;
            }
            spec.delayMs = *delay;
        } else if (name == "trickle"_L1 && hasArgument) {
            const auto trickle = wholeNumber(argument, 1, maximumTrickleMs);
            if (!trickle) {
                *error = u"trickle needs milliseconds a byte from 1 to %1, not \"%2\""_s.arg(maximumTrickleMs)
                             .arg(argument);
                return std::nullopt;
            }
            spec.trickleMs = *trickle;
        } else if (item == "malformed"_L1) {
            spec.malformed = true;
        } else if (item == "bare"_L1) {
            spec.bare = true;
        } else if (item == "empty"_L1) {
            spec.empty = true;
        } else {
            *error
                = u"unknown fault \"%1\" (expected status:CODE, delay:MS, trickle:MS, malformed, bare or empty)"_s
                      .arg(item);
            return std::nullopt;
        }
    }
    return spec;
}

bool FaultSpec::isFaultablePath(const QString& path)
{
    return path.startsWith(u'/') && !path.startsWith("/control/"_L1) && !path.contains(u'?');
}
