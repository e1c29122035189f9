#include "Features/Detail/TeamColumnButton.h"

#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>

TeamColumnButton::TeamColumnButton(QWidget* parent)
    : PressableButton(0.96, parent)
    , m_flag(new FlagView(48))
    , m_name(
          new PlainTextLabel(Fonts::system(12.5, Fonts::Weight::semibold), Inks::theme(&InkPalette::primary)))
{
    m_name->setLineLimit(2);
    m_name->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Two lines fit; one line sits at the top, so both names start level.
    m_name->setFixedHeight(32);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(m_flag, 0, Qt::AlignHCenter);
    column->addWidget(m_name);
    // The two columns share the room beside the centre block equally.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFocusRingRadius(12);
}

void TeamColumnButton::setTeam(const QString& name, const std::optional<QUrl>& flagURL, const QString& emoji)
{
    m_name->setText(name);
    m_flag->setFlag(flagURL, emoji);
}
