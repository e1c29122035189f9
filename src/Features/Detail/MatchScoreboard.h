#pragma once

#include "Core/Models/Match.h"

#include <QWidget>

class AppModel;
class PlainTextLabel;
class ScoreLine;
class StatusBadge;
class TeamColumnButton;

// The top card of the match page: both teams as buttons to their pages, and between them the status
// badge over the kickoff time (before kickoff) or the score with the clock or result wording.
class MatchScoreboard : public QWidget {
    Q_OBJECT

public:
    explicit MatchScoreboard(AppModel& model, QWidget* parent = nullptr);

    static constexpr int centreWidth = 104;

    void setMatch(const Match& match);

    TeamColumnButton& homeButton() const { return *m_home; }
    TeamColumnButton& awayButton() const { return *m_away; }
    const StatusBadge& badge() const { return *m_badge; }
    const QWidget& centre() const { return *m_centre; }
    // Exactly one of the two blocks shows: the kickoff before the match, the score after.
    const QWidget& kickoffBlock() const { return *m_kickoffBlock; }
    const PlainTextLabel& kickoff() const { return *m_kickoff; }
    const QWidget& scoreBlock() const { return *m_scoreBlock; }
    const ScoreLine& score() const { return *m_score; }
    const PlainTextLabel& detail() const { return *m_detail; }

private:
    AppModel& m_model;
    Match m_match;
    TeamColumnButton* m_home;
    TeamColumnButton* m_away;
    QWidget* m_centre;
    StatusBadge* m_badge;
    QWidget* m_kickoffBlock;
    PlainTextLabel* m_kickoff;
    QWidget* m_scoreBlock;
    ScoreLine* m_score;
    PlainTextLabel* m_detail;
};
