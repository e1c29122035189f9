#pragma once

#include "Features/Settings/SettingsCard.h"

#include <QList>

class AppModel;
class GlassSliderRow;
class HueStrip;
class PressableButton;
class ValueControl;
class ValueSpring;

// The panel's look: blur, tint, hue, grain and surface, each written to the model while it is moved,
// and a Reset button that springs all five back to their defaults together.
class GlassSettingsCard : public SettingsCard {
    Q_OBJECT

public:
    explicit GlassSettingsCard(AppModel& model, QWidget* parent = nullptr);

    // The tint row's colour for a hue: saturation 0.7, brightness 0.85, opaque.
    static QColor tintColor(double hue);

    PressableButton& resetButton() const { return *m_reset; }
    GlassSliderRow& blurRow() const { return *m_blur; }
    GlassSliderRow& tintRow() const { return *m_tint; }
    HueStrip& hueStrip() const { return *m_hue; }
    GlassSliderRow& grainRow() const { return *m_grain; }
    GlassSliderRow& surfaceRow() const { return *m_surface; }
    // Whether any control is still moving to a value on the reset's spring.
    bool isSpringing() const;

private:
    QWidget* makeHeader();
    QWidget* makeHueRow();
    struct Binding {
        ValueSpring* spring;
        double (AppModel::*read)() const;
        void (AppModel::*write)(double);
    };

    // Shows the model's value on the control, and writes each edit of the control to the model.
    void bind(ValueControl* control, double (AppModel::*read)() const, void (AppModel::*write)(double),
        void (AppModel::*changed)());
    void edited(qsizetype binding, double value);
    void showSetting(qsizetype binding);
    void reset();

    AppModel& m_model;
    PressableButton* m_reset;
    GlassSliderRow* m_blur;
    GlassSliderRow* m_tint;
    HueStrip* m_hue;
    GlassSliderRow* m_grain;
    GlassSliderRow* m_surface;
    QList<Binding> m_bindings;
    bool m_resetting = false;
};
