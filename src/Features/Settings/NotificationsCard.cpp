#include "Features/Settings/NotificationsCard.h"

#include "Core/Notifications/NotificationManager.h"
#include "Core/State/AppModel.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionCaption.h"
#include "DesignSystem/StackSpacer.h"
#include "Features/Settings/NotifyToggleRow.h"
#include "Features/Settings/SettingsSwitch.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/TitledText.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QBoxLayout>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

// A hairline as wide as the card.
class CardDivider : public QWidget {
public:
    CardDivider()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.05f));
    }
};

} // namespace

const QList<NotificationsCard::Switch>& NotificationsCard::switches()
{
    static const QList<Switch> table {
        {u"Match Start"_s, u"Alert when a followed match kicks off."_s, &AppModel::notifyMatchStart,
            &AppModel::setNotifyMatchStart, &AppModel::notifyMatchStartChanged, u"NotifyMatchStart"_s},
        {u"Goals"_s, u"Scorer-aware score updates while live."_s, &AppModel::notifyGoals,
            &AppModel::setNotifyGoals, &AppModel::notifyGoalsChanged, u"NotifyGoals"_s},
        {u"Full Time"_s, u"The final score when a match ends."_s, &AppModel::notifyFullTime,
            &AppModel::setNotifyFullTime, &AppModel::notifyFullTimeChanged, u"NotifyFullTime"_s},
        {u"In-App Banners"_s, u"Rich banners while the panel is open."_s, &AppModel::inAppBanners,
            &AppModel::setInAppBanners, &AppModel::inAppBannersChanged, u"InAppBanners"_s},
    };
    return table;
}

NotificationsCard::NotificationsCard(AppModel& model, QWidget* parent)
    : SettingsCard(standardFrame(11), parent)
    , m_model(model)
    , m_masterText(new TitledText(u"Enable Notifications"_s, {}, {13, 10.5}))
    , m_master(new SettingsSwitch)
    , m_divider(new CardDivider)
    , m_tip(new PlainTextLabel(Fonts::system(10.5), Inks::theme(&InkPalette::accent)))
{
    m_tip->setText(u"Tip: follow a team from any match to start getting alerts."_s);
    m_master->setAccessibleName(m_masterText->title().text());
    m_tip->setLineLimit(0);
    stack().addWidget(new SectionCaption(u"Notifications"_s));
    stack().addWidget(makeMasterRow());
    stack().addWidget(m_divider);
    for (qsizetype i = 0; i < switches().size(); ++i) {
        const Switch& entry = switches().at(i);
        auto* row = new NotifyToggleRow(entry.title, entry.help);
        connect(&row->toggle(), &SettingsSwitch::switched, this, [this, i](bool on) { writeSwitch(i, on); });
        connect(&model, entry.changed, this, &NotificationsCard::refresh);
        m_rows.append(row);
        stack().addWidget(row);
    }
    stack().addWidget(m_tip);

    connect(m_master, &SettingsSwitch::switched, this, &NotificationsCard::setNotificationsEnabled);
    // The followed teams are read from the cache, which is new after each rebuild.
    for (const auto signal : {&AppModel::notificationsEnabledChanged, &AppModel::favoriteTeamIDsChanged,
             &AppModel::derivedDataRebuilt})
        connect(&model, signal, this, &NotificationsCard::refresh);
    refresh();
}

QWidget* NotificationsCard::makeMasterRow()
{
    auto* master = new QWidget;
    auto* row = new QHBoxLayout(master);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(11);
    auto* bell = new IconTile(u"bell.fill"_s, InkTheme::accent(), 32);
    connect(&InkTheme::notifier(), &InkThemeNotifier::retinted, bell,
        [bell] { bell->setTint(InkTheme::accent()); });
    row->addWidget(bell, 0, Qt::AlignVCenter);
    row->addWidget(m_masterText, 1, Qt::AlignVCenter);
    StackSpacer::add(*row, 6);
    row->addWidget(m_master, 0, Qt::AlignVCenter);
    return master;
}

void NotificationsCard::setNotificationsEnabled(bool enabled)
{
    m_model.setNotificationsEnabled(enabled);
    m_model.userDefaults().set(u"NotificationsEnabled"_s, enabled);
    // The answer changes nothing: the switch stays on whatever the desktop says.
    if (enabled)
        m_model.notifier().center().requestAuthorization({});
}

void NotificationsCard::writeSwitch(qsizetype index, bool on)
{
    const Switch& entry = switches().at(index);
    (m_model.*entry.write)(on);
    m_model.userDefaults().set(entry.key, on);
}

void NotificationsCard::refresh()
{
    const bool enabled = m_model.notificationsEnabled();
    m_master->setOn(enabled);
    const QString subtitle
        = SettingsView::notificationsSubtitle(enabled, m_model.favoriteTeamsCache().size());
    m_masterText->subtitle().setText(subtitle);
    m_master->setAccessibleDescription(subtitle);
    m_divider->setVisible(enabled);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_rows.at(i)->setVisible(enabled);
        m_rows.at(i)->toggle().setOn((m_model.*switches().at(i).read)());
    }
    m_tip->setVisible(enabled && m_model.favoriteTeamsCache().isEmpty());
}
