#include "TestRun.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

bool isWarning(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg;
}

// Where messages go around the test functions, and QtTest's handler while it runs them.
QtMessageHandler plainOutput = nullptr;
QtMessageHandler testOutput = nullptr;
bool warnedOutsideTests = false;

// The tests stand the offscreen platform in for the window system. It says so when asked for what only a
// window system does (the program runs on X11, which does it); that says nothing about the program.
bool isOffscreenLimit(const QString& message)
{
    static const QRegularExpression limits(
        QStringLiteral("^(This plugin does not support .+|QObject::connect: No such signal "
                       "QPlatformNativeInterface::systemTrayWindowChanged\\(QScreen\\*\\))$"));
    return QGuiApplication::platformName() == QLatin1String("offscreen") && limits.match(message).hasMatch();
}

// Outside the test functions no test can expect a warning, so one fails the whole run; also one printed
// while the program ends, after the tests' result is known.
void outsideTests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && isOffscreenLimit(message))
        return;
    plainOutput(type, context, message);
    if (isWarning(type) && !warnedOutsideTests) {
        warnedOutsideTests = true;
        std::fputs("FAIL!  : a warning outside the test functions\n", stderr);
        std::atexit([] {
            std::fflush(nullptr);
            std::_Exit(EXIT_FAILURE);
        });
    }
}

// QtTest first lets through what a test expects, then fails the test on any other warning.
void duringTests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg) {
        if (isOffscreenLimit(message))
            return;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    testOutput(type, context, message);
}

// From the start of the program, before the application exists.
const bool installed = [] {
    plainOutput = qInstallMessageHandler(outsideTests);
    return true;
}();

} // namespace

namespace TestRun {

int exec(QObject* testObject, int argc, char** argv)
{
    Q_UNUSED(installed);
    // QtTest takes the messages over once it has set up its logging, and hands them back when done.
    QTest::qInit(testObject, argc, argv);
    testOutput = qInstallMessageHandler(duringTests);
    const int failures = QTest::qRun();
    qInstallMessageHandler(testOutput);
    QTest::qCleanup();
    return failures;
}

} // namespace TestRun
