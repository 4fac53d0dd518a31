// QtTestRegistry.h - the Qt tests of one area share one program: each test file registers its entry
// point under its file name instead of defining main(), and the program's main
// (qttestprogram/QtTestProgramMain.cpp) runs the one test file named on its command line, so every
// file still runs in a process of its own. The build puts this header in front of every test source
// of such a program; it takes Qt Test's main macros over, so a test file keeps writing
// QTEST_MAIN(tcMyTest) as in any Qt Test program.
#pragma once

#include "QtTestEntry.h"

#include <QApplication>
#include <QtTest>

// Opens the definition of this file's entry point, in place of "int main(int argc, char** argv)":
//     VX_QT_TEST_ENTRY { QApplication lcApp(argc, argv); ... }
// The names carry a number of their own, since the build compiles several test files as one unit.
#define VX_QT_TEST_ENTRY VX_QT_TEST_ENTRY_NUMBERED(__COUNTER__)
#define VX_QT_TEST_ENTRY_NUMBERED(anNumber) VX_QT_TEST_ENTRY_NAMED(anNumber)
#define VX_QT_TEST_ENTRY_NAMED(anNumber)                                                                     \
    static int VxQtTestEntry##anNumber(int argc, char** argv);                                               \
    [[maybe_unused]] static const bool gbVxQtTestRegistered##anNumber =                                      \
        RegisterQtTest(__FILE__, &VxQtTestEntry##anNumber);                                                  \
    static int VxQtTestEntry##anNumber(int argc, char** argv)

// Qt Test's own main macros, with the same bodies, as registered entry points.
#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                               \
    VX_QT_TEST_ENTRY                                                                                         \
    {                                                                                                        \
        QTEST_MAIN_IMPL(TestObject)                                                                          \
    }

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                                       \
    VX_QT_TEST_ENTRY                                                                                         \
    {                                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        QCoreApplication app(argc, argv);                                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                                       \
    VX_QT_TEST_ENTRY                                                                                         \
    {                                                                                                        \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
