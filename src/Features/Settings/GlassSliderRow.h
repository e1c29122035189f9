#pragma once

#include <QWidget>

class IconTile;
class MonocleSlider;

// One glass setting: its symbol on a tile, its label in a column 50 points wide and a slider of 26
// ticks, all in the row's tint.
class GlassSliderRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int tickCount = 26;

    GlassSliderRow(
        const QString& symbol, const QColor& tint, const QString& label, QWidget* parent = nullptr);

    IconTile& tile() const { return *m_tile; }
    MonocleSlider& slider() const { return *m_slider; }
    void setTint(const QColor& tint);

private:
    IconTile* m_tile;
    MonocleSlider* m_slider;
};
