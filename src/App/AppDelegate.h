#pragma once

#include "App/StatusItem/StatusItemMenuEntry.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class AppModel;
class DebugHooks;
class PanelController;
class StatusItem;
class UpdateController;
class UpdateToastWindowController;

// Owns everything that lives for the whole run: the model, the status item with its title and menu,
// the panel controller, the update controller with its toast, and the two subscriptions that carry the
// model's tray title to the status item and the update phase to the toast. The model is made with the
// delegate; the rest when launching has finished. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The status item's stable id, under which hosts remember its place.
    static constexpr QStringView statusItemAutosaveName = u"BrantolleStatusItem";

    // The program's model, reading the settings and the disk cache now.
    explicit AppDelegate(QObject* parent = nullptr);
    explicit AppDelegate(std::unique_ptr<AppModel> model, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence, once the event loop runs.
    void applicationDidFinishLaunching();

    // A non-empty title replaces the status item's symbol; none or an empty one brings it back.
    void updateStatusTitle(const std::optional<QString>& title);
    // A primary click on the status item at the given screen position (0, 0 when the host gave none).
    void statusItemClicked(const QPoint& position);
    // Shows the panel on the screen under the pointer: the menu's "Open Brantolle", for hosts that turn
    // a click on the item into the menu, and a second start of the program.
    void openPanel();
    // Builds the status menu anew and pops it up.
    void showStatusMenu(const QPoint& position);
    QList<StatusItemMenuEntry> statusMenuEntries();
    void refreshNow();
    void quitApp();

    // Any "VORNHELM_" variable that opens the panel at launch is set.
    static bool isDebugPresentationRequested();
    void applyDebugHooks();

    AppModel& model() const { return *m_model; }
    StatusItem* statusItem() const { return m_statusItem.get(); }
    PanelController* panelController() const { return m_panelController.get(); }
    UpdateController* updateController() const { return m_updateController.get(); }
    UpdateToastWindowController* updateToast() const { return m_updateToast.get(); }

private:
    void createStatusItem();
    void subscribeToUpdatePhase();
    void subscribeToTrayTitle();

    // In the order that lets each go before what it depends on.
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<UpdateController> m_updateController;
    std::unique_ptr<UpdateToastWindowController> m_updateToast;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<PanelController> m_panelController;
    std::unique_ptr<DebugHooks> m_debugHooks;
};
