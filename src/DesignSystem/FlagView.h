#pragma once

#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// A team's flag, two thirds as high as wide with slightly rounded corners: the image at the flag's
// address, and in its place, while it loads or when it cannot be had, the flag emoji on a light
// ground or, without an emoji, a grey rectangle with a flag symbol.
class FlagView : public QWidget {
    Q_OBJECT

public:
    enum class Phase { noAddress, loading, loaded, failed };
    Q_ENUM(Phase)

    explicit FlagView(qreal width, QWidget* parent = nullptr);

    // round(width × 2 / 3), halves away from zero.
    static int heightFor(qreal width);

    // The image is requested when the view is first shown with an address (at once if it is shown).
    void setFlag(const std::optional<QUrl>& url, const QString& emoji);
    std::optional<QUrl> url() const { return m_url; }
    QString emoji() const { return m_emoji; }

    Phase phase() const { return m_phase; }
    QImage image() const { return m_image; }

    QSize sizeHint() const override;

signals:
    void phaseChanged(FlagView::Phase phase);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void request();
    void setPhase(Phase phase, bool animated);
    void paintPlaceholder(QPainter& painter, const QRectF& bounds);
    void paintImage(QPainter& painter, const QRectF& bounds);

    qreal m_width;
    std::optional<QUrl> m_url;
    QString m_emoji;
    Phase m_phase = Phase::noAddress;
    QImage m_image;
    QPixmap m_scaled;
    QPixmap m_emojiPicture;
    bool m_requested = false;
    QVariantAnimation* m_reveal;
};
