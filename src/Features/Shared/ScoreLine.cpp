#include "Features/Shared/ScoreLine.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString dash = u"–"_s;

} // namespace

ScoreLine::ScoreLine(const QFont& font, qreal spacing, QWidget* parent)
    : QWidget(parent)
    , m_spacing(spacing)
{
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ScoreLine::setScores(const QString& home, const QString& away)
{
    if (m_home == home && m_away == away)
        return;
    m_home = home;
    m_away = away;
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString ScoreLine::text() const
{
    return m_home + u' ' + dash + u' ' + m_away;
}

qreal ScoreLine::naturalWidth() const
{
    const QFont& font = this->font();
    return TabularDigits::width(font, m_home) + m_spacing + TabularDigits::width(font, dash) + m_spacing
        + TabularDigits::width(font, m_away);
}

QSize ScoreLine::sizeHint() const
{
    return QSize(int(std::ceil(naturalWidth())), int(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

void ScoreLine::paintEvent(QPaintEvent*)
{
    const QFont& font = this->font();
    const QFontMetricsF metrics(font);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal x = (width() - naturalWidth()) / 2;
    const qreal baseline = (height() - metrics.lineSpacing()) / 2 + metrics.ascent() + metrics.leading() / 2;
    const auto part = [&](const QString& text, const QColor& colour) {
        painter.setPen(colour);
        TabularDigits::draw(painter, QPointF(x, baseline), font, text);
        x += TabularDigits::width(font, text) + m_spacing;
    };
    part(m_home, InkTheme::primary());
    part(dash, InkTheme::faint());
    part(m_away, InkTheme::primary());
}
