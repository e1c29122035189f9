#include "Navigation/DetailRouter.h"

#include "Core/State/AppModel.h"
#include "Features/Detail/MatchDetailView.h"
#include "Navigation/DetailScaffold.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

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
    case PanelRoute::Kind::stadium:
    case PanelRoute::Kind::settings:
        return makeFramedTitle(model);
    }
    Q_UNREACHABLE();
    return nullptr;
}

QWidget* DetailRouter::makeFramedTitle(AppModel& model)
{
    auto* scaffold = new DetailScaffold(model);
    const auto retitle = [scaffold, &model, route = m_route] { scaffold->setTitle(pageTitle(model, route)); };
    for (const auto signal : {&AppModel::teamsByIDChanged, &AppModel::stadiumsByIDChanged})
        connect(&model, signal, scaffold, retitle);
    retitle();
    return scaffold;
}

QString DetailRouter::pageTitle(const AppModel& model, const PanelRoute& route)
{
    switch (route.kind()) {
    case PanelRoute::Kind::team:
        return model.teamSummary(route.identifier()).name;
    case PanelRoute::Kind::stadium: {
        const auto found = model.stadiumsByID().constFind(route.identifier());
        return found == model.stadiumsByID().cend() ? u"Stadium"_s : found->nameEn;
    }
    case PanelRoute::Kind::settings:
        return u"Settings"_s;
    case PanelRoute::Kind::match:
        break;
    }
    return u"Match"_s;
}
