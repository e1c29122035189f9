#pragma once

#include <QAbstractButton>

class SpringAnimation;

// The star of a team's card that follows or unfollows the team: "star.fill" in the accent while
// followed, "star" in the faint ink otherwise, blended on a spring when it changes. Plain: no press
// feedback of its own; its whole 28-point square takes clicks, apart from the card's. Readers meet a
// button, checked while the team is followed, that the card names.
class TeamStarButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TeamStarButton(QWidget* parent = nullptr);

    static constexpr int side = 28;

    bool isFollowed() const { return m_followed; }
    // A change while shown moves on the spring; a hidden star shows its state at once.
    void setFollowed(bool followed);
    QString symbolName() const;
    QColor symbolColor() const;
    // 0 looks unfollowed, 1 followed; between while the spring runs.
    qreal followLevel() const { return m_level; }

    QSize sizeHint() const override { return QSize(side, side); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_followed = false;
    qreal m_level = 0;
    SpringAnimation* m_spring;
};
