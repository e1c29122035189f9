#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

// One line of the status item's menu: a titled action with its key shortcut, or a separator.
struct StatusItemMenuEntry {
    QString text;
    QKeySequence shortcut;
    std::function<void()> action;

    static StatusItemMenuEntry separator() { return {}; }
    bool isSeparator() const { return text.isEmpty() && !action; }
};

// Builds the menu's entries; called anew each time the menu is about to show.
using StatusItemMenuProvider = std::function<QList<StatusItemMenuEntry>()>;
