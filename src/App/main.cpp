#include "App/AppDelegate.h"
#include "Platform/AppIdentifier.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    // The panel places itself on the screen, which Wayland does not let a client do: on a Wayland
    // session the program runs through XWayland unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brantolle"));
    QApplication::setDesktopFileName(appIdentifier);

    AppDelegate delegate;
    // Launching has finished once the event loop runs.
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return application.exec();
}
