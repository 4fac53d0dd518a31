// ViewerProgram.h - the process set-up of a test program that runs the real viewer: a plugin folder
// holding the plugin modules the program names (linked from VX_PLUGIN_DIR, where the build puts
// them) and a plugin configuration that offers them, handed to the application with "-p" as the
// viewer's command line does; a loopback address of its own for the simulated camera and another
// one for the library's discovery, with a library configuration that keeps discovery on those two
// addresses; and the application identity that locates the settings. The tests themselves use
// tcViewerHarness (ViewerHarness.h).
#pragma once

#include "QtTestRegistry.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// The plugins a test program runs the viewer with.
struct tsViewerPlugins
{
    // Module names: "connectdock" for libconnectdock.so in VX_PLUGIN_DIR.
    QStringList Modules;
    // The plugin names the plugin configuration offers (its group DEFAULT), in order.
    QStringList Offered;
};

class tcViewerProgram
{
public:
    // Prepares everything that must exist before the application object and the camera library's
    // first use. Error() says what failed.
    tcViewerProgram(int anArgc, char** apArgv, const tsViewerPlugins& arPlugins);
    ~tcViewerProgram();
    tcViewerProgram(const tcViewerProgram&) = delete;
    tcViewerProgram& operator=(const tcViewerProgram&) = delete;

    // The program's set-up; only while a program object lives.
    static const tcViewerProgram& Current();

    bool IsReady() const { return mcError.isEmpty(); }
    const QString& Error() const { return mcError; }

    // The application's command line: the program's own with "-p <plugin folder>" added.
    int& AppArgc() { return mnAppArgc; }
    char** AppArgv() { return mcAppArgv.data(); }

    const QString& PluginFolder() const { return mcPluginFolder; }
    // Where the simulated camera is served and answers discovery, and the address the library's
    // discovery probes from. Both are loopback addresses no other running program uses.
    const QString& CameraAddress() const { return mcCameraAddress; }
    const QString& AdapterAddress() const { return mcAdapterAddress; }

    // Releases what the viewer's classes keep for the process (the callback bridge); after the
    // last test, while the application object still exists.
    static void EndOfTests();

private:
    bool PreparePluginFolder(const tsViewerPlugins& arPlugins);
    bool ChooseAddresses(const QByteArray& acProgram);
    bool WriteLibraryConfiguration();

    QTemporaryDir mcFolder;
    QString mcError;
    QString mcPluginFolder;
    QString mcCameraAddress;
    QString mcAdapterAddress;
    QByteArray mcPluginOption;
    QByteArray mcPluginFolderArg;
    std::vector<char*> mcAppArgv;
    int mnAppArgc = 0;
};

// The main function of a viewer test program: the set-up above, the application, then the Qt Test
// object tTest. The test functions get the program's own arguments (without "-p").
template <typename tTest> int RunViewerTest(int anArgc, char** apArgv, const tsViewerPlugins& arPlugins)
{
    tcViewerProgram lcProgram(anArgc, apArgv, arPlugins);
    if (!lcProgram.IsReady())
    {
        qCritical("viewer test set-up failed: %s", qPrintable(lcProgram.Error()));
        return 1;
    }
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication lcApp(lcProgram.AppArgc(), lcProgram.AppArgv());
    int lnResult = 0;
    {
        tTest lcTest;
        lnResult = QTest::qExec(&lcTest, anArgc, apArgv);
    }
    tcViewerProgram::EndOfTests();
    return lnResult;
}

// The entry point of a viewer test file (its main() in a program of its own), for example
// VX_VIEWER_TEST_MAIN(tcMyTest, {"connectdock"}, {"Connection"})
#define VX_VIEWER_TEST_MAIN(tTest, ...)                                                                      \
    VX_QT_TEST_ENTRY                                                                                         \
    {                                                                                                        \
        return RunViewerTest<tTest>(argc, argv, tsViewerPlugins{__VA_ARGS__});                               \
    }
