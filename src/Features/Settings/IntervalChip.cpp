#include "Features/Settings/IntervalChip.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>

IntervalChip::IntervalChip(const QString& text, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_label(new PlainTextLabel(Fonts::system(12, Fonts::Weight::semibold), {}))
{
    m_label->setText(text);
    m_label->setTextAlignment(Qt::AlignCenter);
    m_label->setInk(
        [this](const QWidget&) { return m_selected ? QColor(Qt::white) : InkTheme::secondary(); });
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 8, 0, 8);
    frame->addWidget(m_label);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    AccessibleTraits::setRole(this, QAccessible::RadioButton);
    AccessibleTraits::setOn(this, false);
}

void IntervalChip::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    AccessibleTraits::setOn(this, selected);
    update();
    m_label->update();
}

QColor IntervalChip::fillColor() const
{
    return m_selected ? InkTheme::accent() : QColor::fromRgbF(1, 1, 1, 0.45f);
}
