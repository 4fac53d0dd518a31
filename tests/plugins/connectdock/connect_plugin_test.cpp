// The built plugin as a host sees it: loaded by its interface identifier, and the one dock it
// creates. Discovery of the real camera library runs when the dock is created; the library's
// configuration names no adapter, so nothing is sent anywhere.
#include "FakeHost.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "QtTestRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace
{
constexpr int kWaitMs = 10000;
} // namespace

class tcConnectPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mnKey = mHost.LoadPlugin(PluginModulePath(QStringLiteral("connectdock")), &mcError);
        QVERIFY2(mnKey >= 0, qPrintable(mcError));
    }

    void CreatesOneDock()
    {
        PravixWidget* lpDock = mHost.CreatePluginWidget(mnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->parentWidget(), static_cast<QWidget*>(&mHost));
        QCOMPARE(lpDock->objectName(), QStringLiteral("Camera Connection"));
        QCOMPARE(lpDock->windowTitle(), QStringLiteral("Connection"));
        QCOMPARE(lpDock->size(), QSize(269, 203));
        QVERIFY(lpDock->findChild<QWidget*>(QStringLiteral("connectButton")));
        // Created scanning; the scan ends, and reports it through the host's status slot.
        QTRY_VERIFY_WITH_TIMEOUT(
            mHost.StatusTexts().contains(QStringLiteral("Finished scanning for Cameras...")), kWaitMs);
        QCOMPARE(mHost.StatusTexts().first(), QStringLiteral("Scanning for Cameras..."));
        QCOMPARE(mHost.LogLines().first(), QStringLiteral("Camera Connection:Scanning for Cameras..."));
        QVERIFY(!mHost.CreatePluginWidget(mnKey));
        delete lpDock;
        QVERIFY(mHost.GetPlugin(mnKey)->Widgets.isEmpty());
    }

private:
    tcFakeHost mHost;
    int mnKey = -1;
    QString mcError;
};

// The library reads its configuration once, on first use: it is set before anything runs.
VX_QT_TEST_ENTRY
{
    QTemporaryDir lcDir;
    const QString lcConfig = lcDir.filePath(QStringLiteral("config.dat"));
    QFile lcFile(lcConfig);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    lcFile.write("[DISCOVERY]\nADAPTERS = none\n");
    lcFile.close();
    setenv("CONFIGFILE_PATH", lcConfig.toLocal8Bit().constData(), 1);

    QApplication lcApp(argc, argv);
    tcConnectPluginTest lcTest;
    return QTest::qExec(&lcTest, argc, argv);
}

#include "connect_plugin_test.moc"
