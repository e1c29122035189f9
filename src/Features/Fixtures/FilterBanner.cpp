#include "Features/Fixtures/FilterBanner.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

FilterBanner::FilterBanner(const TeamSummary& summary, QWidget* parent)
    : QWidget(parent)
    , m_flag(new FlagView(22))
    , m_name(new PlainTextLabel(
          Fonts::system(12, Fonts::Weight::semibold), Inks::environment(&InkPalette::primary)))
    , m_clear(new PressableButton(0.96))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(8);
    row->addWidget(m_flag, 0, Qt::AlignVCenter);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);

    auto* clearLayout = new QHBoxLayout(m_clear);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    m_clear->setAccessibleName(u"Clear filter"_s);
    m_clear->setFocusRingRadius(9);
    clearLayout->addWidget(
        new SymbolLabel(u"xmark.circle.fill"_s, 15, Inks::environment(&InkPalette::faint)));
    connect(m_clear, &QAbstractButton::clicked, this, &FilterBanner::clearRequested);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSummary(summary);
}

void FilterBanner::setSummary(const TeamSummary& summary)
{
    m_summary = summary;
    m_flag->setFlag(summary.flagURL, QString());
    m_name->setText(summary.name);
}

void FilterBanner::paintEvent(QPaintEvent*)
{
    const QColor accent = ViewEnvironment::ink(this).accent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), Inks::faded(accent, 0.13));
    painter.setPen(QPen(Inks::faded(accent, 0.3), 1));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
}
