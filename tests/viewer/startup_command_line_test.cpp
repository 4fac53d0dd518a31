// The viewer's command line: which arguments are its options, which values they consume, and the
// plugin root folder after "-p".
#include "CommandLine.h"

#include <QtTest>

#include <vector>

namespace
{
// One scan case: the arguments after the program name, and the plugin file and internal flag the
// scan is expected to yield.
struct tsScanCase
{
    const char* Name;
    std::vector<const char*> Args; // after the program name
    // Expected plugin file; "" means none, and it is compared after QString::fromLatin1.
    const char* PluginFile;
    // Whether the scan is expected to select the internal user.
    bool Internal;
};

// Each row checks one matching rule; in "log file consumes the next argument", "-pluginfile" is
// taken as the log file's value, so "/a.ini" is left as a stray and the plugin file stays empty.
const tsScanCase kScanCases[] = {
    {"nothing", {}, "", false},
    {"plugin file", {"-pluginfile", "/etc/pm.ini"}, "/etc/pm.ini", false},
    {"plugin file by its first 8 characters", {"-pluginf", "/a.ini"}, "/a.ini", false},
    {"plugin file, longer word", {"-pluginfiles", "/a.ini"}, "/a.ini", false},
    {"too short for the plugin file", {"-plugin", "/a.ini"}, "", false},
    {"plugin file as last argument", {"-pluginfile"}, "", false},
    {"the later plugin file wins", {"-pluginfile", "/a.ini", "-pluginfile", "/b.ini"}, "/b.ini", false},
    {"a value that looks like an option", {"-pluginfile", "-internal"}, "-internal", false},
    {"log file consumes the next argument", {"-logfile", "-pluginfile", "/a.ini"}, "", false},
    {"log file, then the plugin file", {"-logfile", "run.log", "-pluginfile", "/a.ini"}, "/a.ini", false},
    {"log file only as the exact word", {"-logfiles", "-pluginfile", "/a.ini"}, "/a.ini", false},
    {"log file as last argument", {"-pluginfile", "/a.ini", "-logfile"}, "/a.ini", false},
    {"internal", {"-internal"}, "", true},
    {"internal, longer word", {"-internaluser"}, "", true},
    {"internal, too short", {"-interna"}, "", false},
    {"Qt options and strays are skipped", {"-style", "fusion", "stray", "-p", "/plugins"}, "", false},
};
} // namespace

class tcStartupCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void ScanFindsTheViewersOptions()
    {
        // All cases run in one slot, so each failure message carries the case's name instead of a
        // data row's.
        for (const tsScanCase& lrCase : kScanCases)
        {
            std::vector<const char*> lcArgv{"PravixViewer"};
            // The table leaves out the program name, so it is put in as argv[0] ahead of the
            // case's arguments.
            lcArgv.insert(lcArgv.end(), lrCase.Args.begin(), lrCase.Args.end());
            // This copy is kept to prove that the scan leaves argv as it was.
            const std::vector<const char*> lcBefore = lcArgv;
            // An internal case must print this debug message; QTest fails the test if an ignored
            // message never arrives.
            if (lrCase.Internal) QTest::ignoreMessage(QtDebugMsg, "Internal user selected...");

            const tsViewerCommandLine lsLine =
                ScanViewerCommandLine(static_cast<int>(lcArgv.size()), lcArgv.data());

            QVERIFY2(lsLine.PluginFile == QString::fromLatin1(lrCase.PluginFile), lrCase.Name);
            QVERIFY2(lsLine.Internal == lrCase.Internal, lrCase.Name);
            // Qt gets the whole command line afterwards.
            QVERIFY2(lcArgv == lcBefore, lrCase.Name);
        }
    }

    // The folder is the value after the first argument that is exactly "-p"; a "-p" with no value
    // after it, or only a longer word like "-pp", gives a null folder.
    void PluginRootFolderFollowsTheFirstExactP_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QStringList{"PravixViewer"} << QString();
        QTest::newRow("folder") << QStringList{"PravixViewer", "-p", "/plugins"} << "/plugins";
        QTest::newRow("last argument") << QStringList{"PravixViewer", "-p"} << QString();
        QTest::newRow("first of two") << QStringList{"PravixViewer", "-p", "/a", "-p", "/b"} << "/a";
        QTest::newRow("not exact") << QStringList{"PravixViewer", "-pp", "/a"} << QString();
        QTest::newRow("after other options")
            << QStringList{"PravixViewer", "-pluginfile", "/pm.ini", "-p", "/a"} << "/a";
    }

    void PluginRootFolderFollowsTheFirstExactP()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QCOMPARE(PluginRootFolder(arguments), folder);
    }
};

// Runs without a GUI application, since only strings are examined.
QTEST_GUILESS_MAIN(tcStartupCommandLineTest)
#include "startup_command_line_test.moc"
