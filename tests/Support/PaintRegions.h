#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Keeps the region of every paint a widget receives, to see what a change repaints.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget& view) { view.installEventFilter(this); }

    QList<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};
