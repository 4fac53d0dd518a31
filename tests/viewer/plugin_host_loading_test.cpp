// Finding and loading plugin libraries: the two folder layouts, PluginManager.ini missing or named
// on the command line, and libraries that are no camera plugin (not a plugin at all, a plugin of
// another interface version, a file that is no library).
#include "FakeHost.h"
#include "PluginFolders.h"
#include "PluginHost.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "RodEvePluginIface.h"
#include "ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace
{
// The test libraries are built in the build tree's tests/support/plugins/<folder>; this test runs
// from its tests/viewer.
QString BuiltLibrary(const QString& acFolder, const QString& acTarget)
{
    // cleanPath folds the "..": an executable in /b/tests/viewer with folder "testplugin" and
    // target "vx_testplugin" gives /b/tests/support/plugins/testplugin/libvx_testplugin.so.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../support/plugins/%1/lib%2.so").arg(acFolder, acTarget));
}

// Expected text when the configuration file is missing; %1 takes the full path that was looked
// for, and the same text is both the warning box and the qWarning.
const QString kMissingIniText = QStringLiteral(
    "Could not find the Plugin Manager config file.\n[%1]\nViewer application will not be very useful.");
// Second warning of the installed layout; %1 takes the plugins folder, not the file.
const QString kMissingInPluginsText =
    QStringLiteral("Could not find PluginManager.ini in the Plugins directory.\n[%1]\nViewer application "
                   "will not be very useful.");

// Builds the parts tcPluginHost needs (window, MDI area, menus, toolbar, settings, manager) and
// hands them over together, so each test gets a fresh host with its own settings file.
struct tsLoadRig
{
    // The settings file lies in the folder the test passes, usually a QTemporaryDir, so nothing is
    // left in the user's settings.
    explicit tsLoadRig(const QString& acFolder)
        : Settings(acFolder + QStringLiteral("/app.ini"), QSettings::IniFormat)
    {
        Mdi = new QMdiArea;
        Window.setCentralWidget(Mdi);
        PluginsMenu = Window.menuBar()->addMenu(QStringLiteral("&Plugins"));
        // "&New" is added to the Plugins menu as its first action, which is why an empty group
        // leaves exactly one action there.
        NewMenu = PluginsMenu->addMenu(QStringLiteral("&New"));
        ToolBar = Window.addToolBar(QStringLiteral("Main Toolbar"));
        // Manager and host are children of the window, and the window is declared after Settings,
        // so they are destroyed while Settings still exists.
        Manager = new tcPluginManager(&Window);
        Host = new tcPluginHost(
            tsPluginHostParts{&Window, Mdi, PluginsMenu, NewMenu, ToolBar, &Settings, Manager}, &Window);
    }

    // True if any log line of the fake window contains the text as a substring; an empty log gives
    // false.
    bool LogMentions(const QString& acText) const
    {
        for (const QString& lcLine : Window.LogLines())
            if (lcLine.contains(acText)) return true;
        return false;
    }

    QSettings Settings;
    tcFakeHost Window;
    QMdiArea* Mdi = nullptr;
    QMenu* PluginsMenu = nullptr;
    QMenu* NewMenu = nullptr;
    QToolBar* ToolBar = nullptr;
    tcPluginManager* Manager = nullptr;
    tcPluginHost* Host = nullptr;
    tcScriptedPrompt Prompt;
    // "title|text" of each warning box.
    QStringList WarningBoxes() const { return Prompt.Lines(tcScriptedPrompt::eWarning); }
};

// Truncate drops any older, longer content; the result is true only if the file opened and every
// byte was written, and nothing is written when opening fails.
bool WriteFileBytes(const QString& acPath, const QByteArray& acContent)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           lcFile.write(acContent) == acContent.size();
}
} // namespace

class tcPluginHostLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests and stops at once, naming the path, if a test library was not
    // built, so later failures are not misread as loader faults.
    void initTestCase()
    {
        // The application name is the warning boxes' title, hence the "Korvo Viewer|" prefix
        // expected below.
        QCoreApplication::setApplicationName(QStringLiteral("Korvo Viewer"));
        for (const QString& lcPath :
             {BuiltLibrary("testplugin", "vx_testplugin"), BuiltLibrary("notaplugin", "vx_notaplugin"),
              BuiltLibrary("wrongiid", "vx_testplugin_wrongiid")})
            QVERIFY2(QFile::exists(lcPath), qPrintable(lcPath + QStringLiteral(" was not built")));
    }

    // Inputs are the command-line root, the executable's folder and a named configuration file;
    // outputs are the development flag, the plugins folder and the configuration path.
    void FolderLayouts_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("pluginFile");
        QTest::addColumn<bool>("development");
        QTest::addColumn<QString>("pluginsFolder");
        QTest::addColumn<QString>("configuration");

        // No root and a plain folder name: the installed layout, with plugins below the
        // executable.
        QTest::newRow("installed beside the executable") << ""
                                                         << "/opt/pravix/viewer"
                                                         << "" << false << "/opt/pravix/viewer/plugins"
                                                         << "/opt/pravix/viewer/plugins/PluginManager.ini";
        // A root from the command line counts as development and is itself the plugins folder.
        QTest::newRow("root folder from the command line") << "/work/plugins"
                                                           << "/opt/pravix/viewer"
                                                           << "" << true << "/work/plugins"
                                                           << "/work/plugins/PluginManager.ini";
        // A folder named after a build configuration sends the search to the sibling "plugins"
        // folder.
        QTest::newRow("per-configuration build folder") << ""
                                                        << "/b/viewer/Debug"
                                                        << "" << true << "/b/viewer/plugins"
                                                        << "/b/viewer/plugins/PluginManager.ini";
        // "MyRelease" shows the match is on the end of the name and not on its exact case.
        QTest::newRow("name ending in release") << ""
                                                << "/b/viewer/MyRelease"
                                                << "" << true << "/b/viewer/plugins"
                                                << "/b/viewer/plugins/PluginManager.ini";
        // Other configuration names are treated like an installation, with plugins inside the
        // folder itself.
        QTest::newRow("other configuration names install")
            << ""
            << "/b/viewer/RelWithDebInfo"
            << "" << false << "/b/viewer/RelWithDebInfo/plugins"
            << "/b/viewer/RelWithDebInfo/plugins/PluginManager.ini";
        // A named file replaces only the configuration path; the plugins folder still comes from
        // the root.
        QTest::newRow("configuration file named") << "/work/plugins"
                                                  << "/opt/pravix/viewer"
                                                  << "/etc/pravix.ini" << true << "/work/plugins"
                                                  << "/etc/pravix.ini";
    }

    void FolderLayouts()
    {
        QFETCH(QString, root);
        QFETCH(QString, appDir);
        QFETCH(QString, pluginFile);
        QFETCH(bool, development);
        QFETCH(QString, pluginsFolder);
        QFETCH(QString, configuration);
        const tsPluginFolders lsFolders = ChoosePluginFolders(root, appDir, pluginFile);
        QCOMPARE(lsFolders.Development, development);
        QCOMPARE(lsFolders.PluginsFolder, pluginsFolder);
        QCOMPARE(lsFolders.ConfigurationPath, configuration);
    }

    void LoadsOnlyCameraPlugins()
    {
        QTemporaryDir lcDir;
        const QString lcRoot = lcDir.filePath(QStringLiteral("plugins"));
        // mkpath makes the root and its sub-folder in one call.
        QVERIFY(QDir().mkpath(lcRoot + QStringLiteral("/testplugin")));
        QVERIFY(
            WriteFileBytes(lcRoot + QStringLiteral("/PluginManager.ini"), "[DEFAULT]\nPLUGIN_1=Test Plugin\n"));
        // In the development layout the libraries lie in the root folder and in its sub-folders.
        const QString lcGood = lcRoot + QStringLiteral("/testplugin/libvx_testplugin.so");
        // Symbolic links let the test use the built libraries without copying them; the record
        // keeps the link's path.
        QVERIFY(QFile::link(BuiltLibrary("testplugin", "vx_testplugin"), lcGood));
        QVERIFY(QFile::link(BuiltLibrary("notaplugin", "vx_notaplugin"),
                            lcRoot + QStringLiteral("/libnotaplugin.so")));
        QVERIFY(QFile::link(BuiltLibrary("wrongiid", "vx_testplugin_wrongiid"),
                            lcRoot + QStringLiteral("/libwrongiid.so")));
        // A ".so" file that is no library is tried and refused; readme.txt has another suffix and
        // is never reported.
        QVERIFY(WriteFileBytes(lcRoot + QStringLiteral("/bogus.so"), "not a library\n"));
        QVERIFY(WriteFileBytes(lcRoot + QStringLiteral("/readme.txt"), "nothing to load\n"));

        tsLoadRig lsRig(lcDir.path());
        // The spy must exist before setupPlugins to see the first splash message.
        QSignalSpy lcSplash(&lsRig.Window, SIGNAL(splashMessage(QString, int, QColor)));
        // Passing the root selects the development layout, where sub-folders are searched too.
        lsRig.Host->setupPlugins(lcRoot);

        QCOMPARE(lsRig.Host->PluginsFolder(), lcRoot);
        QVERIFY(lsRig.WarningBoxes().isEmpty());
        const QList<tsPluginRecord*> lcRecords = lsRig.Manager->GetPlugins();
        // Only the camera plugin becomes a record; the three refused files leave none.
        QCOMPARE(lcRecords.size(), 1);
        QCOMPARE(lcRecords.first()->Path, lcGood);
        QCOMPARE(lcRecords.first()->Status, QStringLiteral("Plugin Loaded"));
        QVERIFY(lcRecords.first()->Interface);
        QCOMPARE(lcRecords.first()->Interface->Name(), QStringLiteral("Test Plugin"));
        // The lookup by name returns the same record object, not a copy.
        QCOMPARE(lsRig.Manager->FindPlugin("Test Plugin"), lcRecords.first());

        // Each refused library is reported in the log window; the one of the older interface
        // version although its object answers the cast.
        QCOMPARE(lsRig.Window.LogLines().size(), 4);       // and the status text of the group
        QVERIFY(lsRig.LogMentions("libvx_notaplugin.so")); // the loader names the link's target
        QVERIFY(lsRig.LogMentions("bogus.so"));
        QVERIFY(lsRig.LogMentions("libwrongiid.so"));
        // The interface id the refused library declares appears in its log line.
        QVERIFY(lsRig.LogMentions("com.varnholt.VXCamera.RodEvePluginIface/0.1"));

        // Splash texts: the start and the file name of every library that loaded.
        QCOMPARE(lcSplash.count(), 2);
        QCOMPARE(lcSplash.at(0).at(0).toString(), QStringLiteral("Loading plugins..."));
        // The second message carries the loaded library's file name, shown right-aligned.
        QCOMPARE(lcSplash.at(1).at(0).toString(), QStringLiteral("libvx_testplugin.so"));
        QCOMPARE(lcSplash.at(1).at(1).toInt(), int(Qt::AlignRight));

        // The loaded plugin is offered by the group.
        QCOMPARE(lsRig.PluginsMenu->actions().last()->text(), QStringLiteral("Test Plugin"));
        // The group's single plugin gives exactly one toolbar action, the one that makes its
        // widget.
        QCOMPARE(lsRig.ToolBar->actions().size(), 1);
        QCOMPARE(lsRig.ToolBar->actions().first()->text(), QStringLiteral("New Test Widget"));
        lsRig.ToolBar->actions().first()->trigger();
        QCOMPARE(lcRecords.first()->Widgets.size(), 1);
        // Widgets are numbered from 0, so the first one triggered is "Test Widget 0".
        QCOMPARE(lcRecords.first()->Widgets.first()->objectName(), QStringLiteral("Test Widget 0"));
    }

    void MissingConfigurationInTheDevelopmentLayout()
    {
        QTemporaryDir lcDir;
        const QString lcRoot = lcDir.filePath(QStringLiteral("plugins"));
        QVERIFY(QDir().mkpath(lcRoot));
        QVERIFY(QFile::link(BuiltLibrary("testplugin", "vx_testplugin"),
                            lcRoot + QStringLiteral("/libvx_testplugin.so")));

        tsLoadRig lsRig(lcDir.path());
        // A saved open-widget entry ("<." stands for a blank); with no group listing the plugin,
        // no widget is made for it.
        lsRig.Settings.setValue("Startup/loaded", QStringList{"Test<.Plugin<.0"});
        const QString lcText = kMissingIniText.arg(lcRoot + QStringLiteral("/PluginManager.ini"));
        // The warning must be emitted exactly as given; otherwise the test fails.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(lcText));
        lsRig.Host->setupPlugins(lcRoot);

        QCOMPARE(lsRig.WarningBoxes(), QStringList{QStringLiteral("Korvo Viewer|") + lcText});
        // The viewer goes on: the plugin is loaded, but the empty configuration offers nothing.
        QCOMPARE(lsRig.Manager->GetPlugins().size(), 1);
        // Without a configuration the host falls back to the DEFAULT group.
        QCOMPARE(lsRig.Host->CurrentGroup(), QStringLiteral("DEFAULT"));
        QCOMPARE(lsRig.PluginsMenu->actions().size(), 1); // "&New" alone
        QVERIFY(lsRig.ToolBar->actions().isEmpty());
        QVERIFY(lsRig.Manager->GetAllWidgets().isEmpty());
        // The host reports the missing file but does not create it.
        QVERIFY(!QFile::exists(lcRoot + QStringLiteral("/PluginManager.ini")));
    }

    void MissingConfigurationInTheInstalledLayout()
    {
        const QString lcPluginsFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
        // The test needs the folder beside the executable to be absent, so it skips instead of
        // failing.
        if (QDir(lcPluginsFolder).exists()) QSKIP("a plugins folder lies beside the test executable");
        QTemporaryDir lcDir;
        tsLoadRig lsRig(lcDir.path());
        // Two warnings in this order: first the file path, then the plugins folder.
        const QString lcFirst = kMissingIniText.arg(lcPluginsFolder + QStringLiteral("/PluginManager.ini"));
        const QString lcSecond = kMissingInPluginsText.arg(lcPluginsFolder);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(lcFirst));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(lcSecond));
        // An empty root selects the installed layout below the executable.
        lsRig.Host->setupPlugins(QString());

        QCOMPARE(lsRig.WarningBoxes(), (QStringList{QStringLiteral("Korvo Viewer|") + lcFirst,
                                                  QStringLiteral("Korvo Viewer|") + lcSecond}));
        QVERIFY(lsRig.Manager->GetPlugins().isEmpty());
    }

    void DefaultConfigurationLiesBesideThePlugins()
    {
        // The build tree's plugins folder, beside the viewer executable.
        const QString lcPath = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/../../viewer/plugins/PluginManager.ini"));
        QVERIFY2(QFile::exists(lcPath), qPrintable(lcPath));
        QSettings lcConfiguration(lcPath, QSettings::IniFormat);
        // NoError means the file was found and parsed as INI.
        QCOMPARE(lcConfiguration.status(), QSettings::NoError);
        QVERIFY(lcConfiguration.childKeys().isEmpty()); // the comments are no keys
        const QStringList lcGroups = lcConfiguration.childGroups();
        QVERIFY(lcGroups.contains(QStringLiteral("DEFAULT")));
        // Every group offers the connection plugin first, so a camera can be connected whatever
        // model was connected last.
        for (const QString& lcGroup : lcGroups)
        {
            lcConfiguration.beginGroup(lcGroup);
            const QStringList lcKeys = lcConfiguration.childKeys();
            QVERIFY2(!lcKeys.isEmpty(), qPrintable(lcGroup));
            QCOMPARE(lcConfiguration.value(lcKeys.first()).toString(), QStringLiteral("Connection"));
            lcConfiguration.endGroup();
        }
    }

    // A configuration named through the window's "pluginfile" property replaces the one in the
    // root folder.
    void ConfigurationNamedOnTheCommandLine()
    {
        QTemporaryDir lcDir;
        const QString lcRoot = lcDir.filePath(QStringLiteral("plugins"));
        QVERIFY(QDir().mkpath(lcRoot));
        QVERIFY(QFile::link(BuiltLibrary("testplugin", "vx_testplugin"),
                            lcRoot + QStringLiteral("/libvx_testplugin.so")));
        const QString lcIni = lcDir.filePath(QStringLiteral("elsewhere.ini"));
        // Only the CMV* group offers the plugin; DEFAULT holds just a separator.
        QVERIFY(WriteFileBytes(lcIni, "[CMV*]\nPLUGIN_1=Test Plugin\n[DEFAULT]\nPLUGIN_1=SEPARATOR\n"));

        tsLoadRig lsRig(lcDir.path());
        // The last model "CMV300" matches the wildcard group "CMV*", so that group is chosen
        // instead of DEFAULT.
        lsRig.Settings.setValue("last_connected_model", "CMV300");
        // The property must be set before setupPlugins, which reads it.
        lsRig.Window.setProperty("pluginfile", lcIni);
        lsRig.Host->setupPlugins(lcRoot);

        QVERIFY(lsRig.WarningBoxes().isEmpty());
        QCOMPARE(lsRig.Host->Configuration()->fileName(), lcIni);
        QCOMPARE(lsRig.Host->CurrentGroup(), QStringLiteral("CMV*"));
        QCOMPARE(lsRig.PluginsMenu->actions().last()->text(), QStringLiteral("Test Plugin"));
    }
};

// QTEST_MAIN supplies main and the application; the .moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(tcPluginHostLoadingTest)
#include "plugin_host_loading_test.moc"
