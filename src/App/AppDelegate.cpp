#include "App/AppDelegate.h"

#include "App/DebugHooks.h"
#include "App/FrostPanelWindowHints.h"
#include "App/PanelController.h"
#include "App/StatusItem/StatusItem.h"
#include "Core/State/AppModel.h"
#include "Core/Updates/UpdateController.h"
#include "Features/Updates/UpdateToastWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QProcessEnvironment>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Delivers the source's current value and then each published one to `deliver` on a later pass of the
// event loop, never inside the publishing call, for as long as the receiver lives. Each delivery carries
// the value as it was published.
template <typename Source, typename Read, typename Deliver>
void subscribeOnMainLoop(
    QObject* receiver, Source* source, void (Source::*changed)(), Read read, Deliver deliver)
{
    auto post = [receiver, source, read, deliver] {
        QMetaObject::invokeMethod(
            receiver, [value = read(*source), deliver] { deliver(value); }, Qt::QueuedConnection);
    };
    QObject::connect(source, changed, receiver, post);
    post();
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : AppDelegate(std::make_unique<AppModel>(), parent)
{
}

AppDelegate::AppDelegate(std::unique_ptr<AppModel> model, QObject* parent)
    : QObject(parent)
    , m_model(std::move(model))
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    // An accessory: no main window, so closing or hiding a window never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    createStatusItem();
    m_updateController = std::make_unique<UpdateController>();
    m_updateToast = std::make_unique<UpdateToastWindowController>(*m_updateController, [](QWidget* window) {
        // Above other windows and on every desktop, as the window manager reads it at mapping.
        window->winId();
        FrostPanelWindowHints::keepAboveOnAllDesktops(window->windowHandle(), false);
    });
    subscribeToUpdatePhase();
    m_panelController = std::make_unique<PanelController>(*m_model, *m_updateController);
    subscribeToTrayTitle();
    m_model->startPolling();
    m_model->refresh();
    if (isDebugPresentationRequested())
        m_panelController->show(std::nullopt);
    applyDebugHooks();
}

void AppDelegate::createStatusItem()
{
    m_statusItem = std::make_unique<StatusItem>(StatusItem::Identity {
        statusItemAutosaveName.toString(), u"Brantolle"_s, u":/assets/StatusIcon.svg"_s});
    m_statusItem->setMenuProvider([this] { return statusMenuEntries(); });
    connect(m_statusItem.get(), &StatusItem::activated, this, &AppDelegate::statusItemClicked);
}

void AppDelegate::subscribeToUpdatePhase()
{
    subscribeOnMainLoop(
        this, m_updateController.get(), &UpdateController::phaseChanged,
        [](const UpdateController& controller) { return controller.phase(); },
        [this](const UpdatePhase& phase) {
            // A flow the user started shows in the panel's sheet instead.
            if (!phase.is(UpdatePhase::Kind::idle) && !m_updateController->isUserInitiated())
                m_updateToast->show();
            else
                m_updateToast->hide();
        });
}

void AppDelegate::subscribeToTrayTitle()
{
    subscribeOnMainLoop(
        this, m_model.get(), &AppModel::trayTitleChanged,
        [](const AppModel& model) { return model.trayTitle(); },
        [this](const std::optional<QString>& title) { updateStatusTitle(title); });
}

void AppDelegate::updateStatusTitle(const std::optional<QString>& title)
{
    if (!m_statusItem)
        return;
    m_statusItem->setTitle(title.value_or(QString()));
}

void AppDelegate::statusItemClicked(const QPoint& position)
{
    // A click with the control key held stands for a secondary click, as on one-button pointers.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        showStatusMenu(position);
        return;
    }
    if (!m_panelController)
        return;
    // The click that just took the activation away from the panel closed it: it does not reopen it.
    if (m_panelController->isVisible() || m_panelController->wasJustClosedByOutsideClick())
        m_panelController->hide();
    else
        m_panelController->show(position.isNull() ? std::nullopt : std::optional(position));
}

void AppDelegate::openPanel()
{
    if (m_panelController)
        m_panelController->show(QCursor::pos());
}

void AppDelegate::showStatusMenu(const QPoint& position)
{
    if (!m_statusItem)
        return;
    m_statusItem->popUpMenu(position.isNull() ? QCursor::pos() : position);
}

QList<StatusItemMenuEntry> AppDelegate::statusMenuEntries()
{
    return {
        {u"Open Brantolle"_s, QKeySequence(), [this] { openPanel(); }},
        StatusItemMenuEntry::separator(),
        {u"Refresh Now"_s, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { refreshNow(); }},
        StatusItemMenuEntry::separator(),
        {u"Quit Brantolle"_s, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { quitApp(); }},
    };
}

void AppDelegate::refreshNow()
{
    m_model->refresh();
}

void AppDelegate::quitApp()
{
    QCoreApplication::quit();
}

bool AppDelegate::isDebugPresentationRequested()
{
    return DebugHooks::isPresentationRequested(QProcessEnvironment::systemEnvironment());
}

void AppDelegate::applyDebugHooks()
{
    m_debugHooks = std::make_unique<DebugHooks>(*m_model, *m_panelController, [this] { quitApp(); });
    m_debugHooks->apply();
}
