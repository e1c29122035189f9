#include "Features/Teams/TeamList.h"

#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "Features/Teams/TeamRow.h"

#include <QBoxLayout>

TeamList::TeamList(AppModel& model, int spacing, const QString& hintSymbol, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_hintSymbol(hintSymbol)
    , m_scroll(new FadingScrollView(Qt::Vertical, 18))
    , m_stack(new QVBoxLayout)
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);

    auto* content = new QWidget;
    content->setLayout(m_stack);
    m_stack->setContentsMargins(0, 0, 0, 10);
    m_stack->setSpacing(spacing);
    m_scroll->setContent(content);

    m_rows = std::make_unique<KeyedRowList<TeamRow, TeamSearchResult>>(
        *m_stack, [](const TeamSearchResult& team) { return team.id; },
        [this](const TeamSearchResult& team, int) { return new TeamRow(m_model, team); },
        [](TeamRow& row, const TeamSearchResult& team) { row.setTeam(team); });
}

TeamList::~TeamList() = default;

void TeamList::show(const QList<TeamSearchResult>& teams, const QString& hintMessage)
{
    m_rows->show(teams);
    showHint(teams.isEmpty() ? std::optional(hintMessage) : std::nullopt);
}

void TeamList::showHint(const std::optional<QString>& message)
{
    if (!message) {
        delete std::exchange(m_hintFrame, nullptr);
        m_hint = nullptr;
        return;
    }
    if (m_hint) {
        m_hint->setMessage(*message);
        return;
    }
    m_hintFrame = new QWidget;
    auto* frame = new QVBoxLayout(m_hintFrame);
    frame->setContentsMargins(0, 8, 0, 0);
    m_hint = new EmptyHint(m_hintSymbol, *message);
    frame->addWidget(m_hint);
    m_stack->addWidget(m_hintFrame);
}
