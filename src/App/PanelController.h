#pragma once

#include "App/EventMonitor.h"
#include "App/GlobalClickMonitor.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppModel;
class FrostPanel;
class QKeyEvent;
class QPropertyAnimation;
class QWidget;
class UpdateController;

// Owns the one frosted panel and everything about showing it: hosts the panel's views, places the
// panel along the right edge of the status item's screen inside its work area, fades it in and out,
// closes it on a click outside it (after a short grace) and on Escape, and re-applies the model's glass
// settings on every change, also while hidden. The panel and its views are built when first needed, so a
// program that only shows its status item never pays for them. Main thread only.
class PanelController : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // One screen, in the desktop's coordinates; availableGeometry leaves out panels and docks as far as
    // Qt knows them.
    struct ScreenArea {
        QRect geometry;
        QRect availableGeometry;
        qreal devicePixelRatio = 1;
    };

    static constexpr int panelWidth = 388;
    static constexpr int screenMargin = 12;
    static constexpr qreal cornerRadius = 28;
    static constexpr std::chrono::milliseconds fadeInDuration {180};
    static constexpr std::chrono::milliseconds fadeOutDuration {140};
    // No outside click closes the panel this soon after a show.
    static constexpr std::chrono::milliseconds outsideClickGrace {350};
    // A click on a status item the desktop's tray draws is an outside click and closes the panel before
    // the tray reports it to the item; a report this soon after such a close belongs to that same click.
    static constexpr std::chrono::milliseconds statusItemClickWindow {500};

    // Hosts the panel's root view with the model and the update controller, built on first use.
    PanelController(AppModel& model, UpdateController& updates, QObject* parent = nullptr);
    // Hosts the given content, which the panel takes over at once.
    PanelController(AppModel& model, QWidget* content, Clock clock = std::chrono::steady_clock::now,
        QObject* parent = nullptr);
    ~PanelController() override;

    // Places the panel on the screen of the anchor (the status item's click position), or of the
    // primary screen without one, fades it in and starts watching for outside clicks and Escape.
    void show(std::optional<QPoint> anchor);
    // Stops watching and fades the panel out; it stays visible until the fade ends.
    void hide();
    void applyGlass();

    bool isVisible() const;
    // True for a moment after an outside click closed the panel: see statusItemClickWindow.
    bool wasJustClosedByOutsideClick() const;
    // The panel, built with its glass now if it was not yet.
    FrostPanel& panel();

    // Where the panel goes: the screen holding the anchor, else the first screen (the primary one), less
    // what the desktop's work area (device pixels) leaves out of it; none without any screen.
    static std::optional<QRect> panelRect(std::optional<QPoint> anchor, const QList<ScreenArea>& screens,
        const std::optional<QRect>& workArea = std::nullopt);
    // The desktop's screens, the primary one first.
    static QList<ScreenArea> screenAreas();

private:
    using ContentFactory = std::function<QWidget*()>;

    PanelController(AppModel& model, ContentFactory makeContent, Clock clock, QObject* parent);
    void position(std::optional<QPoint> anchor);
    void fade(qreal to, std::chrono::milliseconds duration, bool hideAtEnd);
    void installClickMonitor();
    void installKeyMonitor();
    void removeClickMonitor();
    void removeKeyMonitor();
    void installActivationMonitor();
    // A click somewhere, the pointer now where it went.
    void clickedAt(const QPoint& pointer);
    bool goesToAnotherWindowOfOurs(const QPoint& pointer) const;
    bool handleKey(QObject* receiver, QKeyEvent* event);
    bool isInPanel(QObject* receiver) const;

    AppModel& m_model;
    Clock m_clock;
    ContentFactory m_makeContent;
    std::unique_ptr<FrostPanel> m_panel;
    GlobalClickMonitor m_clickMonitor;
    // Where raw clicks are missing: the loss of activation stands for an outside click.
    EventMonitor::Token m_activationMonitor;
    EventMonitor::Token m_keyMonitor;
    QPropertyAnimation* m_fade = nullptr;
    bool m_hideAtFadeEnd = false;
    std::optional<std::chrono::steady_clock::time_point> m_shownAt; // none: the distant past
    std::optional<std::chrono::steady_clock::time_point> m_closedByOutsideClickAt;
};
