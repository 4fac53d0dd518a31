// TestPluginProgram.h - for viewer tests whose main window loads the test plugin from its build
// folder: the folder, the plugin configuration that offers the plugin, and the test's entry point,
// which puts the folder on the application's command line ("-p"), where the window looks for it.
#pragma once

#include "AppGlobal.h"
#include "QtTestRegistry.h"
#include "Startup.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QtTest>

#include <vector>

// The test plugin's name, as its library reports it.
inline constexpr char kTestPluginName[] = "Test Plugin";

// The test plugin's build folder, beside the test's in the build tree.
inline QString TestPluginFolder()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                           QStringLiteral("/../support/plugins/testplugin"));
}

// Before the first window: the application's identity, cleared settings (the log window then
// listens on an ephemeral port) and, at acPluginFile, a PluginManager.ini whose default group
// offers the test plugin (it lies beside the test, not in the plugin's build folder). Empty when
// all is ready, else what is missing.
inline QString PrepareTestPluginRun(const QString& acPluginFile)
{
    SetApplicationIdentity();
    const QString lcLibrary = TestPluginFolder() + QStringLiteral("/libvx_testplugin.so");
    if (!QFile::exists(lcLibrary)) return lcLibrary + QStringLiteral(" was not built");
    QFile lcFile(acPluginFile);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Text) ||
        lcFile.write(QByteArray("[DEFAULT]\nPLUGIN_1=") + kTestPluginName + "\n") <= 0)
        return QStringLiteral("cannot write ") + acPluginFile;
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    lpSettings->clear();
    lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
    return QString();
}

// The entry point (QtTestRegistry.h): the application gets "-p <test plugin folder>" added to its command
// line; the test framework gets the command line as it was.
#define VX_TEST_PLUGIN_MAIN(tcTestClass)                                                                     \
    VX_QT_TEST_ENTRY                                                                                         \
    {                                                                                                        \
        QByteArray lcOption("-p");                                                                           \
        QByteArray lcFolder = TestPluginFolder().toLocal8Bit();                                              \
        std::vector<char*> lcArgs(argv, argv + argc);                                                        \
        lcArgs.push_back(lcOption.data());                                                                   \
        lcArgs.push_back(lcFolder.data());                                                                   \
        int lnAppArgc = static_cast<int>(lcArgs.size());                                                     \
        lcArgs.push_back(nullptr);                                                                           \
        QApplication lcApp(lnAppArgc, lcArgs.data());                                                        \
        lcApp.setAttribute(Qt::AA_Use96Dpi, true);                                                           \
        tcTestClass lcTest;                                                                                  \
        return QTest::qExec(&lcTest, argc, argv);                                                            \
    }
