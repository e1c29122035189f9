#include "Features/Stadiums/StadiumRow.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/TextColumn.h"

#include <QBoxLayout>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

StadiumRow::StadiumRow(const APIStadium& stadium, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_stadium(stadium)
    , m_tile(new IconTile(u"sportscourt.fill"_s, tileTint(stadium.countryEn), 36))
    , m_name(new PlainTextLabel(
          Fonts::system(13.5, Fonts::Weight::semibold), Inks::environment(&InkPalette::primary)))
    , m_place(new PlainTextLabel(
          Fonts::system(10.5, Fonts::Weight::medium), Inks::environment(&InkPalette::tertiary)))
    , m_capacityColumn(new QWidget)
    , m_capacity(new PlainTextLabel(
          Fonts::system(12, Fonts::Weight::bold), Inks::environment(&InkPalette::secondary)))
    , m_seats(new PlainTextLabel(
          Fonts::system(8, Fonts::Weight::semibold), Inks::environment(&InkPalette::faint)))
{
    QWidget* texts = TextColumn::of({m_name, m_place}, 2);

    m_capacity->setTabularDigits(true);
    m_seats->setText(u"seats"_s);
    for (PlainTextLabel* label : {m_capacity, m_seats})
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* capacity = new QVBoxLayout(m_capacityColumn);
    capacity->setContentsMargins(0, 0, 0, 0);
    capacity->setSpacing(1);
    capacity->addWidget(m_capacity, 0, Qt::AlignRight);
    capacity->addWidget(m_seats, 0, Qt::AlignRight);
    // The figure keeps its full width; the name and place give way first.
    m_capacityColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QBoxLayout* row = GlassCard::stack(this, QBoxLayout::LeftToRight, 12);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(m_capacityColumn, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    GlassCard::apply(this, 16, 11, 0.5);
    refresh();
    // The other countries' tile follows the theme's accent.
    connect(&InkTheme::notifier(), &InkThemeNotifier::retinted, this,
        [this] { m_tile->setTint(tileTint(m_stadium.countryEn)); });
}

void StadiumRow::setStadium(const APIStadium& stadium)
{
    if (m_stadium == stadium)
        return;
    m_stadium = stadium;
    refresh();
}

QColor StadiumRow::tileTint(const QString& countryEn)
{
    if (countryEn == u"Mexico")
        return Color::qualGreen();
    if (countryEn == u"Canada")
        return Color::liveRed();
    return InkTheme::accent();
}

QString StadiumRow::capacityText(qint64 capacity)
{
    return QLocale().toString(capacity);
}

void StadiumRow::refresh()
{
    m_tile->setTint(tileTint(m_stadium.countryEn));
    m_name->setText(m_stadium.nameEn);
    m_place->setText(m_stadium.cityEn + u", "_s + m_stadium.countryEn);
    m_capacityColumn->setVisible(m_stadium.capacity.has_value());
    m_capacity->setText(m_stadium.capacity ? capacityText(*m_stadium.capacity) : QString());
}
