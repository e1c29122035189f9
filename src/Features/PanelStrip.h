#pragma once

#include "Core/Navigation/PanelRoute.h"

#include <QList>
#include <QWidget>

#include <optional>

class AppModel;
class DetailRouter;
class SectionPage;
class SpringAnimation;

// The horizontal strip of the panel's pages, each as wide as the panel: the section page first, then
// the page of every rendered route. It slides on a spring so that page navDepth fills the panel.
// Pages wholly outside the panel are hidden, so what they animate stops while they are covered.
class PanelStrip : public QWidget {
    Q_OBJECT

public:
    explicit PanelStrip(AppModel& model, QWidget* parent = nullptr);

    // The detail stack in order, then the popping route unless the stack holds it already.
    static QList<PanelRoute> renderedRoutes(
        const QList<PanelRoute>& stack, const std::optional<PanelRoute>& popping);

    // Whether the page at a place of the strip (0 is the section page) lies partly inside the panel
    // when the strip is slid over navDepth pages.
    static bool showsPage(int place, qreal navDepth);

    SectionPage& sectionPage() const { return *m_sectionPage; }
    const QList<DetailRouter*>& pages() const { return m_pages; }
    qreal navDepth() const { return m_navDepth; }
    int targetNavDepth() const { return m_target; }
    // The page at a place of the strip, 0 being the section page; none past its end.
    QWidget* page(int place) const;
    bool isSliding() const;

    // The page size; the strip is as wide as that times its pages.
    void setPageSize(const QSize& size);
    // Takes the stack's size as the depth at once; from then on each change of it slides the strip.
    void jumpToStackDepth();

signals:
    // The strip starts sliding to another page: one more deep for an opened page, less for a back.
    void targetNavDepthChanged(int from, int to);

private:
    void syncPages();
    void followStackDepth();
    void setNavDepth(qreal depth);
    void layOut();

    AppModel& m_model;
    SectionPage* m_sectionPage;
    QList<DetailRouter*> m_pages;
    QSize m_pageSize;
    qreal m_navDepth = 0;
    int m_target = 0;
    bool m_animates = false;
    SpringAnimation* m_slide;
};
