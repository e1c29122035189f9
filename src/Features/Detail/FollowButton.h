#pragma once

#include "DesignSystem/PressableButton.h"

class PlainTextLabel;
class SpringAnimation;
class SymbolLabel;

// "Follow MEX" on a pale accent ground, or "Following MEX" in white on the accent: the button that
// follows or unfollows one side on the match page, and (without a code) the team on the team page.
// The look moves between the two on a spring.
class FollowButton : public PressableButton {
    Q_OBJECT

public:
    // The corners and the label's padding above and below.
    struct Shape {
        qreal cornerRadius;
        int verticalPadding;
    };
    static constexpr Shape matchPageShape {14, 11};

    explicit FollowButton(QWidget* parent = nullptr);
    explicit FollowButton(Shape shape, QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = matchPageShape.cornerRadius;
    qreal radius() const { return m_shape.cornerRadius; }

    void setTeam(const QString& teamID, const QString& code, bool following);
    const QString& teamID() const { return m_teamID; }
    bool isFollowing() const { return m_following; }
    // 0 looks not following, 1 following; between while the spring runs.
    qreal followLevel() const { return m_level; }

    const SymbolLabel& star() const { return *m_star; }
    const PlainTextLabel& text() const { return *m_text; }
    QColor fillColor() const override;
    QColor labelColor() const;

private:
    void setLevel(qreal level);

    Shape m_shape;
    QString m_teamID;
    bool m_following = false;
    qreal m_level = 0;
    SymbolLabel* m_star;
    PlainTextLabel* m_text;
    SpringAnimation* m_spring;
};
