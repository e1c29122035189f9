#include "Features/Detail/MatchInfoCard.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PressableButton.h"
#include "Features/Detail/MatchInfoRow.h"
#include "Features/Shared/Hairline.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

MatchInfoCard::MatchInfoCard(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_kickoff(new MatchInfoRow(u"calendar"_s, u"Kickoff"_s, false))
    , m_venueButton(new PressableButton(0.96))
    , m_venue(new MatchInfoRow(u"sportscourt.fill"_s, u"Venue"_s, true))
    , m_stage(new MatchInfoRow(u"flag.checkered"_s, u"Stage"_s, false))
{
    auto* venue = new QVBoxLayout(m_venueButton);
    venue->setContentsMargins(0, 0, 0, 0);
    // The card's corners less its padding.
    m_venueButton->setFocusRingRadius(14);
    venue->addWidget(m_venue);

    QBoxLayout* rows = GlassCard::stack(this, QBoxLayout::TopToBottom, 0);
    rows->addWidget(m_kickoff);
    rows->addWidget(new Hairline(9));
    rows->addWidget(m_venueButton);
    rows->addWidget(new Hairline(9));
    rows->addWidget(m_stage);
    GlassCard::apply(this, 18, 4, 0.5);

    connect(m_venueButton, &QAbstractButton::clicked, this,
        [this] { m_model.open(PanelRoute::stadium(m_stadiumID)); });
}

void MatchInfoCard::setMatch(const Match& match)
{
    m_stadiumID = match.stadiumID;
    m_kickoff->setValue(match.kickoffFullLabel());
    m_venue->setValue(match.venueLine());
    m_stage->setValue(match.roundLabel());
}
