#pragma once

#include "Core/Models/Match.h"

#include <QWidget>

#include <optional>

class AppModel;
class DetailScaffold;
class EmptyHint;
class FollowButton;
class MatchInfoCard;
class MatchScoreboard;
class MatchScorersCard;

// The page of one match, looked up by identifier in the full match list at every change: the
// scoreboard, the scorers when there are any, the facts, and a button to follow each side. A match
// the list no longer holds turns the page into a hint.
class MatchDetailView : public QWidget {
    Q_OBJECT

public:
    MatchDetailView(AppModel& model, const QString& matchID, QWidget* parent = nullptr);

    const QString& matchID() const { return m_matchID; }

    // "Group A", or the round capitalised word by word ("Final", "R16").
    static QString title(const Match& match);

    DetailScaffold& scaffold() const { return *m_scaffold; }
    // Each block is present only in the form and state that shows it.
    const EmptyHint* missingHint() const { return m_missing; }
    MatchScoreboard* scoreboard() const { return m_scoreboard; }
    MatchScorersCard* scorersCard() const { return m_scorers; }
    MatchInfoCard* infoCard() const { return m_info; }
    FollowButton* homeFollowButton() const { return m_followHome; }
    FollowButton* awayFollowButton() const { return m_followAway; }

private:
    std::optional<Match> lookUp() const;
    void refresh();
    void showMissing();
    void showMatch(const Match& match);
    void buildMatchBlocks();
    void showScorers(const Match& match);
    void clearBlocks();

    AppModel& m_model;
    QString m_matchID;
    DetailScaffold* m_scaffold;
    EmptyHint* m_missing = nullptr;
    MatchScoreboard* m_scoreboard = nullptr;
    MatchScorersCard* m_scorers = nullptr;
    MatchInfoCard* m_info = nullptr;
    QWidget* m_followRow = nullptr;
    FollowButton* m_followHome = nullptr;
    FollowButton* m_followAway = nullptr;
};
