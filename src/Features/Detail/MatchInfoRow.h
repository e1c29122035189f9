#pragma once

#include <QWidget>

class PlainTextLabel;
class SymbolLabel;

// A line of the match page's information card: an accent symbol, a label, and the value at the far
// end, with a chevron when the line opens a page.
class MatchInfoRow : public QWidget {
    Q_OBJECT

public:
    MatchInfoRow(const QString& icon, const QString& label, bool chevron, QWidget* parent = nullptr);

    void setValue(const QString& value);
    const PlainTextLabel& label() const { return *m_label; }
    const PlainTextLabel& value() const { return *m_value; }
    bool hasChevron() const { return m_chevron != nullptr; }

private:
    PlainTextLabel* m_label;
    PlainTextLabel* m_value;
    SymbolLabel* m_chevron = nullptr;
};
