#include "App/AppDelegate.h"
#include "Platform/AppIdentifier.h"
#include "Platform/SingleInstance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The panel places itself on the screen, which Wayland does not let a client do: on a Wayland
    // session the program runs through XWayland unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brantolle"));
    QApplication::setDesktopFileName(appIdentifier);

    // A second start shows the running program's panel instead of adding a second status item.
    SingleInstance instance(QDBusConnection::sessionBus(), appIdentifier);
    switch (instance.claim()) {
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::unanswered:
        std::fprintf(
            stderr, "Brantolle is already running but did not answer: %s\n", qPrintable(instance.error()));
        return 1;
    case SingleInstance::Claim::first:
    case SingleInstance::Claim::noBus:
        break;
    }

    AppDelegate delegate;
    // Queued, so that a request arriving before launching has finished waits for it.
    QObject::connect(&instance, &SingleInstance::activationRequested, &delegate, &AppDelegate::openPanel,
        Qt::QueuedConnection);
    // Launching has finished once the event loop runs.
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return application.exec();
}
