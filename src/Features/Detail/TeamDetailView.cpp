#include "Features/Detail/TeamDetailView.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Detail/FollowButton.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Standings/StandingsTable.h"
#include "Navigation/DetailScaffold.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeamDetailView::TeamDetailView(AppModel& model, const QString& teamID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_teamID(teamID)
    , m_scaffold(new DetailScaffold(model))
    , m_flag(new FlagView(headerFlagWidth))
    , m_name(new PlainTextLabel(Fonts::system(18, Fonts::Weight::bold), Inks::theme(&InkPalette::primary)))
    , m_follow(new FollowButton(FollowButton::Shape {13, 10}))
    , m_header(makeHeaderCard())
    , m_groupCaption(new SectionCaption(QString()))
    , m_groupRows(new QVBoxLayout)
    , m_group(makeSection(m_groupCaption, m_groupRows, 8))
    , m_scheduleCaption(new SectionCaption(u"Schedule"_s))
    , m_scheduleRows(new QVBoxLayout)
    , m_schedule(makeSection(m_scheduleCaption, m_scheduleRows, int(Metrics::rowSpacing)))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scaffold);

    for (QWidget* block : {m_header, m_group, m_schedule})
        m_scaffold->addBlock(block);

    m_cards = std::make_unique<KeyedRowList<MatchCard, Match>>(
        *m_scheduleRows, [](const Match& match) { return match.id; },
        [this](const Match& match, int) { return new MatchCard(m_model, match); },
        [](MatchCard& card, const Match& match) { card.setMatch(match); });

    connect(m_follow, &QAbstractButton::clicked, this, [this] { m_model.toggleFavorite(m_teamID); });
    for (const auto signal : {&AppModel::teamsByIDChanged, &AppModel::standingsChanged,
             &AppModel::allMatchesChanged, &AppModel::favoriteTeamIDsChanged})
        connect(&model, signal, this, &TeamDetailView::refresh);
    refresh();
}

TeamDetailView::~TeamDetailView() = default;

std::optional<QString> TeamDetailView::subtitle(const TeamDetailState& state)
{
    if (!state.group)
        return std::nullopt;
    return u"Group "_s + *state.group;
}

QString TeamDetailView::groupCaption(const GroupStanding& standing)
{
    return u"Group "_s + standing.group + u" Standings"_s;
}

QWidget* TeamDetailView::makeHeaderCard()
{
    auto* card = new QWidget;
    GlassCard::apply(card, 22, 16, 0.6);
    m_name->setLineLimit(0);
    m_name->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QBoxLayout* stack = GlassCard::stack(card, QBoxLayout::TopToBottom, 12);
    stack->addWidget(m_flag, 0, Qt::AlignHCenter);
    stack->addWidget(m_name);
    stack->addWidget(m_follow);
    return card;
}

QWidget* TeamDetailView::makeSection(SectionCaption* caption, QVBoxLayout* rows, int spacing)
{
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(4, 2, 4, 0);
    captionRow->addWidget(caption);
    captionRow->addStretch(1);
    stack->addLayout(captionRow);
    // The section's rows below the caption, in a layout of their own that they fill from its start.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    stack->addLayout(rows);
    return section;
}

void TeamDetailView::refresh()
{
    const TeamDetailState state = m_model.teamDetailState(m_teamID);
    m_scaffold->setTitle(state.summary.name);
    m_scaffold->setSubtitle(subtitle(state));

    m_flag->setFlag(state.summary.flagURL, QString());
    m_name->setText(state.summary.name);
    m_follow->setTeam(state.id, QString(), m_model.favoriteTeamIDs().contains(state.id));

    showGroup(state);
    m_cards->show(state.matches);
    m_schedule->setVisible(!state.matches.isEmpty());
}

void TeamDetailView::showGroup(const TeamDetailState& state)
{
    m_group->setVisible(state.groupStanding.has_value());
    if (!state.groupStanding)
        return;
    m_groupCaption->setText(groupCaption(*state.groupStanding));
    if (m_table) {
        m_table->setStanding(*state.groupStanding);
        return;
    }
    m_table = new StandingsTable(m_model, *state.groupStanding, m_teamID);
    m_groupRows->addWidget(m_table);
    // At once, as a page's blocks show: left to show itself, it would be painted before it is laid out.
    m_table->show();
}
