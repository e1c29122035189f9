#include "Features/BannerPresenter.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/Easing.h"
#include "DesignSystem/SpringAnimation.h"
#include "Features/Shared/BannerView.h"

#include <QWidget>

#include <cmath>

BannerPresenter::BannerPresenter(AppModel& model, QWidget& host)
    : QObject(&host)
    , m_model(model)
    , m_host(host)
{
    connect(&model, &AppModel::activeBannerChanged, this, &BannerPresenter::follow);
    follow();
}

BannerView* BannerPresenter::banner() const
{
    for (const Presented& presented : m_presented) {
        if (!presented.leaving)
            return presented.view;
    }
    return nullptr;
}

QList<BannerView*> BannerPresenter::views() const
{
    QList<BannerView*> views;
    for (const Presented& presented : m_presented)
        views.append(presented.view);
    return views;
}

bool BannerPresenter::isAnimating() const
{
    for (const Presented& presented : m_presented) {
        if (presented.animation && presented.animation->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

void BannerPresenter::follow()
{
    const std::optional<BannerState>& active = m_model.activeBanner();
    BannerView* current = banner();
    if (active && current) {
        current->setBanner(*active);
        layOut();
        return;
    }
    if (active) {
        enter();
        return;
    }
    for (Presented& presented : m_presented) {
        if (!presented.leaving)
            leave(presented);
    }
}

QVariantAnimation* BannerPresenter::makeAnimation(bool arriving)
{
    using Transition = AppModel::BannerTransition;
    const Transition transition = m_model.activeBannerTransition();
    QVariantAnimation* animation = nullptr;
    if (arriving || transition == Transition::arrival) {
        animation = new SpringAnimation(Spring(0.4, 0.85), this);
    } else {
        animation = new QVariantAnimation(this);
        animation->setDuration(transition == Transition::dismissal ? 200 : 250);
        animation->setEasingCurve(Easing::easeOut());
    }
    return animation;
}

void BannerPresenter::enter()
{
    auto* view = new BannerView(*m_model.activeBanner(), &m_host);
    connect(view, &BannerView::dismissRequested, &m_model, &AppModel::dismissBanner);
    Presented presented {view, 0, makeAnimation(true), false};
    m_presented.append(presented);
    place(presented);
    view->show();
    view->raise();
    emit bannerAdded();

    QVariantAnimation* animation = presented.animation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    drive(animation, view);
    animation->start();
}

void BannerPresenter::leave(Presented& presented)
{
    presented.leaving = true;
    BannerView* view = presented.view;
    if (presented.animation)
        presented.animation->deleteLater();
    QVariantAnimation* animation = makeAnimation(false);
    presented.animation = animation;
    animation->setStartValue(presented.progress);
    animation->setEndValue(0.0);
    drive(animation, view);
    connect(animation, &QAbstractAnimation::finished, this, [this, view, animation] {
        m_presented.removeIf([view](const Presented& entry) { return entry.view == view; });
        view->deleteLater();
        animation->deleteLater();
    });
    animation->start();
}

void BannerPresenter::drive(QVariantAnimation* animation, BannerView* view)
{
    connect(animation, &QVariantAnimation::valueChanged, this, [this, view](const QVariant& value) {
        for (Presented& entry : m_presented) {
            if (entry.view == view) {
                entry.progress = value.toReal();
                place(entry);
            }
        }
    });
}

void BannerPresenter::layOut()
{
    for (const Presented& presented : std::as_const(m_presented))
        place(presented);
}

void BannerPresenter::place(const Presented& presented) const
{
    const int gutter = int(Metrics::gutter);
    const int width = qMax(0, m_host.width() - 2 * gutter);
    const int height = presented.view->heightForWidth(width);
    // At 0 the card lies just above the top edge; at 1 it rests 10 points below it.
    const qreal hidden = 1 - presented.progress;
    const int top = int(std::lround(topInset - hidden * (topInset + height)));
    presented.view->setGeometry(gutter, top, width, height);
    Compositing::of(presented.view)
        ->setLook(Compositing::Source::appear, {1, qBound(0.0, presented.progress, 1.0), {}, std::nullopt});
}
