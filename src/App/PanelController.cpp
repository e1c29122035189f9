#include "App/PanelController.h"

#include "App/DesktopWorkArea.h"
#include "App/EventMonitor.h"
#include "App/FrostPanel.h"
#include "Core/State/AppModel.h"
#include "Features/RootPanelView.h"

#include <QApplication>
#include <QCursor>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The ease-out of the fade-in: the cubic Bézier (0, 0, 0.58, 1).
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

bool pinnedByEnvironment()
{
    return qEnvironmentVariable("VORNHELM_PINNED") == u"1"_s;
}

} // namespace

PanelController::PanelController(AppModel& model, UpdateController& updates, QObject* parent)
    : PanelController(
        model, [&model, &updates] { return new RootPanelView(model, updates); },
        std::chrono::steady_clock::now, parent)
{
}

PanelController::PanelController(AppModel& model, QWidget* content, Clock clock, QObject* parent)
    : PanelController(
        model, [content] { return content; }, std::move(clock), parent)
{
    panel();
}

PanelController::PanelController(AppModel& model, ContentFactory makeContent, Clock clock, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_clock(std::move(clock))
    , m_makeContent(std::move(makeContent))
    , m_clickMonitor([this] { clickedAt(QCursor::pos()); })
{
    m_model.setOnGlassChange([controller = QPointer(this)] {
        if (controller)
            controller->applyGlass();
    });
}

PanelController::~PanelController()
{
    m_model.setOnGlassChange({});
    removeClickMonitor();
    removeKeyMonitor();
}

FrostPanel& PanelController::panel()
{
    if (m_panel)
        return *m_panel;
    m_panel = std::make_unique<FrostPanel>(std::exchange(m_makeContent, {})(), cornerRadius);
    m_fade = new QPropertyAnimation(m_panel.get(), "windowOpacity", this);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_hideAtFadeEnd)
            m_panel->hide();
    });
    applyGlass();
    return *m_panel;
}

void PanelController::applyGlass()
{
    // A panel not yet built takes the settings as they are then.
    if (!m_panel)
        return;
    m_panel->applyGlass(m_model.glassBlur(), m_model.glassTintHue(), m_model.glassTint(),
        m_model.glassGrain(), m_model.floatingCards());
}

std::optional<QRect> PanelController::panelRect(
    std::optional<QPoint> anchor, const QList<ScreenArea>& screens, const std::optional<QRect>& workArea)
{
    if (screens.isEmpty())
        return std::nullopt;
    const ScreenArea* screen = &screens.front();
    if (anchor) {
        for (const ScreenArea& candidate : screens) {
            if (candidate.geometry.contains(*anchor)) {
                screen = &candidate;
                break;
            }
        }
    }
    const QRect visible = DesktopWorkArea::onScreen(
        screen->geometry, screen->availableGeometry, workArea, screen->devicePixelRatio);
    return QRect(visible.x() + visible.width() - panelWidth - screenMargin, visible.y() + screenMargin,
        panelWidth, visible.height() - 2 * screenMargin);
}

QList<PanelController::ScreenArea> PanelController::screenAreas()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeOne(primary);
        screens.prepend(primary);
    }
    QList<ScreenArea> areas;
    for (QScreen* screen : screens)
        areas.append({screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio()});
    return areas;
}

void PanelController::position(std::optional<QPoint> anchor)
{
    // Without any screen the panel keeps its previous frame.
    if (const auto rect = panelRect(anchor, screenAreas(), DesktopWorkArea::current()))
        m_panel->setPanelGeometry(*rect);
}

void PanelController::show(std::optional<QPoint> anchor)
{
    panel();
    position(anchor);
    m_shownAt = m_clock();
    m_closedByOutsideClickAt.reset();
    m_fade->stop();
    m_panel->setWindowOpacity(0);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    fade(1, fadeInDuration, false);
    installClickMonitor();
    installKeyMonitor();
}

void PanelController::hide()
{
    m_closedByOutsideClickAt.reset();
    removeClickMonitor();
    removeKeyMonitor();
    if (m_panel)
        fade(0, fadeOutDuration, true);
}

void PanelController::fade(qreal to, std::chrono::milliseconds duration, bool hideAtEnd)
{
    m_fade->stop();
    m_hideAtFadeEnd = hideAtEnd;
    m_fade->setDuration(int(duration.count()));
    m_fade->setStartValue(m_panel->windowOpacity());
    m_fade->setEndValue(to);
    // The fade-out keeps the default pace of the desktop's animations: linear.
    m_fade->setEasingCurve(hideAtEnd ? QEasingCurve(QEasingCurve::Linear) : easeOut());
    m_fade->start();
}

bool PanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

bool PanelController::wasJustClosedByOutsideClick() const
{
    return m_closedByOutsideClickAt && m_clock() - *m_closedByOutsideClickAt <= statusItemClickWindow;
}

void PanelController::installClickMonitor()
{
    // The pinned presentation mode: only the status item and Escape close the panel.
    if (pinnedByEnvironment())
        return;
    removeClickMonitor();
    if (!m_clickMonitor.start() || GlobalClickMonitor::missesNativeWindows())
        installActivationMonitor();
}

void PanelController::installActivationMonitor()
{
    // Another window taking the activation is the one trace such a click leaves.
    m_activationMonitor = EventMonitor::install(
        m_panel.get(),
        [this](QObject* receiver, QEvent* event) {
            if (receiver == m_panel.get() && event->type() == QEvent::WindowDeactivate)
                clickedAt(QCursor::pos());
            return false;
        },
        this);
}

void PanelController::installKeyMonitor()
{
    removeKeyMonitor();
    // Like a local monitor: every key press of the program passes here before any view sees it.
    m_keyMonitor = EventMonitor::install(
        qApp,
        [this](QObject* receiver, QEvent* event) {
            if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
                return false;
            return handleKey(receiver, static_cast<QKeyEvent*>(event));
        },
        this);
}

void PanelController::removeClickMonitor()
{
    m_clickMonitor.stop();
    m_activationMonitor.reset();
}

void PanelController::removeKeyMonitor()
{
    m_keyMonitor.reset();
}

void PanelController::clickedAt(const QPoint& pointer)
{
    if (m_shownAt && m_clock() - *m_shownAt <= outsideClickGrace)
        return;
    if (m_panel->panelGeometry().contains(pointer) || goesToAnotherWindowOfOurs(pointer))
        return;
    hide();
    m_closedByOutsideClickAt = m_clock();
}

bool PanelController::goesToAnotherWindowOfOurs(const QPoint& pointer) const
{
    // The program's own windows (a pop-up, the update toast, a tray icon it draws itself) are not
    // outside; the panel's window counts only within its frame, not in its shadow.
    QWindow* window = QGuiApplication::topLevelAt(pointer);
    return window && window != m_panel->windowHandle();
}

bool PanelController::handleKey(QObject* receiver, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || !isInPanel(receiver))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut takes Escape and the press comes here.
        event->accept();
        return true;
    }
    hide();
    return true;
}

bool PanelController::isInPanel(QObject* receiver) const
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == m_panel.get();
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == m_panel->windowHandle();
    return false;
}
