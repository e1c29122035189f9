#include "Navigation/DetailRouter.h"

#include "Core/State/AppModel.h"
#include "Features/Detail/MatchDetailView.h"
#include "Features/Detail/TeamDetailView.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Stadiums/StadiumDetailView.h"

#include <QBoxLayout>

DetailRouter::DetailRouter(AppModel& model, const PanelRoute& route, QWidget* parent)
    : QWidget(parent)
    , m_route(route)
    , m_page(makePage(model))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_page);
}

QWidget* DetailRouter::makePage(AppModel& model)
{
    switch (m_route.kind()) {
    case PanelRoute::Kind::match:
        return new MatchDetailView(model, m_route.identifier());
    case PanelRoute::Kind::team:
        return new TeamDetailView(model, m_route.identifier());
    case PanelRoute::Kind::stadium:
        return new StadiumDetailView(model, m_route.identifier());
    case PanelRoute::Kind::settings:
        return new SettingsView(model, SettingsView::updatesAbove(this));
    }
    Q_UNREACHABLE();
    return nullptr;
}
