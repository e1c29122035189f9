#include "DesignSystem/StatusBadge.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/LiveTag.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal horizontalPadding = 7;
constexpr qreal verticalPadding = 3;

} // namespace

StatusBadge::StatusBadge(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The badge speaks for its live tag too.
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    applyVisibility();
}

// Hidden before kickoff so a layout gives it neither space nor spacing. A widget without a parent is
// left alone (showing it would make it a window) until it gets one.
void StatusBadge::applyVisibility()
{
    if (parentWidget())
        setVisible(m_status != MatchStatus::scheduled);
}

bool StatusBadge::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        applyVisibility();
    return QWidget::event(event);
}

QString StatusBadge::finishedText()
{
    return u"FT"_s;
}

QFont StatusBadge::finishedFont()
{
    return Fonts::tracked(Fonts::system(10, Fonts::Weight::bold), 0.5);
}

void StatusBadge::setMatch(const Match& match)
{
    const MatchStatus previous = m_status;
    m_status = match.status;
    const bool live = isLive(m_status);
    const QString tagText = m_status == MatchStatus::halfTime ? u"HT"_s : match.compactStatusLabel();

    // In play and half time are separate tags: a change between them starts a new pulse.
    if (m_tag && (!live || previous != m_status)) {
        delete m_tag;
        m_tag = nullptr;
    }
    if (live && !m_tag) {
        m_tag = new LiveTag(tagText, this);
        layout()->addWidget(m_tag);
    } else if (m_tag) {
        m_tag->setText(tagText);
    }
    setAccessibleName(live ? tagText : m_status == MatchStatus::finished ? finishedText() : QString());
    applyVisibility();
    updateGeometry();
    update();
}

QSize StatusBadge::sizeHint() const
{
    switch (m_status) {
    case MatchStatus::scheduled:
        return QSize(0, 0);
    case MatchStatus::inPlay:
    case MatchStatus::halfTime:
        return m_tag->sizeHint();
    case MatchStatus::finished:
        break;
    }
    const QFontMetricsF metrics(finishedFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(finishedText()) + 2 * horizontalPadding)),
        int(std::ceil(metrics.height() + 2 * verticalPadding)));
}

void StatusBadge::paintEvent(QPaintEvent*)
{
    if (m_status != MatchStatus::finished)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::capsule(rect()), QColor::fromRgbF(0, 0, 0, 0.06f));
    painter.setFont(finishedFont());
    painter.setPen(ViewEnvironment::ink(this).tertiary);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, finishedText());
}
