#pragma once

#include "Navigation/PanelRoute.h"

#include <QWidget>

class AppModel;

// The page of one detail route, filling the router. The match page is complete; the team, stadium
// and settings pages show their frame with the back button and the page's title so far.
class DetailRouter : public QWidget {
    Q_OBJECT

public:
    DetailRouter(AppModel& model, const PanelRoute& route, QWidget* parent = nullptr);

    const PanelRoute& route() const { return m_route; }
    QWidget& page() const { return *m_page; }

    // The title a page of the route carries: the team's name, the stadium's name ("Stadium" when
    // unknown) or "Settings". The match page titles itself.
    static QString pageTitle(const AppModel& model, const PanelRoute& route);

private:
    QWidget* makePage(AppModel& model);
    QWidget* makeFramedTitle(AppModel& model);

    PanelRoute m_route;
    QWidget* m_page;
};
