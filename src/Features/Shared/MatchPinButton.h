#pragma once

#include <QAbstractButton>

// The small round pin of a match card that chooses which of several simultaneous matches the menu
// bar follows. Plain: no press feedback of its own; its whole 22-point square takes clicks. Readers meet
// a button named by its tooltip, checked while the match is pinned.
class MatchPinButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit MatchPinButton(QWidget* parent = nullptr);

    static constexpr int side = 22;

    bool isPinned() const { return m_pinned; }
    void setPinned(bool pinned);
    QString symbolName() const;

    QSize sizeHint() const override { return QSize(side, side); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pinned = false;
};
