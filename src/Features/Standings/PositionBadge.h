#pragma once

#include <QColor>
#include <QWidget>

struct InkPalette;

// A table line's place: the number on a round badge, green for the two qualifying places, amber for
// the play-off place, plain for the others. Readers get the number as static text.
class PositionBadge : public QWidget {
    Q_OBJECT

public:
    explicit PositionBadge(QWidget* parent = nullptr);

    qint64 position() const { return m_position; }
    void setPosition(qint64 position);

    struct Look {
        QColor circle;
        QColor number;
    };
    static Look look(qint64 position, const InkPalette& ink);
    Look currentLook() const;

    static constexpr int circleSize = 20;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_position = 0;
};
