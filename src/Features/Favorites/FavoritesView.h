#pragma once

#include "Core/State/TeamSearchResult.h"

#include <QWidget>

class AppModel;
class TeamList;

// The favourites section: one card per followed team in the model's order, each of whose stars
// unfollows it, or a hint on how to follow one.
class FavoritesView : public QWidget {
    Q_OBJECT

public:
    explicit FavoritesView(AppModel& model, QWidget* parent = nullptr);

    static QString hintMessage();
    // The followed teams as cards: without a group line.
    static QList<TeamSearchResult> items(const AppModel& model);

    TeamList& list() const { return *m_list; }

private:
    void refresh();

    AppModel& m_model;
    TeamList* m_list;
};
