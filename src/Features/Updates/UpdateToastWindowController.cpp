#include "Features/Updates/UpdateToastWindowController.h"

#include "Features/Updates/UpdateToastView.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>

namespace {

constexpr int fadeInMs = 280;
constexpr int fadeOutMs = 220;
constexpr int screenInset = 8;

} // namespace

UpdateToastWindowController::UpdateToastWindowController(
    UpdateController& controller, std::function<void(QWidget*)> prepareWindow, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_prepareWindow(std::move(prepareWindow))
{
}

UpdateToastWindowController::~UpdateToastWindowController()
{
    delete m_panel;
}

QWidget* UpdateToastWindowController::panel() const
{
    return m_panel;
}

void UpdateToastWindowController::show()
{
    if (!m_panel)
        makePanel();
    m_panel->resize(m_panel->sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_panel->move(area.x() + area.width() - m_panel->width() - screenInset, area.y() + screenInset);
    }
    if (m_panel->isVisible() && !m_hiding)
        return;
    // A show during the fade-out turns it back rather than letting it hide the window afterwards.
    if (!m_panel->isVisible())
        m_panel->setWindowOpacity(0);
    m_hiding = false;
    m_panel->show();
    fadeTo(1, fadeInMs);
}

void UpdateToastWindowController::hide()
{
    if (!m_panel || !m_panel->isVisible() || m_hiding)
        return;
    m_hiding = true;
    fadeTo(0, fadeOutMs);
}

void UpdateToastWindowController::makePanel()
{
    m_panel = new UpdateToastView(m_controller);
    // A floating panel that never takes focus, above other windows, without a frame or taskbar entry.
    m_panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    if (m_prepareWindow)
        m_prepareWindow(m_panel);
}

void UpdateToastWindowController::fadeTo(qreal opacity, int durationMs)
{
    if (m_fade)
        m_fade->stop();
    auto* fade = new QPropertyAnimation(m_panel, "windowOpacity", this);
    fade->setStartValue(m_panel->windowOpacity());
    fade->setEndValue(opacity);
    fade->setDuration(durationMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        if (m_hiding && m_panel) {
            m_hiding = false;
            m_panel->hide();
        }
    });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
