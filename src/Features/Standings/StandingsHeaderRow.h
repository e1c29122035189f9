#pragma once

#include <QWidget>

class PlainTextLabel;

// The column captions over a group table: "#", "TEAM", "P", "W", "D", "L", "GD", "PTS".
class StandingsHeaderRow : public QWidget {
    Q_OBJECT

public:
    explicit StandingsHeaderRow(QWidget* parent = nullptr);

    const QList<PlainTextLabel*>& captions() const { return m_captions; }

private:
    PlainTextLabel* addCaption(const QString& text, int width);

    QList<PlainTextLabel*> m_captions;
};
