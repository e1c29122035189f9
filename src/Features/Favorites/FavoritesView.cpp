#include "Features/Favorites/FavoritesView.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "Features/Teams/TeamList.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

FavoritesView::FavoritesView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_list(new TeamList(model, int(Metrics::rowSpacing), u"star"_s))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_list);
    // The list is a plain cache that announces nothing itself.
    connect(&model, &AppModel::derivedDataRebuilt, this, &FavoritesView::refresh);
    refresh();
}

QString FavoritesView::hintMessage()
{
    return u"No favorite teams yet. Tap the star on any team to follow them — their matches pin to the top "
           u"of fixtures, and you can turn on match alerts."_s;
}

QList<TeamSearchResult> FavoritesView::items(const AppModel& model)
{
    QList<TeamSearchResult> items;
    for (const TeamSummary& team : model.favoriteTeamsCache())
        items.append(TeamSearchResult {team.id, team.name, team.code, team.flagURL, std::nullopt});
    return items;
}

void FavoritesView::refresh()
{
    m_list->show(items(m_model), hintMessage());
}
