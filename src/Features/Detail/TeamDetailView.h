#pragma once

#include "Core/Models/Match.h"
#include "Core/State/TeamDetailState.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>

class AppModel;
class DetailScaffold;
class FlagView;
class FollowButton;
class MatchCard;
class PlainTextLabel;
class QVBoxLayout;
class SectionCaption;
class StandingsTable;

// The page of one team, rebuilt from the model's state for the team at every change: a header card
// with the flag, the name and a follow button, the team's group table with its own row marked, and
// its schedule as match cards.
class TeamDetailView : public QWidget {
    Q_OBJECT

public:
    TeamDetailView(AppModel& model, const QString& teamID, QWidget* parent = nullptr);
    ~TeamDetailView() override;

    static constexpr qreal headerFlagWidth = 66;

    const QString& teamID() const { return m_teamID; }
    // "Group " and the group, or nothing for a team without one.
    static std::optional<QString> subtitle(const TeamDetailState& state);
    // "Group B Standings", shown upper-cased by the caption.
    static QString groupCaption(const GroupStanding& standing);

    DetailScaffold& scaffold() const { return *m_scaffold; }
    QWidget& headerCard() const { return *m_header; }
    const FlagView& flag() const { return *m_flag; }
    const PlainTextLabel& nameLabel() const { return *m_name; }
    FollowButton& followButton() const { return *m_follow; }
    // Each section is hidden while the state has nothing for it.
    QWidget& groupSection() const { return *m_group; }
    const SectionCaption& groupCaptionLabel() const { return *m_groupCaption; }
    const SectionCaption& scheduleCaptionLabel() const { return *m_scheduleCaption; }
    // Made with the first table the team's group has.
    StandingsTable* standingsTable() const { return m_table; }
    QWidget& scheduleSection() const { return *m_schedule; }
    const QList<MatchCard*>& scheduleCards() const { return m_cards->rows(); }

private:
    QWidget* makeHeaderCard();
    QWidget* makeSection(SectionCaption* caption, QVBoxLayout* rows, int spacing);
    void refresh();
    void showGroup(const TeamDetailState& state);

    AppModel& m_model;
    QString m_teamID;
    DetailScaffold* m_scaffold;
    FlagView* m_flag;
    PlainTextLabel* m_name;
    FollowButton* m_follow;
    QWidget* m_header;
    SectionCaption* m_groupCaption;
    QVBoxLayout* m_groupRows;
    QWidget* m_group;
    StandingsTable* m_table = nullptr;
    SectionCaption* m_scheduleCaption;
    QVBoxLayout* m_scheduleRows;
    QWidget* m_schedule;
    std::unique_ptr<KeyedRowList<MatchCard, Match>> m_cards;
};
