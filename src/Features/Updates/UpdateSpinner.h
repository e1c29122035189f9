#pragma once

#include <QWidget>

class QVariantAnimation;

// The indeterminate spinner of the update views: twelve spokes fading round, turning only while shown.
class UpdateSpinner : public QWidget {
    Q_OBJECT

public:
    // 16 is the small control size, 32 the regular one.
    explicit UpdateSpinner(int diameter, QWidget* parent = nullptr);

    bool isSpinning() const;
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QVariantAnimation* m_turn;
};
