#pragma once

#include "Core/Models/Match.h"
#include "DesignSystem/PressableButton.h"

class AppModel;
class FlagView;
class GlassCard;
class MatchPinButton;
class PlainTextLabel;
class ScoreLine;
class StatusBadge;
class SymbolLabel;

// The card of one fixture wherever the panel lists matches: the day and round with the status badge
// (and a pin for simultaneous matches), both sides with flag, name and a star for followed teams,
// and between them the kickoff time or the score. A tap opens the match's page. Readers hear the match
// as a sentence and the header as its description.
class MatchCard : public PressableButton {
    Q_OBJECT

public:
    MatchCard(AppModel& model, const Match& match, QWidget* parent = nullptr);

    static constexpr int centreWidth = 64;

    const Match& match() const { return m_match; }
    void setMatch(const Match& match);

    // "Thu, Jun 11 · Group A", or the round label alone without a kickoff instant.
    static QString headerLabel(const Match& match);
    // The card's base fill opacity before the glass surface applies: 0.74 live, 0.52 otherwise.
    static double surfaceOpacity(const Match& match);

    struct Side {
        FlagView* flag = nullptr;
        PlainTextLabel* name = nullptr;
        SymbolLabel* star = nullptr; // hidden unless the team is followed
        QWidget* box = nullptr;
    };
    const Side& home() const { return m_home; }
    const Side& away() const { return m_away; }
    const PlainTextLabel& header() const { return *m_header; }
    // Hidden unless the match shares its kickoff with another and is not over.
    const MatchPinButton& pinButton() const { return *m_pin; }
    MatchPinButton& pinButton() { return *m_pin; }
    const StatusBadge& badge() const { return *m_badge; }
    const QWidget& centre() const { return *m_centre; }
    // The kickoff block (scheduled) or the score (otherwise): exactly one shows.
    const PlainTextLabel& kickoff() const { return *m_kickoff; }
    const ScoreLine& score() const { return *m_score; }
    const GlassCard& card() const { return *m_card; }

private:
    Side makeSide(bool trailing);
    void refresh();

    AppModel& m_model;
    Match m_match;
    GlassCard* m_card;
    PlainTextLabel* m_header;
    MatchPinButton* m_pin;
    StatusBadge* m_badge;
    Side m_home;
    Side m_away;
    QWidget* m_centre;
    QWidget* m_kickoffBlock;
    PlainTextLabel* m_kickoff;
    ScoreLine* m_score;
};
