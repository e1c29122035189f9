#pragma once

#include <QWidget>

class Pulse;

// A pulsing placeholder card that stands in for a row while the first data loads.
class SkeletonRow : public QWidget {
    Q_OBJECT

public:
    explicit SkeletonRow(QWidget* parent = nullptr);

    static constexpr int rowHeight = 74;

    // 0.85 at rest, down to 0.5 at the far end of the pulse.
    qreal currentOpacity() const;
    const Pulse& shimmer() const { return *m_shimmer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Pulse* m_shimmer;
};
