#include "Features/Updates/UpdateToastView.h"

#include "Core/Updates/UpdateController.h"
#include "Core/Updates/UpdateViewRules.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "Features/Updates/UpdateCard.h"
#include "Features/Updates/UpdateIconBadge.h"
#include "Features/Updates/UpdateProgressBar.h"
#include "Features/Updates/UpdateToastButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int outerPadding = 12;
constexpr int cardWidth = 330;
constexpr int cardPadding = 14;
constexpr qreal cardRadius = 16;

// The desktop's stand-ins for the system orange and green.
const QColor systemOrange(255, 149, 0);
const QColor systemGreen(52, 199, 89);

QColor secondaryText(const QPalette& palette)
{
    QColor ink = palette.color(QPalette::WindowText);
    ink.setAlphaF(0.5f);
    return ink;
}

} // namespace

UpdateToastView::UpdateToastView(UpdateController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_card(new UpdateCard({cardRadius, palette().color(QPalette::Window), palette().color(QPalette::Mid),
                                {QColor::fromRgbF(0, 0, 0, 0.3f), 22, QPointF(0, 10)}},
          this))
    , m_badge(new UpdateIconBadge({34, 0.18, 15, 16}, m_card))
    , m_title(new PlainTextLabel(
          Fonts::system(13, Fonts::Weight::bold), Inks::fixed(palette().color(QPalette::WindowText)), m_card))
    , m_subtitle(new PlainTextLabel(Fonts::system(11), Inks::fixed(secondaryText(palette())), m_card))
    , m_progressRow(new QWidget(m_card))
    , m_progress(new UpdateProgressBar(150, m_progressRow))
    , m_secondary(new UpdateToastButton(UpdateToastButton::Style::plain, m_card))
    , m_primary(new UpdateToastButton(UpdateToastButton::Style::prominent, m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(outerPadding, outerPadding, outerPadding, outerPadding);
    outer->addWidget(m_card);
    m_card->setFixedWidth(cardWidth);

    m_title->setLineLimit(0);
    m_subtitle->setLineLimit(2);
    for (PlainTextLabel* label : {m_title, m_subtitle})
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* progressLayout = new QVBoxLayout(m_progressRow);
    progressLayout->setContentsMargins(0, 3, 0, 0);
    progressLayout->addWidget(m_progress);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addWidget(m_progressRow, 0, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_secondary);
    buttons->addWidget(m_primary);

    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    row->setSpacing(12);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    StackSpacer::add(*row, 6);
    row->addLayout(buttons);
    row->setAlignment(buttons, Qt::AlignVCenter);

    connect(m_secondary, &QAbstractButton::clicked, &m_controller, &UpdateController::dismiss);
    connect(m_primary, &QAbstractButton::clicked, &m_controller, &UpdateController::primaryAction);
    connect(&m_controller, &UpdateController::phaseChanged, this, &UpdateToastView::refresh);
    refresh();
}

QSize UpdateToastView::sizeHint() const
{
    const int width = cardWidth + 2 * outerPadding;
    return {width, heightForWidth(width)};
}

void UpdateToastView::refresh()
{
    const UpdatePhase& phase = m_controller.phase();
    QColor tint = palette().color(QPalette::Highlight);
    if (phase.is(UpdatePhase::Kind::error))
        tint = systemOrange;
    else if (phase.is(UpdatePhase::Kind::upToDate))
        tint = systemGreen;
    m_badge->present(m_controller.iconName(), tint, UpdateViewRules::showsSpinner(phase));

    m_title->setText(m_controller.statusTitle());
    const auto subtitle = m_controller.statusSubtitle();
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitle->setVisible(subtitle.has_value());
    m_progressRow->setVisible(UpdateViewRules::showsProgress(phase));
    m_progress->setValue(UpdateViewRules::progressValue(phase));

    const auto secondary = m_controller.secondaryTitle();
    m_secondary->setText(secondary.value_or(QString()));
    m_secondary->setVisible(secondary.has_value());
    const auto primary = UpdateViewRules::primaryTitle(phase);
    m_primary->setText(primary.value_or(QString()));
    m_primary->setVisible(primary.has_value());
    // Re-measured now, not on the next pass of the event loop: the window is fitted to this at once.
    m_card->layout()->invalidate();
    m_card->updateGeometry();
    updateGeometry();
}
