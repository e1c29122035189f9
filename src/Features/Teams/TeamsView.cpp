#include "Features/Teams/TeamsView.h"

#include "Core/State/AppModel.h"
#include "Core/State/MatchNormalizer.h"
#include "Features/Teams/SearchField.h"
#include "Features/Teams/TeamList.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Blank means only spaces and tabs; a newline is text.
bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace

TeamsView::TeamsView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_search(new SearchField(u"Search 48 teams"_s))
    , m_list(new TeamList(model, 8, u"flag.2.crossed.fill"_s))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(m_search);
    stack->addWidget(m_list, 1);

    m_search->setText(model.teamSearchText());
    connect(m_search, &SearchField::textEdited, &model, &AppModel::setTeamSearchText);
    connect(&model, &AppModel::teamSearchTextChanged, this,
        [this] { m_search->setText(m_model.teamSearchText()); });
    // The search results carry the group of the table that lists a team.
    for (const auto signal :
        {&AppModel::teamSearchTextChanged, &AppModel::teamsByIDChanged, &AppModel::standingsChanged})
        connect(&model, signal, this, &TeamsView::refresh);
    refresh();
}

QList<TeamSearchResult> TeamsView::items(const AppModel& model)
{
    if (!isBlank(model.teamSearchText()))
        return model.teamSearchResults();
    QList<TeamSearchResult> items;
    for (const APITeam& team : model.allTeamsSorted()) {
        items.append(
            TeamSearchResult {team.id, team.nameEn, team.fifaCode, MatchNormalizer::flagURL(team.flag),
                team.groups.isEmpty() ? std::nullopt : std::optional(u"Group "_s + team.groups)});
    }
    return items;
}

QString TeamsView::hintMessage(const AppModel& model)
{
    return model.teamsByID().isEmpty() ? u"Loading teams…"_s : u"No team matches your search."_s;
}

void TeamsView::refresh()
{
    m_list->show(items(m_model), hintMessage(m_model));
}
