#include "DesignSystem/FocusRing.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

// Sees the window's pointer presses before any of its views does.
class PointerWatch : public QObject {
public:
    explicit PointerWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
            FocusRing::setKeyboardMode(m_window, false);
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

namespace FocusRing {

bool isShown(const QWidget& control)
{
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QWidget& control, const QRectF& outline, double radius)
{
    if (!isShown(control))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal half = width / 2;
    painter.setPen(QPen(ViewEnvironment::ink(&control).accent, width));
    painter.drawPath(
        ContinuousShape::roundedRect(outline.adjusted(half, half, -half, -half), qMax(radius - half, 0.0)));
    const qreal inner = width + 0.5;
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPath(ContinuousShape::roundedRect(
        outline.adjusted(inner, inner, -inner, -inner), qMax(radius - inner, 0.0)));
    painter.restore();
}

void setKeyboardMode(QWidget* window, bool on)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == on)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, on);
    if (QWidget* focus = window->focusWidget()) {
        focus->update();
        if (QWidget* parent = focus->parentWidget())
            parent->update();
    }
}

void followPointer(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(new PointerWatch(window));
}

} // namespace FocusRing
