#include "Features/Settings/SettingsView.h"

#include "Features/RootPanelView.h"
#include "Features/Settings/AboutCard.h"
#include "Features/Settings/ChoiceCards.h"
#include "Features/Settings/GeneralCard.h"
#include "Features/Settings/GlassSettingsCard.h"
#include "Features/Settings/NotificationsCard.h"
#include "Navigation/DetailScaffold.h"
#include "Platform/Bundle.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

SettingsView::SettingsView(AppModel& model, UpdateController* updates, QWidget* parent)
    : QWidget(parent)
    , m_scaffold(new DetailScaffold(model))
    , m_glass(new GlassSettingsCard(model))
    , m_notifications(new NotificationsCard(model))
    , m_refresh(new RefreshIntervalCard(model))
    , m_menuBar(new MenuBarScoreCard(model))
    , m_general(new GeneralCard(model))
    , m_about(new AboutCard(updates, Bundle::main()))
{
    m_scaffold->setTitle(u"Settings"_s);
    for (QWidget* card :
        std::initializer_list<QWidget*> {m_glass, m_notifications, m_refresh, m_menuBar, m_general, m_about})
        m_scaffold->addBlock(card);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scaffold);
}

UpdateController* SettingsView::updatesAbove(const QWidget* view)
{
    for (const QWidget* above = view; above; above = above->parentWidget()) {
        if (const auto* root = qobject_cast<const RootPanelView*>(above))
            return &root->updates();
    }
    return nullptr;
}

QString SettingsView::notificationsSubtitle(bool notificationsEnabled, qsizetype followedTeams)
{
    if (!notificationsEnabled || followedTeams == 0)
        return u"All match alerts from one switch."_s;
    return u"Following "_s + QString::number(followedTeams)
        + (followedTeams == 1 ? u" team."_s : u" teams."_s);
}

QString SettingsView::appVersion(const Bundle& bundle)
{
    return bundle.string(u"CFBundleShortVersionString"_s).value_or(u"1.0"_s);
}
