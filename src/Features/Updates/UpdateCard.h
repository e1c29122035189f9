#pragma once

#include "DesignSystem/ShadowPainter.h"

#include <QColor>
#include <QWidget>

// The rounded card under the toast's and the sheet's contents: a fill, a one-point border drawn inside
// the shape, and one shadow.
class UpdateCard : public QWidget {
    Q_OBJECT

public:
    struct Look {
        qreal radius;
        QColor fill;
        QColor border;
        ShadowLayer shadow;
    };

    UpdateCard(const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
