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
    , m_pageOpeners(strip.targetNavDepth())
{
    connect(&strip, &PanelStrip::targetNavDepthChanged, this, &PanelFocus::pageChanged);
    connect(
        &sheet, &UpdateSheetPresenter::sheetAdded, this, [this] { enter(m_sheet.sheet(), m_sheetOpener); });
    connect(&sheet, &UpdateSheetPresenter::sheetLeaving, this, [this] { giveBack(m_sheetOpener, scope()); });
}

QWidget* PanelFocus::scope() const
{
    if (m_sheet.sheet() && !m_sheet.isLeaving())
        return m_sheet.sheet();
    return m_strip.page(m_strip.targetNavDepth());
}

bool PanelFocus::move(bool forward)
{
    const QWidget* within = scope();
    QWidget* target = within ? ReadingOrder::next(within, QApplication::focusWidget(), forward) : nullptr;
    if (!target)
        return false;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PanelFocus::reset()
{
    FocusRing::setKeyboardMode(m_root.window(), false);
    m_root.setFocus(Qt::OtherFocusReason);
}

void PanelFocus::pageChanged(int from, int to)
{
    while (m_pageOpeners.size() > to) {
        QPointer<QWidget> opener = m_pageOpeners.takeLast();
        if (m_pageOpeners.size() == to)
            giveBack(opener, scope());
    }
    for (int depth = from; depth < to; ++depth) {
        m_pageOpeners.append(nullptr);
        enter(scope(), m_pageOpeners.last());
    }
}

void PanelFocus::enter(QWidget* scope, QPointer<QWidget>& opener)
{
    QWidget* focus = QApplication::focusWidget();
    opener = focus && m_root.isAncestorOf(focus) ? focus : nullptr;
    // The page may still be hidden, about to slide in: the focus waits there for it.
    if (QWidget* first = scope ? ReadingOrder::next(scope, nullptr, true) : nullptr)
        first->setFocus(Qt::OtherFocusReason);
}

void PanelFocus::giveBack(QPointer<QWidget>& opener, QWidget* scope)
{
    QWidget* focus = QApplication::focusWidget();
    // Only a focus that is still inside the panel moves: one the user took elsewhere stays there.
    if (focus && !m_root.isAncestorOf(focus) && focus != &m_root)
        return;
    if (opener && scope && scope->isAncestorOf(opener))
        opener->setFocus(Qt::OtherFocusReason);
    else if (QWidget* first = scope ? ReadingOrder::next(scope, nullptr, true) : nullptr)
        first->setFocus(Qt::OtherFocusReason);
    opener = nullptr;
}
