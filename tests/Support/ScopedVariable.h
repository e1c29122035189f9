#pragma once

#include <QString>
#include <QtGlobal>

// An environment variable set for one test (a null value leaves it unset), removed again when it ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QString& value)
        : m_name(name)
    {
        if (!value.isNull())
            qputenv(name, value.toUtf8());
    }
    ~ScopedVariable() { qunsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
};
