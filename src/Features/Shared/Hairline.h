#pragma once

#include <QWidget>

// The 1-point line between the rows of a card, black at 5 % opacity, as wide as offered less an inset
// at each end.
class Hairline : public QWidget {
    Q_OBJECT

public:
    explicit Hairline(qreal inset = 0, QWidget* parent = nullptr);

    qreal inset() const { return m_inset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_inset;
};
