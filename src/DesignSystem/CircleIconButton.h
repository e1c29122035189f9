#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

// The round frosted icon button of the page headers: a 32-point circle whose tap area reaches 8 points
// beyond it to the right and below (a 40-point square from the circle's top-left corner). Its symbol
// says nothing to a reader: give it an accessible name.
class CircleIconButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int circleSize = 32;
    static constexpr int hitSize = 40;

    CircleIconButton(const QString& systemName, const QColor& tint, std::function<void()> action,
        QWidget* parent = nullptr);

    QString systemName() const { return m_systemName; }
    QColor tint() const { return m_tint; }
    void setTint(const QColor& tint);
    QRectF circleRect() const { return QRectF(0, 0, circleSize, circleSize); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_systemName;
    QColor m_tint;
};
