#pragma once

#include "Core/State/TeamSearchResult.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>

class AppModel;
class EmptyHint;
class FadingScrollView;
class QVBoxLayout;
class TeamRow;

// A fading vertical scroll of team cards, keyed by team, or a hint 8 points below its top while it
// has none: the body of the teams and favourites screens.
class TeamList : public QWidget {
    Q_OBJECT

public:
    TeamList(AppModel& model, int spacing, const QString& hintSymbol, QWidget* parent = nullptr);
    ~TeamList() override;

    // The cards in the given order; with none, the hint with the message.
    void show(const QList<TeamSearchResult>& teams, const QString& hintMessage);

    const QList<TeamRow*>& rows() const { return m_rows->rows(); }
    // Present only while the list is empty.
    const EmptyHint* hint() const { return m_hint; }
    QWidget* hintFrame() const { return m_hintFrame; }
    FadingScrollView& scrollView() const { return *m_scroll; }

private:
    void showHint(const std::optional<QString>& message);

    AppModel& m_model;
    QString m_hintSymbol;
    FadingScrollView* m_scroll;
    QVBoxLayout* m_stack;
    std::unique_ptr<KeyedRowList<TeamRow, TeamSearchResult>> m_rows;
    QWidget* m_hintFrame = nullptr;
    EmptyHint* m_hint = nullptr;
};
