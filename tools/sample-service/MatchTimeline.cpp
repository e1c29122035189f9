#include "sample-service/MatchTimeline.h"

#include <algorithm>

namespace {

constexpr qint64 minuteMs = 60'000;

struct PeriodPlan {
    int firstMinute;
    int minutes;
    int usualStoppage;
    int breakBeforeMinutes;
};

constexpr PeriodPlan regularTime[] = {{0, 45, 2, 0}, {45, 45, 4, 15}};
constexpr PeriodPlan extraTimePeriods[] = {{90, 15, 1, 5}, {105, 15, 1, 1}};

std::optional<int> digits(const QString& text)
{
    if (text.isEmpty()
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

qint64 MatchTimeline::Period::endMs() const
{
    return startMs + (minutes + stoppage) * minuteMs;
}

MatchTimeline::MatchTimeline(const QList<Goal>& goals, bool extraTime)
{
    QList<PeriodPlan> plans(std::begin(regularTime), std::end(regularTime));
    if (extraTime)
        plans.append(QList<PeriodPlan>(std::begin(extraTimePeriods), std::end(extraTimePeriods)));

    qint64 start = 0;
    for (const PeriodPlan& plan : plans) {
        int stoppage = plan.usualStoppage;
        for (const Goal& goal : goals) {
            const auto minute = parseMinute(goal.minute);
            if (minute && minute->regular == plan.firstMinute + plan.minutes)
                stoppage = std::max(stoppage, minute->added);
        }
        start += plan.breakBeforeMinutes * minuteMs;
        m_periods.append({plan.firstMinute, plan.minutes, stoppage, start});
        start = m_periods.constLast().endMs();
    }
    m_lengthMs = start;
}

MatchTimeline::Moment MatchTimeline::momentAt(qint64 msSinceKickoff) const
{
    if (msSinceKickoff < 0)
        return {Phase::scheduled, {}};
    for (const Period& period : m_periods) {
        if (msSinceKickoff < period.startMs)
            return {Phase::halfTime, {}};
        if (msSinceKickoff >= period.endMs())
            continue;
        const int played = static_cast<int>((msSinceKickoff - period.startMs) / minuteMs);
        if (played < period.minutes)
            return {Phase::inPlay, QString::number(period.firstMinute + played + 1)};
        return {Phase::inPlay,
            QString::number(period.firstMinute + period.minutes) + u'+'
                + QString::number(played - period.minutes + 1)};
    }
    return {Phase::finished, {}};
}

qint64 MatchTimeline::goalTime(const Goal& goal) const
{
    const auto minute = parseMinute(goal.minute);
    if (!minute)
        return m_lengthMs;
    for (const Period& period : m_periods) {
        const int lastMinute = period.firstMinute + period.minutes;
        if (minute->added > 0 && minute->regular == lastMinute)
            return period.startMs + (period.minutes + minute->added - 1) * minuteMs;
        if (minute->added == 0 && minute->regular > period.firstMinute && minute->regular <= lastMinute)
            return period.startMs + (minute->regular - period.firstMinute - 1) * minuteMs;
    }
    return m_lengthMs;
}

std::optional<MatchTimeline::GoalMinute> MatchTimeline::parseMinute(const QString& text)
{
    const QStringList parts = text.split(u'+');
    if (parts.size() > 2)
        return std::nullopt;
    const auto regular = digits(parts.constFirst());
    const auto added = parts.size() == 2 ? digits(parts.constLast()) : std::optional(0);
    if (!regular || !added)
        return std::nullopt;
    return GoalMinute {*regular, *added};
}
