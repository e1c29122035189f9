#pragma once

#include "DesignSystem/PressableButton.h"

#include <QUrl>

#include <optional>

class FlagView;
class PlainTextLabel;

// One side of the match page's scoreboard: the team's large flag over its name (at most two lines),
// as a button that opens the team's page.
class TeamColumnButton : public PressableButton {
    Q_OBJECT

public:
    explicit TeamColumnButton(QWidget* parent = nullptr);

    void setTeam(const QString& name, const std::optional<QUrl>& flagURL, const QString& emoji);

    const FlagView& flag() const { return *m_flag; }
    const PlainTextLabel& name() const { return *m_name; }

private:
    FlagView* m_flag;
    PlainTextLabel* m_name;
};
