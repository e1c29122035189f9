#pragma once

// Included first in every test (brantolle_add_test): the test mains run through TestRun::exec.
#include <QtTest/qtest.h>

class QObject;

namespace TestRun {

// Runs the tests of the object as QTest::qExec does, and fails on every warning a test did not expect: the
// test function during which it is printed fails (QTest::ignoreMessage still expects one), and a warning
// printed outside the test functions fails the run.
int exec(QObject* testObject, int argc, char** argv);

} // namespace TestRun

// QtTest's mains, as QtTest defines them, running through TestRun::exec.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return TestRun::exec(&tc, argc, argv);                                                               \
    }
