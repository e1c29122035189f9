#include "Features/Standings/StandingRowView.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/Standings/PositionBadge.h"
#include "Features/Standings/StandingsColumns.h"

#include <QBoxLayout>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

StandingRowView::StandingRowView(const StandingRow& row, bool highlighted, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_highlighted(highlighted)
    , m_badge(new PositionBadge)
    , m_flag(new FlagView(22))
    , m_name(new PlainTextLabel(
          Fonts::system(12.5, Fonts::Weight::semibold), Inks::environment(&InkPalette::primary)))
{
    // Mouse events pass to the button underneath, so the whole line is its hit area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    m_name->setMinimumScaleFactor(0.8);

    auto* team = new QHBoxLayout;
    team->setContentsMargins(StandingsColumns::teamLeading, 0, 0, 0);
    team->setSpacing(7);
    team->addWidget(m_flag);
    team->addWidget(m_name, 1);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 7, 0, 7);
    line->setSpacing(0);
    line->addWidget(m_badge);
    line->addLayout(team, 1);
    for (int column = 0; column < 4; ++column)
        line->addWidget(stat(StandingsColumns::statistic));
    line->addWidget(stat(StandingsColumns::goalDifference));
    auto* points = new PlainTextLabel(
        Fonts::system(13, Fonts::Weight::heavy), Inks::environment(&InkPalette::primary));
    points->setTabularDigits(true);
    points->setTextAlignment(Qt::AlignCenter);
    points->setFixedWidth(StandingsColumns::points);
    m_figures.append(points);
    line->addWidget(points);
    refresh();
}

PlainTextLabel* StandingRowView::stat(int width)
{
    auto* label = new PlainTextLabel(
        Fonts::system(12, Fonts::Weight::medium), Inks::environment(&InkPalette::secondary));
    label->setTabularDigits(true);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
    m_figures.append(label);
    return label;
}

void StandingRowView::setRow(const StandingRow& row, bool highlighted)
{
    if (m_row == row && m_highlighted == highlighted)
        return;
    m_row = row;
    m_highlighted = highlighted;
    refresh();
    update();
}

QString StandingRowView::signedString(qint64 value)
{
    return value >= 1 ? u"+"_s + QString::number(value) : QString::number(value);
}

void StandingRowView::refresh()
{
    m_badge->setPosition(m_row.position);
    // The table shows no emoji in place of a flag.
    m_flag->setFlag(m_row.flagURL, QString());
    m_name->setText(m_row.team);
    const qint64 values[] = {m_row.played, m_row.won, m_row.drawn, m_row.lost};
    for (int column = 0; column < 4; ++column)
        m_figures.at(column)->setText(QString::number(values[column]));
    m_figures.at(4)->setText(signedString(m_row.goalDifference));
    m_figures.at(5)->setText(QString::number(m_row.points));
    setAccessibleName(spokenText(m_row));
}

QString StandingRowView::spokenText(const StandingRow& row)
{
    // One pass over all the texts, so that a team's name is never read as a place marker.
    return u"%1. %2, played %3, won %4, drawn %5, lost %6, goal difference %7, %8 %9"_s.arg(
        QString::number(row.position), row.team, QString::number(row.played), QString::number(row.won),
        QString::number(row.drawn), QString::number(row.lost), signedString(row.goalDifference),
        QString::number(row.points), row.points == 1 ? u"point"_s : u"points"_s);
}

void StandingRowView::paintEvent(QPaintEvent*)
{
    if (!m_highlighted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(
        ContinuousShape::roundedRect(rect(), 9), Inks::faded(ViewEnvironment::ink(this).accent, 0.13));
}
