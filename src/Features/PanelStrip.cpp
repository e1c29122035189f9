#include "Features/PanelStrip.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/SpringAnimation.h"
#include "Features/SectionPage.h"
#include "Navigation/DetailRouter.h"

#include <cmath>
#include <utility>

PanelStrip::PanelStrip(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_sectionPage(new SectionPage(model, this))
    , m_slide(new SpringAnimation(Spring(0.4, 0.92), this))
{
    connect(m_slide, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setNavDepth(value.toReal()); });
    connect(&model, &AppModel::detailStackChanged, this, &PanelStrip::syncPages);
    connect(&model, &AppModel::poppingRouteChanged, this, &PanelStrip::syncPages);
    connect(&model, &AppModel::detailStackChanged, this, &PanelStrip::followStackDepth);
    syncPages();
    // Until the panel first shows, the depth follows the stack without sliding.
    m_target = int(model.detailStack().size());
    setNavDepth(m_target);
}

QList<PanelRoute> PanelStrip::renderedRoutes(
    const QList<PanelRoute>& stack, const std::optional<PanelRoute>& popping)
{
    QList<PanelRoute> routes = stack;
    if (popping && !stack.contains(*popping))
        routes.append(*popping);
    return routes;
}

bool PanelStrip::showsPage(int place, qreal navDepth)
{
    return qreal(place) > navDepth - 1 && qreal(place) < navDepth + 1;
}

bool PanelStrip::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

QWidget* PanelStrip::page(int place) const
{
    if (place == 0)
        return m_sectionPage;
    return place > 0 && place <= m_pages.size() ? m_pages.at(place - 1) : nullptr;
}

void PanelStrip::setPageSize(const QSize& size)
{
    m_pageSize = size;
    layOut();
}

void PanelStrip::jumpToStackDepth()
{
    m_slide->stop();
    m_target = int(m_model.detailStack().size());
    m_animates = true;
    setNavDepth(m_target);
}

void PanelStrip::syncPages()
{
    const QList<PanelRoute> routes = renderedRoutes(m_model.detailStack(), m_model.poppingRoute());
    // Pages are identified by their place in the strip: a place keeps its page while its route stays.
    for (qsizetype i = 0; i < routes.size(); ++i) {
        if (i < m_pages.size() && m_pages.at(i)->route() == routes.at(i))
            continue;
        auto* page = new DetailRouter(m_model, routes.at(i), this);
        if (i < m_pages.size()) {
            // Later, not now: the tap that changed the routes may have come from the old page.
            m_pages.at(i)->hide();
            m_pages.at(i)->deleteLater();
            m_pages[i] = page;
        } else {
            m_pages.append(page);
        }
    }
    while (m_pages.size() > routes.size()) {
        DetailRouter* gone = m_pages.takeLast();
        gone->hide();
        gone->deleteLater();
    }
    layOut();
}

void PanelStrip::followStackDepth()
{
    const int depth = int(m_model.detailStack().size());
    if (depth == m_target)
        return;
    const int previous = std::exchange(m_target, depth);
    if (!m_animates) {
        setNavDepth(depth);
    } else {
        m_slide->stop();
        m_slide->setStartValue(m_navDepth);
        m_slide->setEndValue(qreal(depth));
        m_slide->start();
    }
    emit targetNavDepthChanged(previous, depth);
}

void PanelStrip::setNavDepth(qreal depth)
{
    m_navDepth = depth;
    layOut();
}

void PanelStrip::layOut()
{
    const int width = m_pageSize.width();
    const int height = m_pageSize.height();
    const qsizetype count = m_pages.size() + 1;
    setGeometry(int(std::lround(-m_navDepth * width)), 0, int(width * count), height);

    QList<QWidget*> pages {m_sectionPage};
    pages.append(QList<QWidget*>(m_pages.cbegin(), m_pages.cend()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QWidget* page = pages.at(i);
        page->setGeometry(int(i * width), 0, width, height);
        const bool inside = showsPage(int(i), m_navDepth);
        if (page->isHidden() == inside || !page->testAttribute(Qt::WA_WState_ExplicitShowHide))
            page->setVisible(inside);
    }
}
