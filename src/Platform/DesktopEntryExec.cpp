#include "Platform/DesktopEntryExec.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
const QString escapedInQuotes = u"\"`$\\"_s;

} // namespace

bool DesktopEntryExec::fits(const QString& path)
{
    return std::none_of(path.cbegin(), path.cend(), [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f;
    });
}

QString DesktopEntryExec::value(const QString& path)
{
    QString argument = path;
    argument.replace(u'%', u"%%"_s);
    if (std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); })) {
        QString quoted = u"\""_s;
        for (QChar c : std::as_const(argument)) {
            if (escapedInQuotes.contains(c))
                quoted += u'\\';
            quoted += c;
        }
        argument = quoted + u'"';
    }

    QString value;
    for (QChar c : std::as_const(argument)) {
        if (c == u'\\')
            value += u"\\\\"_s;
        else if (c == u'\n')
            value += u"\\n"_s;
        else if (c == u'\t')
            value += u"\\t"_s;
        else if (c == u'\r')
            value += u"\\r"_s;
        else
            value += c;
    }
    return value;
}

std::optional<DesktopEntryExec::Command> DesktopEntryExec::parse(const QString& value)
{
    static const QHash<QChar, QChar> stringEscapes {
        {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    qsizetype at = 0;
    // The next character with the string escapes undone, so the raw rest of the value stays at hand.
    const auto next = [&value, &at]() {
        if (value.at(at) == u'\\' && at + 1 < value.size() && stringEscapes.contains(value.at(at + 1))) {
            at += 2;
            return stringEscapes.value(value.at(at - 1));
        }
        return value.at(at++);
    };
    const auto atSpace = [&value, &at] { return value.at(at) == u' ' || (value.mid(at, 2) == u"\\s"); };

    while (at < value.size() && atSpace())
        next();
    QString program;
    if (at < value.size() && value.at(at) == u'"') {
        ++at;
        bool closed = false;
        while (at < value.size() && !closed) {
            const QChar c = next();
            if (c == u'"') {
                closed = true;
            } else if (c == u'\\' && at < value.size()) {
                const qsizetype escapeAt = at;
                const QChar escaped = next();
                if (escapedInQuotes.contains(escaped)) {
                    program += escaped;
                } else {
                    program += c;
                    at = escapeAt;
                }
            } else {
                program += c;
            }
        }
        if (!closed)
            return std::nullopt;
    } else {
        while (at < value.size() && !atSpace())
            program += next();
    }
    program.replace(u"%%"_s, u"%"_s);
    if (program.isEmpty())
        return std::nullopt;
    return Command {program, value.mid(at)};
}
