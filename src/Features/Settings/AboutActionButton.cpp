#include "Features/Settings/AboutActionButton.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

namespace {

constexpr qreal cornerRadius = 12;

} // namespace

AboutActionButton::AboutActionButton(
    const QString& symbol, const QString& text, std::function<QColor()> colour, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_colour(std::move(colour))
    , m_symbol(new SymbolLabel(symbol, 12, {}))
    , m_text(new PlainTextLabel(Fonts::system(12, Fonts::Weight::semibold), {}))
{
    const InkSource ink = [this](const QWidget&) { return drawnColour(); };
    m_symbol->setInk(ink);
    m_text->setInk(ink);
    m_text->setText(text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 9, 0, 9);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(cornerRadius);
}

QColor AboutActionButton::drawnColour() const
{
    return isEnabled() ? colour() : Inks::faded(colour(), 0.45);
}

QColor AboutActionButton::fillColor() const
{
    return Inks::faded(drawnColour(), 0.1);
}
