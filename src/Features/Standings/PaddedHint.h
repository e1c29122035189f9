#pragma once

#include <QWidget>

class EmptyHint;

// A list's empty hint, 8 points below the top of the list.
class PaddedHint : public QWidget {
    Q_OBJECT

public:
    PaddedHint(const QString& icon, const QString& message, QWidget* parent = nullptr);

    EmptyHint& hint() const { return *m_hint; }

private:
    EmptyHint* m_hint;
};
