#pragma once

#include "Core/State/TeamSearchResult.h"
#include "DesignSystem/PressableButton.h"

class AppModel;
class FlagView;
class PlainTextLabel;
class TeamStarButton;

// The glass card of one team in the teams list and among the favourites: flag, name, the group line
// when the team has one, the code when it has one, and a star that follows or unfollows the team. A
// tap on the card (not on the star) opens the team's page.
class TeamRow : public PressableButton {
    Q_OBJECT

public:
    TeamRow(AppModel& model, const TeamSearchResult& team, QWidget* parent = nullptr);

    static constexpr int codeWidth = 34;

    const TeamSearchResult& team() const { return m_team; }
    void setTeam(const TeamSearchResult& team);

    const FlagView& flag() const { return *m_flag; }
    const PlainTextLabel& name() const { return *m_name; }
    // Hidden without a group label, and the code without a code.
    const PlainTextLabel& groupLine() const { return *m_group; }
    const PlainTextLabel& code() const { return *m_code; }
    TeamStarButton& favoriteButton() const { return *m_star; }

private:
    void refresh();
    void refreshStar();

    AppModel& m_model;
    TeamSearchResult m_team;
    FlagView* m_flag;
    PlainTextLabel* m_name;
    PlainTextLabel* m_group;
    PlainTextLabel* m_code;
    TeamStarButton* m_star;
};
