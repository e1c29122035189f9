#pragma once

#include "DesignSystem/InkSource.h"

#include <QWidget>

// One symbol set like text at a size, in a colour asked at every paint. Readers meet an image named by
// the symbol's spoken name.
class SymbolLabel : public QWidget {
    Q_OBJECT

public:
    SymbolLabel(const QString& systemName, qreal pointSize, InkSource ink, QWidget* parent = nullptr);

    const QString& systemName() const { return m_systemName; }
    void setSystemName(const QString& systemName);
    void setInk(InkSource ink);
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_systemName;
    qreal m_pointSize;
    InkSource m_ink;
};
