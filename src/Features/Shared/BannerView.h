#pragma once

#include "Core/State/BannerState.h"

#include <QWidget>

class IconTile;
class PlainTextLabel;
class QHBoxLayout;

// The in-app card of a match event: the kind's tile, the title and at most two lines of message, on a
// frosted card bordered in the kind's tint. A tap anywhere on it asks for its dismissal. Readers meet
// a notification named by the title and described by the message.
class BannerView : public QWidget {
    Q_OBJECT

public:
    explicit BannerView(const BannerState& banner, QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = 18;

    const BannerState& banner() const { return m_banner; }
    void setBanner(const BannerState& banner);

    static QString symbolName(BannerState::Kind kind);
    static QColor tint(BannerState::Kind kind);

    const IconTile& tile() const { return *m_tile; }
    const PlainTextLabel& title() const { return *m_title; }
    const PlainTextLabel& message() const { return *m_message; }

signals:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showKind();

    BannerState m_banner;
    QHBoxLayout* m_row;
    IconTile* m_tile = nullptr;
    PlainTextLabel* m_title;
    PlainTextLabel* m_message;
};
