#include "Features/RootPanelView.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleFactory.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/BannerPresenter.h"
#include "Features/PanelFocus.h"
#include "Features/PanelStrip.h"
#include "Features/Shared/BannerView.h"
#include "Features/UpdateSheetPresenter.h"
#include "Features/Updates/UpdateModalView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

RootPanelView::RootPanelView(AppModel& model, UpdateController& updates, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_updates(updates)
    , m_strip(new PanelStrip(model, this))
    , m_banners(new BannerPresenter(model, *this))
    , m_sheet(new UpdateSheetPresenter(updates, *this,
          [](UpdateController& controller, QWidget* host) { return new UpdateModalView(controller, host); }))
    , m_focus(new PanelFocus(*this, *m_strip, *m_sheet))
{
    // The panel's views speak to assistive tools through their own interfaces, installed as the
    // application started; asking here keeps that in every program that shows the panel.
    AccessibleFactory::install();
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_banners, &BannerPresenter::bannerAdded, this, &RootPanelView::keepOverlaysOrdered);
    connect(m_sheet, &UpdateSheetPresenter::sheetAdded, this, &RootPanelView::keepOverlaysOrdered);

    // The inks change only after the tint settings are published: take them up when the theme says so.
    connect(&InkTheme::notifier(), &InkThemeNotifier::retinted, this, &RootPanelView::refreshEnvironment);
    for (const auto signal : {&AppModel::surfaceOpacityChanged, &AppModel::sectionChanged,
             &AppModel::detailStackChanged, &AppModel::poppingRouteChanged, &AppModel::activeBannerChanged})
        connect(&model, signal, this, &RootPanelView::refreshEnvironment);
    refreshEnvironment();
}

RootPanelView::~RootPanelView() = default;

void RootPanelView::refreshEnvironment()
{
    // Set on the strip, not here: the overlays beside it keep the environment's defaults.
    ViewEnvironment::setInk(m_strip, InkTheme::palette());
    ViewEnvironment::setGlassSurface(m_strip, m_model.surfaceOpacity());
    QPalette tint = m_strip->palette();
    if (tint.color(QPalette::Highlight) != InkTheme::accent()) {
        tint.setColor(QPalette::Highlight, InkTheme::accent());
        m_strip->setPalette(tint);
    }
}

void RootPanelView::keepOverlaysOrdered()
{
    // The banner lies above the pages and the sheet above the banner.
    for (QWidget* banner : m_banners->views())
        banner->raise();
    m_sheet->raise();
}

void RootPanelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_strip->setPageSize(size());
    m_banners->layOut();
    m_sheet->layOut();
}

bool RootPanelView::focusNextPrevChild(bool next)
{
    // Handled even where the page has no control: the focus never leaves for a covered page.
    m_focus->move(next);
    return true;
}

void RootPanelView::keyPressEvent(QKeyEvent* event)
{
    // Space presses the focused button by itself; Return and Enter come here as no view takes them.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && button && isAncestorOf(button) && button->isEnabled() && !event->isAutoRepeat()) {
        button->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RootPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_focus->reset();
    if (m_shownOnce)
        return;
    // A page opened before the panel first appeared shows at once, without a slide.
    m_shownOnce = true;
    m_strip->jumpToStackDepth();
    FocusRing::followPointer(window());
}
