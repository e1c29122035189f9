#pragma once

#include "Core/Models/Match.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>

class AppModel;
class DateStrip;
class EmptyHint;
class FadingScrollView;
class FilterBanner;
class MatchCard;
class QVBoxLayout;
class SkeletonRow;

// The fixtures section: the date strip over the chosen day's match cards, four pulsing placeholders
// while the very first matches load, or a hint when the day has none. While the list is filtered by a
// team, a note above it names the team and clears the filter.
class FixturesView : public QWidget {
    Q_OBJECT

public:
    explicit FixturesView(AppModel& model, QWidget* parent = nullptr);
    ~FixturesView() override;

    enum class Content { cards, placeholders, hint };
    Content content() const { return m_content; }
    // Which content the model calls for: its matches, else placeholders while a load runs and no match
    // is known at all, else the hint.
    static Content content(const AppModel& model);

    static constexpr int placeholderCount = 4;

    const QList<MatchCard*>& cards() const { return m_cards->rows(); }
    const QList<SkeletonRow*>& placeholders() const { return m_placeholders; }
    // Present only while the hint shows.
    const EmptyHint* hint() const { return m_hint; }
    QWidget* hintFrame() const { return m_hintFrame; }
    // Present only while a team filter is set.
    FilterBanner* filterBanner() const { return m_filterBanner; }
    DateStrip& dateStrip() const { return *m_dateStrip; }
    FadingScrollView& list() const { return *m_list; }

private:
    void refresh();
    void showFilterBanner();
    void showContent(Content content);
    void showPlaceholders(bool shown);
    void showHint(bool shown);
    void clearTeamFilter();

    AppModel& m_model;
    QVBoxLayout* m_screen;
    DateStrip* m_dateStrip;
    FilterBanner* m_filterBanner = nullptr;
    FadingScrollView* m_list;
    QVBoxLayout* m_rows;
    std::unique_ptr<KeyedRowList<MatchCard, Match>> m_cards;
    QList<SkeletonRow*> m_placeholders;
    QWidget* m_hintFrame = nullptr;
    EmptyHint* m_hint = nullptr;
    Content m_content = Content::hint;
};
