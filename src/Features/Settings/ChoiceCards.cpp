#include "Features/Settings/ChoiceCards.h"

#include "DesignSystem/SectionCaption.h"
#include "Features/Settings/IntervalChip.h"
#include "Features/Settings/OptionRow.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

RefreshIntervalCard::RefreshIntervalCard(AppModel& model, QWidget* parent)
    : SettingsCard(standardFrame(10), parent)
    , m_model(model)
{
    stack().addWidget(new SectionCaption(u"Refresh Interval"_s));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (const AppModel::RefreshInterval interval : AppModel::allRefreshIntervals()) {
        auto* chip = new IntervalChip(label(interval));
        connect(chip, &QAbstractButton::clicked, this,
            [this, interval] { m_model.updateRefreshInterval(interval); });
        row->addWidget(chip, 1, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    stack().addLayout(row);
    connect(&model, &AppModel::refreshIntervalChanged, this, &RefreshIntervalCard::refresh);
    refresh();
}

QString RefreshIntervalCard::label(AppModel::RefreshInterval interval)
{
    switch (interval) {
    case AppModel::RefreshInterval::fifteen:
        return u"15s"_s;
    case AppModel::RefreshInterval::thirty:
        return u"30s"_s;
    case AppModel::RefreshInterval::sixty:
        return u"60s"_s;
    case AppModel::RefreshInterval::fiveMinutes:
        return u"5m"_s;
    }
    Q_UNREACHABLE();
    return {};
}

void RefreshIntervalCard::refresh()
{
    const QList<AppModel::RefreshInterval> intervals = AppModel::allRefreshIntervals();
    const qint64 current = AppModel::seconds(m_model.refreshInterval());
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setSelected(AppModel::seconds(intervals.at(i)) == current);
}

MenuBarScoreCard::MenuBarScoreCard(AppModel& model, QWidget* parent)
    : SettingsCard(standardFrame(10), parent)
    , m_model(model)
{
    stack().addWidget(new SectionCaption(u"Menu Bar Score"_s));
    for (const AppModel::TrayDisplayMode mode : AppModel::allTrayDisplayModes()) {
        auto* row = new OptionRow(title(mode), subtitle(mode));
        connect(row, &QAbstractButton::clicked, this, [this, mode] { m_model.updateTrayDisplayMode(mode); });
        stack().addWidget(row);
        m_rows.append(row);
    }
    connect(&model, &AppModel::trayDisplayModeChanged, this, &MenuBarScoreCard::refresh);
    refresh();
}

QString MenuBarScoreCard::title(AppModel::TrayDisplayMode mode)
{
    switch (mode) {
    case AppModel::TrayDisplayMode::automatic:
        return u"Auto"_s;
    case AppModel::TrayDisplayMode::pinned:
        return u"Pinned"_s;
    case AppModel::TrayDisplayMode::rotate:
        return u"Rotate"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString MenuBarScoreCard::subtitle(AppModel::TrayDisplayMode mode)
{
    switch (mode) {
    case AppModel::TrayDisplayMode::automatic:
        return u"Show the first live match"_s;
    case AppModel::TrayDisplayMode::pinned:
        return u"Stick to your chosen match"_s;
    case AppModel::TrayDisplayMode::rotate:
        return u"Cycle all live matches"_s;
    }
    Q_UNREACHABLE();
    return {};
}

void MenuBarScoreCard::refresh()
{
    const QList<AppModel::TrayDisplayMode> modes = AppModel::allTrayDisplayModes();
    const QString current = AppModel::text(m_model.trayDisplayMode());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSelected(AppModel::text(modes.at(i)) == current);
}
