#pragma once

#include "Core/Models/Match.h"

#include <QWidget>

class ScorerColumn;

// The goal scorers of both sides in two equal columns with a ball between them.
class MatchScorersCard : public QWidget {
    Q_OBJECT

public:
    explicit MatchScorersCard(QWidget* parent = nullptr);

    // Shown only for a match with a scorer on either side.
    static bool isShown(const Match& match);
    void setMatch(const Match& match);

    const ScorerColumn& homeColumn() const { return *m_home; }
    const ScorerColumn& awayColumn() const { return *m_away; }

private:
    ScorerColumn* m_home;
    ScorerColumn* m_away;
};
