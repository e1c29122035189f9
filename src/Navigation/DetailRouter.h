#pragma once

#include "Core/Navigation/PanelRoute.h"

#include <QWidget>

class AppModel;

// The page of one detail route (a match, a team, a stadium or the settings), filling the router.
class DetailRouter : public QWidget {
    Q_OBJECT

public:
    DetailRouter(AppModel& model, const PanelRoute& route, QWidget* parent = nullptr);

    const PanelRoute& route() const { return m_route; }
    QWidget& page() const { return *m_page; }

private:
    QWidget* makePage(AppModel& model);

    PanelRoute m_route;
    QWidget* m_page;
};
