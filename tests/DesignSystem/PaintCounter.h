#pragma once

#include <QEvent>
#include <QWidget>

// Counts the paint events a widget receives, to see that a change repaints it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& view) { view.installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
