#pragma once

#include <QStringList>
#include <QWidget>

class PlainTextLabel;
class QVBoxLayout;

// One side's goal scorers, one wrapped line each, against the side's edge; a faint em dash in the
// middle of the column when the side has none.
class ScorerColumn : public QWidget {
    Q_OBJECT

public:
    explicit ScorerColumn(bool trailing, QWidget* parent = nullptr);

    void setScorers(const QStringList& scorers);
    // The entries shown, or the one dash.
    QList<const PlainTextLabel*> entries() const;

private:
    bool m_trailing;
    QStringList m_scorers;
    QVBoxLayout* m_column;
    QList<PlainTextLabel*> m_entries;
};
