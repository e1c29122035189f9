#include "Features/Fixtures/FixturesView.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/AppearStagger.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "Features/Fixtures/DateStrip.h"
#include "Features/Fixtures/FilterBanner.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/SkeletonRow.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

FixturesView::FixturesView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_screen(new QVBoxLayout(this))
    , m_dateStrip(new DateStrip(model))
    , m_list(new FadingScrollView(Qt::Vertical, 18))
    , m_rows(new QVBoxLayout)
{
    m_screen->setContentsMargins(0, 0, 0, 0);
    m_screen->setSpacing(12);
    m_screen->addWidget(m_dateStrip);
    m_screen->addWidget(m_list, 1);

    auto* rows = new QWidget;
    rows->setLayout(m_rows);
    m_rows->setContentsMargins(0, 0, 0, 10);
    m_rows->setSpacing(int(Metrics::rowSpacing));
    m_list->setContent(rows);

    m_cards = std::make_unique<KeyedRowList<MatchCard, Match>>(
        *m_rows, [](const Match& match) { return match.id; },
        [this](const Match& match, int index) {
            auto* card = new MatchCard(m_model, match);
            AppearStagger::apply(card, index);
            return card;
        },
        [](MatchCard& card, const Match& match) { card.setMatch(match); });

    for (const auto signal :
        {&AppModel::matchesChanged, &AppModel::allMatchesChanged, &AppModel::isLoadingChanged,
            &AppModel::selectedTeamFilterIDChanged, &AppModel::teamsByIDChanged})
        connect(&model, signal, this, &FixturesView::refresh);
    refresh();
}

FixturesView::~FixturesView() = default;

FixturesView::Content FixturesView::content(const AppModel& model)
{
    if (!model.matches().isEmpty())
        return Content::cards;
    if (model.isLoading() && model.allMatches().isEmpty())
        return Content::placeholders;
    return Content::hint;
}

void FixturesView::refresh()
{
    showFilterBanner();
    showContent(content(m_model));
}

void FixturesView::showFilterBanner()
{
    const std::optional<QString>& team = m_model.selectedTeamFilterID();
    if (!team) {
        // Later, not now: its own clear button may be what cleared the filter.
        if (FilterBanner* banner = std::exchange(m_filterBanner, nullptr)) {
            banner->hide();
            banner->deleteLater();
        }
        return;
    }
    const TeamSummary summary = m_model.teamSummary(*team);
    if (m_filterBanner) {
        m_filterBanner->setSummary(summary);
        return;
    }
    m_filterBanner = new FilterBanner(summary);
    connect(m_filterBanner, &FilterBanner::clearRequested, this, &FixturesView::clearTeamFilter);
    m_screen->insertWidget(1, m_filterBanner);
}

void FixturesView::clearTeamFilter()
{
    m_model.setSelectedTeamFilterID(std::nullopt);
    m_model.setSection(AppModel::Section::fixtures);
    m_model.applySelectedDateFilter();
}

void FixturesView::showContent(Content content)
{
    m_content = content;
    m_cards->show(content == Content::cards ? m_model.matches() : QList<Match>());
    showPlaceholders(content == Content::placeholders);
    showHint(content == Content::hint);
}

void FixturesView::showPlaceholders(bool shown)
{
    if (shown == !m_placeholders.isEmpty())
        return;
    if (!shown) {
        qDeleteAll(std::exchange(m_placeholders, {}));
        return;
    }
    for (int index = 0; index < placeholderCount; ++index) {
        auto* row = new SkeletonRow;
        m_rows->addWidget(row);
        m_placeholders.append(row);
    }
}

void FixturesView::showHint(bool shown)
{
    if (!shown) {
        delete std::exchange(m_hintFrame, nullptr);
        m_hint = nullptr;
        return;
    }
    const QString message
        = m_model.selectedTeamFilterID() ? u"No matches for this team."_s : u"No matches on this date."_s;
    if (m_hint) {
        m_hint->setMessage(message);
        return;
    }
    // The hint sits 8 points below the top of the list.
    m_hintFrame = new QWidget;
    auto* frame = new QVBoxLayout(m_hintFrame);
    frame->setContentsMargins(0, 8, 0, 0);
    m_hint = new EmptyHint(u"calendar.badge.exclamationmark"_s, message);
    frame->addWidget(m_hint);
    m_rows->addWidget(m_hintFrame);
}
