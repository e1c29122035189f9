#pragma once

#include "Core/Models/GroupStanding.h"

#include <QWidget>

#include <optional>

class AppModel;
class EmptyHint;
class FadingScrollView;
class PaddedHint;
class GroupSelector;
class QualLegend;
class QVBoxLayout;
class SkeletonRow;
class StandingsTable;

// The standings section: the group letter strip over the selected group's table and the key to its
// colours, a placeholder while the first load runs with no table known, or a hint.
class StandingsView : public QWidget {
    Q_OBJECT

public:
    explicit StandingsView(AppModel& model, QWidget* parent = nullptr);

    enum class Content { table, placeholder, hint };
    Content content() const { return m_content; }

    // The first table of the selected group, when it has rows.
    static std::optional<GroupStanding> shownStanding(
        const QList<GroupStanding>& standings, const QString& selectedGroup);
    // The table when there is one to show, else the placeholder while a load runs and no table at all
    // is known, else the hint.
    static Content content(
        const QList<GroupStanding>& standings, const QString& selectedGroup, bool isLoading);

    static constexpr int placeholderHeight = 220;

    GroupSelector& selector() const { return *m_selector; }
    FadingScrollView& list() const { return *m_list; }
    // Each present only while its content shows.
    StandingsTable* table() const { return m_table; }
    QualLegend* legend() const { return m_legend; }
    QWidget* placeholderFrame() const { return m_placeholderFrame; }
    SkeletonRow* placeholder() const { return m_placeholder; }
    PaddedHint* hintFrame() const { return m_hintFrame; }
    EmptyHint* hint() const;

private:
    void refresh();
    void showTable(const std::optional<GroupStanding>& standing);
    void showPlaceholder(bool shown);
    void showHint(bool shown);

    AppModel& m_model;
    GroupSelector* m_selector;
    FadingScrollView* m_list;
    QVBoxLayout* m_blocks;
    StandingsTable* m_table = nullptr;
    QualLegend* m_legend = nullptr;
    QWidget* m_placeholderFrame = nullptr;
    SkeletonRow* m_placeholder = nullptr;
    PaddedHint* m_hintFrame = nullptr;
    Content m_content = Content::hint;
};
