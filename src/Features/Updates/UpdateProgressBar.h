#pragma once

#include <QWidget>

#include <optional>

class QVariantAnimation;

// The update views' linear progress bar: filled to a value out of 1, or, without a value, a segment
// sweeping across (animated only while shown).
class UpdateProgressBar : public QWidget {
    Q_OBJECT

public:
    UpdateProgressBar(int width, QWidget* parent = nullptr);

    void setValue(std::optional<double> value);
    std::optional<double> value() const { return m_value; }
    bool isIndeterminate() const { return !m_value; }
    void setTint(const QColor& tint);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateSweep();

    std::optional<double> m_value = 0.0;
    QColor m_tint;
    QVariantAnimation* m_sweep;
};
