#pragma once

#include "App/PanelController.h"
#include "Core/Updates/UpdateController.h"
#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"

#include "PanelFixture.h"

#include <QMetaType>
#include <QString>

class FrostPanel;
class QWidget;
class RootPanelView;

// The panel as a click on the status item shows it: the frosted window hosting the root view, shown and
// active, over a model filled from cache files: the fixture's four teams and two stadiums, group A's table
// and three matches today, Mexico 1 – 0 South Africa at 67 minutes beside South Korea against the Czech
// Republic at the same kickoff, then Mexico against South Korea. The updater never starts (no feed); the
// warning that says so is expected.
class ShownPanel {
public:
    // Where it opens: a section's screen (a change of section after the show fades the new screen in),
    // or a detail page over the fixtures: the live match's or the settings.
    enum class Page { fixtures, standings, teams, stadiums, favorites, match, settings };

    explicit ShownPanel(Page page = Page::fixtures, bool followMexico = false);

    AppModel& model() const { return *m_model; }
    UpdateController& updates() { return m_updates; }
    PanelController& controller() { return m_controller; }
    RootPanelView& root() const;
    QWidget& window() const;

    // A day of the date strip as a reader hears it, "Sat, Dec 19", counted from today.
    static QString day(int fromToday);
    // What a reader hears for the live match's card and for Mexico's line of the table.
    static QString liveCard();
    static QString mexicoLine();

    // The widget with the keyboard focus, and what a reader hears for it.
    static QWidget* focused();
    static QString focusedName();

    // A key pressed and released on the focused widget (the window while none has the focus).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Tab until the focus is on the control of that name; false after a whole round without it.
    bool tabTo(const QString& name) const;
    // The names Tab (or Shift+Tab) meets, press after press.
    QStringList tabThrough(int presses, bool forward = true) const;
    // The strip at rest on the page the model's stack asks for, the section page showing the model's
    // section, its screen faded in.
    bool settled() const;
    // The page the strip shows: 0 the section page, then one for each open detail page.
    QWidget* page(int place) const;

private:
    static AppModel::Section sectionOf(Page page);
    // No feed, and the warning the updater gives for it expected.
    static SelfUpdateConfiguration noFeed();

    PanelFixture m_fixture;
    AppModel* m_model;
    UpdateController m_updates {noFeed()};
    PanelController m_controller;
    FrostPanel* m_panel;
};

Q_DECLARE_METATYPE(ShownPanel::Page)
