#pragma once

#include "Core/Models/APIStadium.h"

#include <QWidget>

class MatchInfoRow;

// The facts of a stadium on its page: city and country, then its capacity, region and FIFA name
// where it has them, with a hairline between each two lines.
class StadiumInfoCard : public QWidget {
    Q_OBJECT

public:
    explicit StadiumInfoCard(const APIStadium& stadium, QWidget* parent = nullptr);

    struct Line {
        QString icon;
        QString label;
        QString value;
        bool operator==(const Line&) const = default;
    };
    static QList<Line> lines(const APIStadium& stadium);

    const APIStadium& stadium() const { return m_stadium; }
    void setStadium(const APIStadium& stadium);

    const QList<MatchInfoRow*>& rows() const { return m_rows; }
    const QList<QWidget*>& dividers() const { return m_dividers; }

private:
    void rebuild();

    APIStadium m_stadium;
    QList<MatchInfoRow*> m_rows;
    QList<QWidget*> m_dividers;
};
