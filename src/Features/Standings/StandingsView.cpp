#include "Features/Standings/StandingsView.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "Features/Shared/SkeletonRow.h"
#include "Features/Standings/GroupSelector.h"
#include "Features/Standings/PaddedHint.h"
#include "Features/Standings/QualLegend.h"
#include "Features/Standings/StandingsTable.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

StandingsView::StandingsView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_selector(new GroupSelector(model))
    , m_list(new FadingScrollView(Qt::Vertical, 18))
    , m_blocks(new QVBoxLayout)
{
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->setSpacing(12);
    screen->addWidget(m_selector);
    screen->addWidget(m_list, 1);

    auto* blocks = new QWidget;
    blocks->setLayout(m_blocks);
    m_blocks->setContentsMargins(0, 0, 0, 10);
    m_blocks->setSpacing(12);
    m_list->setContent(blocks);

    for (const auto signal :
        {&AppModel::standingsChanged, &AppModel::selectedGroupChanged, &AppModel::isLoadingChanged})
        connect(&model, signal, this, &StandingsView::refresh);
    refresh();
}

std::optional<GroupStanding> StandingsView::shownStanding(
    const QList<GroupStanding>& standings, const QString& selectedGroup)
{
    const auto found = std::find_if(standings.cbegin(), standings.cend(),
        [&selectedGroup](const GroupStanding& standing) { return standing.group == selectedGroup; });
    if (found == standings.cend() || found->standings.isEmpty())
        return std::nullopt;
    return *found;
}

StandingsView::Content StandingsView::content(
    const QList<GroupStanding>& standings, const QString& selectedGroup, bool isLoading)
{
    if (shownStanding(standings, selectedGroup))
        return Content::table;
    if (isLoading && standings.isEmpty())
        return Content::placeholder;
    return Content::hint;
}

void StandingsView::refresh()
{
    const std::optional<GroupStanding> standing = shownStanding(m_model.standings(), m_model.selectedGroup());
    m_content = content(m_model.standings(), m_model.selectedGroup(), m_model.isLoading());
    showTable(standing);
    showPlaceholder(m_content == Content::placeholder);
    showHint(m_content == Content::hint);
}

void StandingsView::showTable(const std::optional<GroupStanding>& standing)
{
    if (!standing) {
        delete std::exchange(m_table, nullptr);
        delete std::exchange(m_legend, nullptr);
        return;
    }
    if (m_table) {
        m_table->setStanding(*standing);
        return;
    }
    m_table = new StandingsTable(m_model, *standing);
    m_legend = new QualLegend;
    m_blocks->insertWidget(0, m_table);
    m_blocks->insertWidget(1, m_legend);
}

void StandingsView::showPlaceholder(bool shown)
{
    if (!shown) {
        delete std::exchange(m_placeholderFrame, nullptr);
        m_placeholder = nullptr;
        return;
    }
    if (m_placeholderFrame)
        return;
    // The row keeps its own height in the middle of a taller frame.
    m_placeholderFrame = new QWidget;
    m_placeholderFrame->setFixedHeight(placeholderHeight);
    auto* frame = new QVBoxLayout(m_placeholderFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new SkeletonRow;
    frame->addWidget(m_placeholder, 0, Qt::AlignVCenter);
    m_blocks->addWidget(m_placeholderFrame);
}

EmptyHint* StandingsView::hint() const
{
    return m_hintFrame ? &m_hintFrame->hint() : nullptr;
}

void StandingsView::showHint(bool shown)
{
    if (!shown) {
        delete std::exchange(m_hintFrame, nullptr);
        return;
    }
    if (m_hintFrame)
        return;
    m_hintFrame = new PaddedHint(u"list.number"_s, u"Standings will appear once matches kick off."_s);
    m_blocks->addWidget(m_hintFrame);
}
