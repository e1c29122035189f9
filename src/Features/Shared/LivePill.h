#pragma once

#include <QWidget>

class Pulse;

// The red pill of the header that counts the live matches, with a white dot that breathes. Readers get
// its text as static text.
class LivePill : public QWidget {
    Q_OBJECT

public:
    explicit LivePill(int count, QWidget* parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    // The count in decimal digits and " LIVE", the same for one match as for many.
    QString text() const;
    static QString text(int count);

    // The dot: 1 at rest, down to 0.5 at the far end of the pulse.
    qreal dotOpacity() const;
    const Pulse& pulse() const { return *m_pulse; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF dotRect() const;

    int m_count;
    qreal m_textWidth; // of the count and " LIVE", measured when the count changes
    Pulse* m_pulse;
};
