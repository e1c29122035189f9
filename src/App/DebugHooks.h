#pragma once

#include "Core/Navigation/PanelRoute.h"
#include "Core/State/AppModel.h"
#include "Core/State/BannerState.h"

#include <QImage>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class PanelController;

// The presentation mode driven by "VORNHELM_" environment variables: open the panel at launch on a
// section, switch the floating-cards look, open a detail page and raise a demonstration banner once data
// has loaded, and write a PNG picture of the panel and quit. The environment is read anew by every step.
class DebugHooks : public QObject {
    Q_OBJECT

public:
    // Runs the step after the delay on the main thread, unless the context is gone by then.
    using Scheduler
        = std::function<void(std::chrono::milliseconds delay, QObject* context, std::function<void()>)>;

    // Tries of the after-load step while no load has succeeded, and their spacing.
    static constexpr int afterLoadRetries = 41;
    static constexpr std::chrono::milliseconds afterLoadRetryDelay {300};
    static constexpr std::chrono::milliseconds snapshotDelay {700};

    DebugHooks(AppModel& model, PanelController& panel, std::function<void()> quit,
        Scheduler schedule = singleShot, QObject* parent = nullptr);

    // Any of the variables that open the panel at launch is present (values are not read).
    static bool isPresentationRequested(const QProcessEnvironment& environment);
    // "VORNHELM_SECTION" naming a section exactly.
    static std::optional<AppModel::Section> requestedSection(const QProcessEnvironment& environment);
    // A present variable asks for the floating-cards look on exactly when its value is "1".
    static std::optional<bool> floatingRequest(const QProcessEnvironment& environment, const QString& name);
    // A route text: "kind:identifier" for a match, team or stadium page (empty pieces dropped), or
    // "settings" followed by anything; none for everything else.
    static std::optional<PanelRoute> route(const QString& text);
    static BannerState demoBanner();

    // The launch hooks; the after-load step follows when a detail or a snapshot is asked for.
    void apply();
    void openDetail(const QString& text);

    // The panel's whole look, glass and views, without the window's shadow margin.
    static QImage snapshotImage(PanelController& panel);
    // Writes the snapshot and logs where; a failure is logged as such. True when the file was written.
    static bool writeSnapshot(PanelController& panel, const QString& path);

    static void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> step);

private:
    void afterLoad(
        int attempt, const std::optional<QString>& detail, const std::optional<QString>& snapshotPath);
    void snapshot(const QString& path);
    void applyFloating(const QString& name);

    AppModel& m_model;
    PanelController& m_panel;
    std::function<void()> m_quit;
    Scheduler m_schedule;
};
