#include "Features/Updates/UpdateModalView.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "Core/Updates/UpdateViewRules.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Updates/UpdateCard.h"
#include "Features/Updates/UpdateIconBadge.h"
#include "Features/Updates/UpdateProgressBar.h"
#include "Features/Updates/UpdateSheetButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int cardWidth = 286;
constexpr int cardPadding = 22;
constexpr qreal cardRadius = 22;

QColor white(float opacity)
{
    return QColor::fromRgbF(1, 1, 1, opacity);
}

} // namespace

UpdateModalView::UpdateModalView(UpdateController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_card(new UpdateCard(
          {cardRadius, white(0.95f), white(0.6f), {QColor::fromRgbF(0, 0, 0, 0.22f), 30, QPointF(0, 14)}},
          this))
    , m_badge(new UpdateIconBadge({52, 0.16, 24, 32}, m_card))
    , m_title(new PlainTextLabel(
          Fonts::system(16, Fonts::Weight::bold), Inks::theme(&InkPalette::primary), m_card))
    , m_subtitle(new PlainTextLabel(Fonts::system(12), Inks::theme(&InkPalette::tertiary), m_card))
    , m_progress(new UpdateProgressBar(190, m_card))
    , m_primary(new UpdateSheetButton(InkTheme::accent(), Qt::white, m_card))
    , m_secondary(new UpdateSheetButton(white(0.55f), InkTheme::secondary(), m_card))
{
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_card, 0, Qt::AlignCenter);
    m_card->setFixedWidth(cardWidth);

    for (PlainTextLabel* label : {m_title, m_subtitle}) {
        label->setLineLimit(0);
        label->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->addWidget(m_primary);
    buttons->addWidget(m_secondary);

    auto* stack = new QVBoxLayout(m_card);
    stack->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    stack->setSpacing(14);
    stack->addWidget(m_badge, 0, Qt::AlignHCenter);
    stack->addLayout(texts);
    stack->addWidget(m_progress, 0, Qt::AlignHCenter);
    stack->addLayout(buttons);

    connect(m_primary, &QAbstractButton::clicked, &m_controller, &UpdateController::primaryAction);
    connect(m_secondary, &QAbstractButton::clicked, &m_controller, &UpdateController::dismiss);
    connect(&m_controller, &UpdateController::phaseChanged, this, &UpdateModalView::refresh);
    connect(&m_controller, &UpdateController::isUserInitiatedChanged, this, &UpdateModalView::refresh);
    refresh();
}

void UpdateModalView::refresh()
{
    const UpdatePhase& phase = m_controller.phase();
    QColor tint = InkTheme::accent();
    if (phase.is(UpdatePhase::Kind::error))
        tint = Color::playoffAmber();
    else if (phase.is(UpdatePhase::Kind::upToDate))
        tint = Color::qualGreen();
    m_badge->present(m_controller.iconName(), tint, UpdateViewRules::showsSpinner(phase));

    m_title->setText(m_controller.statusTitle());
    const auto subtitle = m_controller.statusSubtitle();
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitle->setVisible(subtitle.has_value());
    m_progress->setVisible(UpdateViewRules::showsProgress(phase));
    m_progress->setValue(UpdateViewRules::progressValue(phase));
    m_progress->setTint(InkTheme::accent());

    const auto primary = UpdateViewRules::primaryTitle(phase);
    m_primary->setText(primary.value_or(QString()));
    m_primary->setColors(InkTheme::accent(), Qt::white);
    m_primary->setVisible(primary.has_value());
    const auto secondary = m_controller.secondaryTitle();
    m_secondary->setText(secondary.value_or(QString()));
    m_secondary->setColors(white(0.55f), InkTheme::secondary());
    m_secondary->setVisible(secondary.has_value());
    update();
}

void UpdateModalView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.28f));
}

// The card takes its own clicks; only a press and release both on the backdrop count as a tap.
void UpdateModalView::mousePressEvent(QMouseEvent* event)
{
    m_backdropPressed
        = event->button() == Qt::LeftButton && !m_card->geometry().contains(event->position().toPoint());
}

void UpdateModalView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = std::exchange(m_backdropPressed, false) && event->button() == Qt::LeftButton
        && !m_card->geometry().contains(event->position().toPoint());
    if (tapped && !UpdateViewRules::primaryTitle(m_controller.phase()))
        m_controller.dismiss();
}
