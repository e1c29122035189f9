#pragma once

#include "Core/Models/Match.h"

#include <QWidget>

class LiveTag;

// A match's status mark: nothing before kickoff (and no space taken), the pulsing red tag while live
// (the compact status label in play, "HT" at half time), a grey "FT" capsule once finished. Readers get
// what it shows as static text.
class StatusBadge : public QWidget {
    Q_OBJECT

public:
    explicit StatusBadge(QWidget* parent = nullptr);

    void setMatch(const Match& match);
    MatchStatus status() const { return m_status; }

    // The live tag shown now; none before kickoff and after the final whistle.
    LiveTag* liveTag() const { return m_tag; }

    static QString finishedText();
    static QFont finishedFont();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyVisibility();

    MatchStatus m_status = MatchStatus::scheduled;
    LiveTag* m_tag = nullptr;
};
