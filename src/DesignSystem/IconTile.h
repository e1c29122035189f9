#pragma once

#include <QColor>
#include <QWidget>

// A white symbol on a rounded square of a colour, with a soft shadow in that colour.
class IconTile : public QWidget {
    Q_OBJECT

public:
    IconTile(const QString& systemName, const QColor& tint, qreal size, QWidget* parent = nullptr);

    static qreal symbolSize(qreal size) { return size * 0.46; }
    static qreal cornerRadius(qreal size) { return size * 0.3; }

    QString systemName() const { return m_systemName; }
    QColor tint() const { return m_tint; }
    void setTint(const QColor& tint);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void castShadow();

    QString m_systemName;
    QColor m_tint;
    qreal m_size;
};
