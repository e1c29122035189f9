#include "Features/SectionPage.h"

#include "Core/Theme/Metrics.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/SectionSwitcher.h"
#include "DesignSystem/SpringAnimation.h"
#include "Features/Favorites/FavoritesView.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/Shared/PanelHeader.h"
#include "Features/Stadiums/StadiumsView.h"
#include "Features/Standings/StandingsView.h"
#include "Features/Teams/TeamsView.h"

#include <QBoxLayout>

SectionPage::SectionPage(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stack(new QVBoxLayout(this))
    , m_header(new PanelHeader(model))
    , m_switcher(new SectionSwitcher(model))
    , m_section(model.section())
{
    const int gutter = int(Metrics::gutter);
    m_stack->setContentsMargins(gutter, 16, gutter, 12);
    m_stack->setSpacing(12);
    m_stack->addWidget(m_header);
    m_stack->addWidget(m_switcher);
    m_screen = makeScreen(m_section);
    m_stack->addWidget(m_screen, 1);
    connect(&model, &AppModel::sectionChanged, this, &SectionPage::showSection);
}

void SectionPage::showSection()
{
    if (m_model.section() == m_section)
        return;
    // A section's screen is made anew each time it is chosen, as the switch between them is.
    m_section = m_model.section();
    QWidget* screen = makeScreen(m_section);
    delete m_stack->replaceWidget(m_screen, screen);
    m_screen->hide();
    m_screen->deleteLater();
    m_screen = screen;
    m_stack->setStretchFactor(m_screen, 1);
    fadeIn(screen);
}

void SectionPage::fadeIn(QWidget* screen)
{
    // The new screen fades in on the section spring; at rest it draws itself again.
    const auto show = [screen](qreal opacity) {
        Compositing::of(screen)->setLook(Compositing::Source::appear, {1, qBound(0.0, opacity, 1.0), {}, {}});
    };
    show(0);
    auto* fade = new SpringAnimation(Spring(0.24, 0.85), screen);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, screen,
        [show](const QVariant& value) { show(value.toReal()); });
    connect(fade, &QAbstractAnimation::finished, screen, [show] { show(1); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* SectionPage::makeScreen(AppModel::Section section)
{
    switch (section) {
    case AppModel::Section::fixtures:
        return new FixturesView(m_model);
    case AppModel::Section::teams:
        return new TeamsView(m_model);
    case AppModel::Section::favorites:
        return new FavoritesView(m_model);
    case AppModel::Section::standings:
        return new StandingsView(m_model);
    case AppModel::Section::stadiums:
        return new StadiumsView(m_model);
    }
    Q_UNREACHABLE();
    return nullptr;
}
