/*
 * Puts the real panel on screen over a model filled from cached fixtures, so that tests can drive
 * it with keys and read back what a screen reader would hear. The constructor fills the cache,
 * makes the model, picks the section, opens a detail page if asked, then shows the window and
 * waits for it to become active. The key helpers act on the application's focus widget, and
 * settled() tells when sliding and fading are over.
 */
#include "ShownPanel.h"

#include "App/FrostPanel.h"
#include "DesignSystem/Compositing.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drawn by its parent while it fades in.
bool isFading(const QWidget& screen)
{
    const Compositing* compositing = Compositing::find(&screen);
    return compositing && compositing->isPresented();
}

AppModel& filledModel(PanelFixture& fixture, AppModel::Section section, bool followMexico)
{
    const QDate today = QDate::currentDate();
    fixture.cacheTeams(PanelFixture::teams());
    fixture.cacheStadiums(PanelFixture::stadiums());
    fixture.cacheGroups(PanelFixture::groups());
    // Only game 1 carries a minute and a score, so it is the live one (Mexico 1 – 0 South Africa
    // at 67). liveCard() spells out the same values and has to change with them.
    fixture.cacheGames({
        PanelFixture::game(
            u"1"_s, u"1"_s, u"2"_s, PanelFixture::localDate(today, u"13:00"_s), u"67"_s, u"1"_s, u"0"_s),
        PanelFixture::game(u"2"_s, u"3"_s, u"4"_s, PanelFixture::localDate(today, u"13:00"_s)),
        PanelFixture::game(u"3"_s, u"1"_s, u"3"_s, PanelFixture::localDate(today, u"16:00"_s)),
    });
    AppModel& model = fixture.makeModel();
    model.setSection(section);
    if (followMexico)
        model.toggleFavorite(u"1"_s);
    return model;
}

} // namespace

// Runs as the argument that builds m_updates, so the message is already expected when the updater
// reports it. QTest also fails a test whose expected message stays away, so the text has to match
// exactly.
SelfUpdateConfiguration ShownPanel::noFeed()
{
    QTest::ignoreMessage(
        QtInfoMsg, "SelfUpdater failed to start: No update feed is configured in the bundle info.");
    return {};
}

AppModel::Section ShownPanel::sectionOf(Page page)
{
    switch (page) {
    case Page::standings:
        return AppModel::Section::standings;
    case Page::teams:
        return AppModel::Section::teams;
    case Page::stadiums:
        return AppModel::Section::stadiums;
    case Page::favorites:
        return AppModel::Section::favorites;
    case Page::fixtures:
    case Page::match:
    case Page::settings:
        break;
    }
    return AppModel::Section::fixtures;
}

ShownPanel::ShownPanel(Page page, bool followMexico)
    : m_model(&filledModel(m_fixture, sectionOf(page), followMexico))
    , m_controller(*m_model, m_updates)
{
    if (page == Page::match)
        m_model->open(PanelRoute::match(u"1"_s));
    else if (page == Page::settings)
        m_model->open(PanelRoute::settings());
    m_panel = &m_controller.panel();
    m_panel->setPanelGeometry(QRect(0, 0, PanelController::panelWidth, 760));
    m_controller.show(std::nullopt);
    if (!QTest::qWaitForWindowActive(m_panel))
        qWarning("The panel never became the active window.");
}

RootPanelView& ShownPanel::root() const
{
    return *static_cast<RootPanelView*>(m_panel->content());
}

QWidget& ShownPanel::window() const
{
    return *m_panel;
}

QString ShownPanel::day(int fromToday)
{
    return QLocale::c().toString(QDate::currentDate().addDays(fromToday), u"ddd, MMM d"_s);
}

QString ShownPanel::liveCard()
{
    return u"Mexico 1 – 0 South Africa, 67 minutes"_s;
}

// The row belongs to the cached group table, not to today's games, of which only one has a score:
// three wins at three points each make 9.
QString ShownPanel::mexicoLine()
{
    return u"1. Mexico, played 3, won 3, drawn 0, lost 0, goal difference +6, 9 points"_s;
}

QWidget* ShownPanel::focused()
{
    return QApplication::focusWidget();
}

QString ShownPanel::focusedName()
{
    QWidget* focus = focused();
    QAccessibleInterface* face = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

void ShownPanel::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QWidget* target = focused();
    QTest::keyClick(target ? target : &window(), key, modifiers);
}

QStringList ShownPanel::tabThrough(int presses, bool forward) const
{
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        names.append(focusedName());
    }
    return names;
}

// The name is compared before a key is sent, so a control that already has the focus is found
// without moving it. The bound ends the search when Tab only goes round.
bool ShownPanel::tabTo(const QString& name) const
{
    for (int presses = 0; presses < 60; ++presses) {
        if (focusedName() == name)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

bool ShownPanel::settled() const
{
    const PanelStrip& strip = root().strip();
    const qsizetype depth = m_model->detailStack().size();
    // A strip at rest may still be on the old page, so its target depth must match the model's
    // stack too.
    if (strip.isSliding() || strip.targetNavDepth() != depth)
        return false;
    // A new section's screen shows from the next pass of the event loop, and fades in.
    const SectionPage& sections = strip.sectionPage();
    // With a detail page open the section screen is not looked at.
    return depth > 0
        || (sections.shownSection() == m_model->section() && sections.screen().isVisible()
            && !isFading(sections.screen()));
}

QWidget* ShownPanel::page(int place) const
{
    return root().strip().page(place);
}
