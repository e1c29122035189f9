#pragma once

#include <QList>
#include <QObject>

class AppModel;
class BannerView;
class QVariantAnimation;
class QWidget;

// Lays the model's active banner over the top of the panel, gutter-wide margins at the sides and 10
// points from the top. A banner slides down from above the top edge while it fades in, and leaves
// the same way: on the model's spring when it arrives, on an ease-out when it expires or is dismissed.
// A new banner while one shows replaces the card's content.
class BannerPresenter : public QObject {
    Q_OBJECT

public:
    BannerPresenter(AppModel& model, QWidget& host);

    static constexpr int topInset = 10;

    // The banner that shows or is arriving; none while no banner is active.
    BannerView* banner() const;
    // Every banner on the panel, also those leaving.
    QList<BannerView*> views() const;
    bool isAnimating() const;

    // Places the banners for the host's width.
    void layOut();

signals:
    // A banner view was laid over the panel; the host keeps what must lie above it on top.
    void bannerAdded();

private:
    struct Presented {
        BannerView* view = nullptr;
        qreal progress = 0;
        QVariantAnimation* animation = nullptr;
        bool leaving = false;
    };

    void follow();
    void enter();
    void leave(Presented& presented);
    void place(const Presented& presented) const;
    QVariantAnimation* makeAnimation(bool arriving);
    void drive(QVariantAnimation* animation, BannerView* view);

    AppModel& m_model;
    QWidget& m_host;
    QList<Presented> m_presented;
};
