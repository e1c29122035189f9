#include "Features/PanelFocus.h"

#include "DesignSystem/FocusRing.h"
#include "DesignSystem/ReadingOrder.h"
#include "Features/PanelStrip.h"
#include "Features/UpdateSheetPresenter.h"

#include <QApplication>
#include <QWidget>

PanelFocus::PanelFocus(QWidget& root, PanelStrip& strip, UpdateSheetPresenter& sheet)
    : QObject(&root)
    , m_root(root)
    , m_strip(strip)
    , m_sheet(sheet)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { remember(now); });
    connect(&strip, &PanelStrip::targetNavDepthChanged, this, [this](int from, int to) {
        // Only a focus still inside the panel moves: one the user took elsewhere stays there.
        if (!holds(QApplication::focusWidget()))
            return;
        if (to > from)
            enter(scope());
        else
            returnTo(scope());
    });
    connect(&sheet, &UpdateSheetPresenter::sheetAdded, this, [this] {
        if (holds(QApplication::focusWidget()))
            enter(m_sheet.sheet());
    });
    connect(&sheet, &UpdateSheetPresenter::sheetLeaving, this, [this] {
        if (holds(QApplication::focusWidget()))
            returnTo(scope());
    });
}

QWidget* PanelFocus::scope() const
{
    if (m_sheet.sheet() && !m_sheet.isLeaving())
        return m_sheet.sheet();
    return m_strip.page(m_strip.targetNavDepth());
}

bool PanelFocus::holds(const QWidget* widget) const
{
    return widget && (widget == &m_root || m_root.isAncestorOf(widget));
}

void PanelFocus::remember(QWidget* focus)
{
    if (!focus)
        return;
    // A page that went took its controls with it.
    m_lastFocus.removeIf([](const auto& entry) { return entry.value().isNull(); });
    for (int place = 0; const QWidget* page = m_strip.page(place); ++place) {
        if (page->isAncestorOf(focus)) {
            m_lastFocus.insert(page, focus);
            return;
        }
    }
}

bool PanelFocus::move(bool forward)
{
    const QWidget* within = scope();
    QWidget* focus = QApplication::focusWidget();
    // Qt asks this too when it hides the focused view (its page slid away or was replaced): the focus
    // waits in the root, and the page that comes decides where it goes.
    if (focus && !focus->isVisible()) {
        m_root.setFocus(Qt::OtherFocusReason);
        return false;
    }
    QWidget* target = within ? ReadingOrder::next(within, focus, forward) : nullptr;
    if (!target) {
        if (!within || !within->isAncestorOf(focus))
            m_root.setFocus(Qt::OtherFocusReason);
        return false;
    }
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PanelFocus::reset()
{
    FocusRing::setKeyboardMode(m_root.window(), false);
    m_root.setFocus(Qt::OtherFocusReason);
}

void PanelFocus::enter(QWidget* scope)
{
    // The page may still be hidden, about to slide in: the focus waits there for it.
    QWidget* first = scope ? ReadingOrder::next(scope, nullptr, true) : nullptr;
    (first ? first : &m_root)->setFocus(Qt::OtherFocusReason);
}

void PanelFocus::returnTo(QWidget* scope)
{
    QWidget* last = scope ? m_lastFocus.value(scope) : nullptr;
    if (last && ReadingOrder::takesTab(last, scope))
        last->setFocus(Qt::OtherFocusReason);
    else
        enter(scope);
}
