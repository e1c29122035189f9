#pragma once

#include <QString>

#include <optional>

// The Exec key of a desktop entry, written and read the way desktops read it: the string escapes of
// every entry value first, then the quoting of arguments, then "%%" as a literal percent sign.
class DesktopEntryExec {
public:
    struct Command {
        QString program;
        QString arguments; // the rest of the value as written, from the space after the program
    };

    // Whether a path can stand in an entry at all: no control characters besides tab, newline and return.
    static bool fits(const QString& path);
    // The value that starts the program at `path` without arguments: quoted where the path holds a
    // reserved character.
    static QString value(const QString& path);
    // The program a value starts and its arguments; none for an empty value or a quote left open.
    static std::optional<Command> parse(const QString& value);
};
