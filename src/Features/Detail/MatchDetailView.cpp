#include "Features/Detail/MatchDetailView.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/EmptyHint.h"
#include "Features/Detail/FollowButton.h"
#include "Features/Detail/MatchInfoCard.h"
#include "Features/Detail/MatchScoreboard.h"
#include "Features/Detail/MatchScorersCard.h"
#include "Navigation/DetailScaffold.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each word's first letter upper case and the rest lower case; the spaces stay as they are.
QString capitalizedWords(const QString& text)
{
    QString result;
    bool wordStart = true;
    for (const QChar character : text) {
        if (character.isSpace()) {
            result.append(character);
            wordStart = true;
            continue;
        }
        result.append(wordStart ? character.toTitleCase() : character.toLower());
        wordStart = false;
    }
    return result;
}

} // namespace

MatchDetailView::MatchDetailView(AppModel& model, const QString& matchID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_matchID(matchID)
    , m_scaffold(new DetailScaffold(model))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scaffold);
    for (const auto signal : {&AppModel::allMatchesChanged, &AppModel::favoriteTeamIDsChanged})
        connect(&model, signal, this, &MatchDetailView::refresh);
    refresh();
}

QString MatchDetailView::title(const Match& match)
{
    if (!match.groupName.isEmpty())
        return u"Group "_s + match.groupName;
    return capitalizedWords(match.round);
}

std::optional<Match> MatchDetailView::lookUp() const
{
    for (const Match& match : m_model.allMatches()) {
        if (match.id == m_matchID)
            return match;
    }
    return std::nullopt;
}

void MatchDetailView::refresh()
{
    if (const std::optional<Match> match = lookUp())
        showMatch(*match);
    else
        showMissing();
}

void MatchDetailView::clearBlocks()
{
    delete std::exchange(m_missing, nullptr);
    delete std::exchange(m_scoreboard, nullptr);
    delete std::exchange(m_scorers, nullptr);
    delete std::exchange(m_info, nullptr);
    delete std::exchange(m_followRow, nullptr);
    m_followHome = nullptr;
    m_followAway = nullptr;
}

void MatchDetailView::showMissing()
{
    m_scaffold->setTitle(u"Match"_s);
    m_scaffold->setSubtitle(std::nullopt);
    if (m_missing)
        return;
    clearBlocks();
    m_missing = new EmptyHint(u"sportscourt"_s, u"This match isn’t available."_s);
    m_scaffold->addBlock(m_missing);
}

void MatchDetailView::buildMatchBlocks()
{
    clearBlocks();
    m_scoreboard = new MatchScoreboard(m_model);
    m_info = new MatchInfoCard(m_model);
    m_followRow = new QWidget;
    m_followHome = new FollowButton;
    m_followAway = new FollowButton;
    auto* follow = new QHBoxLayout(m_followRow);
    follow->setContentsMargins(0, 0, 0, 0);
    follow->setSpacing(10);
    follow->addWidget(m_followHome, 1);
    follow->addWidget(m_followAway, 1);
    for (FollowButton* button : {m_followHome, m_followAway}) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The copy: the toggle re-renders this page, which may replace the button.
            const QString teamID = button->teamID();
            m_model.toggleFavorite(teamID);
        });
    }
    for (QWidget* block : {static_cast<QWidget*>(m_scoreboard), static_cast<QWidget*>(m_info), m_followRow})
        m_scaffold->addBlock(block);
}

void MatchDetailView::showMatch(const Match& match)
{
    m_scaffold->setTitle(title(match));
    m_scaffold->setSubtitle(match.kickoffFullLabel());
    if (!m_scoreboard)
        buildMatchBlocks();
    m_scoreboard->setMatch(match);
    showScorers(match);
    m_info->setMatch(match);
    const QSet<QString>& favorites = m_model.favoriteTeamIDs();
    m_followHome->setTeam(match.homeTeamID, match.homeCode, favorites.contains(match.homeTeamID));
    m_followAway->setTeam(match.awayTeamID, match.awayCode, favorites.contains(match.awayTeamID));
}

void MatchDetailView::showScorers(const Match& match)
{
    if (!MatchScorersCard::isShown(match)) {
        delete std::exchange(m_scorers, nullptr);
        return;
    }
    if (!m_scorers) {
        m_scorers = new MatchScorersCard;
        // Between the scoreboard and the facts.
        m_scaffold->insertBlock(1, m_scorers);
    }
    m_scorers->setMatch(match);
}
