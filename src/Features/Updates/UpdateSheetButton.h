#pragma once

#include <QAbstractButton>
#include <QColor>

// A full-width button of the update sheet: its text on a rounded fill, with the panel's press feedback.
class UpdateSheetButton : public QAbstractButton {
    Q_OBJECT

public:
    UpdateSheetButton(const QColor& fill, const QColor& ink, QWidget* parent = nullptr);

    void setColors(const QColor& fill, const QColor& ink);
    const QColor& fill() const { return m_fill; }
    const QColor& ink() const { return m_ink; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_ink;
};
