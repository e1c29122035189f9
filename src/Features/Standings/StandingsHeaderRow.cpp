#include "Features/Standings/StandingsHeaderRow.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Standings/StandingsColumns.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

StandingsHeaderRow::StandingsHeaderRow(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(addCaption(u"#"_s, StandingsColumns::position));
    PlainTextLabel* team = addCaption(u"TEAM"_s, 0);
    team->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addSpacing(StandingsColumns::teamLeading);
    row->addWidget(team, 1);
    for (const QString& caption : {u"P"_s, u"W"_s, u"D"_s, u"L"_s})
        row->addWidget(addCaption(caption, StandingsColumns::statistic));
    row->addWidget(addCaption(u"GD"_s, StandingsColumns::goalDifference));
    row->addWidget(addCaption(u"PTS"_s, StandingsColumns::points));
}

PlainTextLabel* StandingsHeaderRow::addCaption(const QString& text, int width)
{
    auto* caption = new PlainTextLabel(
        Fonts::tracked(Fonts::system(9, Fonts::Weight::bold), 0.4), Inks::environment(&InkPalette::faint));
    caption->setText(text);
    caption->setTextAlignment(Qt::AlignCenter);
    if (width > 0)
        caption->setFixedWidth(width);
    m_captions.append(caption);
    return caption;
}
