#pragma once

#include "Core/Models/Match.h"

#include <QWidget>

class AppModel;
class MatchInfoRow;
class PressableButton;

// The facts of a match: kickoff, venue (which opens the stadium's page) and stage.
class MatchInfoCard : public QWidget {
    Q_OBJECT

public:
    explicit MatchInfoCard(AppModel& model, QWidget* parent = nullptr);

    void setMatch(const Match& match);

    const MatchInfoRow& kickoffRow() const { return *m_kickoff; }
    const MatchInfoRow& venueRow() const { return *m_venue; }
    const MatchInfoRow& stageRow() const { return *m_stage; }
    PressableButton& venueButton() const { return *m_venueButton; }

private:
    AppModel& m_model;
    QString m_stadiumID;
    MatchInfoRow* m_kickoff;
    PressableButton* m_venueButton;
    MatchInfoRow* m_venue;
    MatchInfoRow* m_stage;
};
