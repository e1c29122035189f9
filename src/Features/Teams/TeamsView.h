#pragma once

#include "Core/State/TeamSearchResult.h"

#include <QWidget>

class AppModel;
class SearchField;
class TeamList;

// The teams section: the search field over one card per team, every known team by name while the
// search is blank and the model's results otherwise, or a hint when the list is empty.
class TeamsView : public QWidget {
    Q_OBJECT

public:
    explicit TeamsView(AppModel& model, QWidget* parent = nullptr);

    // The rows to show: the known teams in name order while the search text is blank (only spaces
    // and tabs), else the model's search results as they are.
    static QList<TeamSearchResult> items(const AppModel& model);
    // The hint's message for an empty list.
    static QString hintMessage(const AppModel& model);

    SearchField& searchField() const { return *m_search; }
    TeamList& list() const { return *m_list; }

private:
    void refresh();

    AppModel& m_model;
    SearchField* m_search;
    TeamList* m_list;
};
