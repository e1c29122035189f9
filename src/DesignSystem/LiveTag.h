#pragma once

#include <QWidget>

class Pulse;

// The red tag of a live match: a dot that breathes between full and 35 % opacity every 1.7 s beside a
// short text, on a light red capsule. The dot moves only while the tag is visible.
class LiveTag : public QWidget {
    Q_OBJECT

public:
    explicit LiveTag(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    qreal dotOpacity() const;
    bool isPulsing() const;

    static QFont font();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF dotRect() const;

    QString m_text;
    Pulse* m_pulse;
};
