#pragma once

#include <QWidget>

class QSequentialAnimationGroup;

// The red tag of a live match: a dot that breathes between full and 35 % opacity every 1.7 s beside a
// short text, on a light red capsule. The dot moves only while the tag is visible.
class LiveTag : public QWidget {
    Q_OBJECT

public:
    explicit LiveTag(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    qreal dotOpacity() const { return m_dotOpacity; }
    bool isPulsing() const;

    static QFont font();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF dotRect() const;

    QString m_text;
    qreal m_dotOpacity = 1;
    QSequentialAnimationGroup* m_pulse;
};
