#pragma once

#include "Core/Models/APIStadium.h"
#include "Core/Models/Match.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>

class AppModel;
class DetailScaffold;
class EmptyHint;
class MatchCard;
class QVBoxLayout;
class SectionCaption;
class StadiumInfoCard;

// A stadium's page: its facts and the cards of the matches played there, or a hint while the model
// does not know the stadium.
class StadiumDetailView : public QWidget {
    Q_OBJECT

public:
    StadiumDetailView(AppModel& model, const QString& stadiumID, QWidget* parent = nullptr);
    ~StadiumDetailView() override;

    const QString& stadiumID() const { return m_stadiumID; }
    DetailScaffold& scaffold() const { return *m_scaffold; }
    // Present only while the stadium is known.
    StadiumInfoCard* infoCard() const { return m_info; }
    // Present only while the stadium is known and has matches.
    QWidget* matchesSection() const { return m_matches; }
    const SectionCaption* matchesCaption() const { return m_caption; }
    QList<MatchCard*> matchCards() const;
    // Present only while the stadium is unknown.
    EmptyHint* missingHint() const { return m_missing; }

private:
    void refresh();
    void showStadium(const APIStadium& stadium);
    void showMissing();
    void showMatches(const QList<Match>& matches);

    AppModel& m_model;
    QString m_stadiumID;
    DetailScaffold* m_scaffold;
    StadiumInfoCard* m_info = nullptr;
    EmptyHint* m_missing = nullptr;
    QWidget* m_matches = nullptr;
    SectionCaption* m_caption = nullptr;
    std::unique_ptr<KeyedRowList<MatchCard, Match>> m_cards;
};
