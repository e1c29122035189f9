#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

// A widget that paints itself in one colour, to see where a drawing lands.
class SolidView : public QWidget {
public:
    explicit SolidView(const QColor& colour, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_colour(colour)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};
