// The library's debug daemon beside the real viewer, offscreen: a camera connected through the
// connection dock, then, as an operator with any TCP client, its logger aimed at the log window's
// datagram port and raised to level 4 - the camera's lines show in the log window - and turned off.
#include "LogWidget.h"
#include "FormScreenshot.h"
#include "NamedSimCamera.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"
#include "vxdbgd.h"

#include <QHostAddress>
#include <QListWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstdlib>

namespace
{
constexpr int kDaemonWaitMs = 10000;
constexpr int kQuietMs = 300;
constexpr char kEntered[] = "tcVXCamera::GetExposure Entered";

// Sends one daemon command as a TCP client does; the answer, read until the daemon closes.
QByteArray Command(const QByteArray& acCommand)
{
    QTcpSocket lcClient;
    lcClient.connectToHost(QHostAddress::LocalHost, DbgdPointer()->GetPort());
    if (!lcClient.waitForConnected(kDaemonWaitMs)) return "not connected";
    lcClient.write(acCommand);
    lcClient.waitForBytesWritten(kDaemonWaitMs);
    QByteArray lcAnswer;
    while (lcClient.state() == QAbstractSocket::ConnectedState && lcClient.waitForReadyRead(kDaemonWaitMs))
        lcAnswer += lcClient.readAll();
    return lcAnswer + lcClient.readAll();
}
} // namespace

class tcDbgdViewerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcViewerHarness> mpHarness;
    QTemporaryDir mcLogFolder;
    QUdpSocket mcAnnouncements; // the daemon announces here, on loopback

    QString LogText() const
    {
        QStringList lcLines;
        auto* lpList = mpHarness->Window().LogWindow()->findChild<QListWidget*>(QStringLiteral("listWidget"));
        for (int i = 0; lpList && i < lpList->count(); ++i)
            lcLines.append(lpList->item(i)->text());
        return lcLines.join('\n');
    }

private slots:
    void initTestCase()
    {
        // The daemon as VXCAMERA_DBGD would start it, kept on loopback and on a free port.
        QVERIFY(mcAnnouncements.bind(QHostAddress(QHostAddress::LocalHost), 0));
        setenv("DBGD_PORTNUM", "0", 1);
        setenv("DBGD_LISTEN_ADDR", "127.0.0.1", 1);
        setenv("DBGD_ANNOUCE_GROUP",
               qPrintable(QStringLiteral("127.0.0.1:%1").arg(mcAnnouncements.localPort())), 1);
        setenv("DBGD_LOG_DIR", qPrintable(mcLogFolder.path()), 1);
        QVERIFY(DbgdPointer() != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(DbgdPointer()->GetPort() != 0, kDaemonWaitMs);
    }

    void init()
    {
        mpHarness = std::make_unique<tcViewerHarness>(NamedSimCamera("DBGD-E2E", 4711, 16, 24));
        // The log window listens when its port is set: a free one on loopback.
        QUdpSocket lcProbe;
        QVERIFY(lcProbe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        mpHarness->Settings().setValue(QStringLiteral("Log Window/LogPort"), lcProbe.localPort());
        mpHarness->Settings().setValue(QStringLiteral("Log Window/LogAddress"), QStringLiteral("127.0.0.1"));
        lcProbe.close();
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
    }

    void cleanup() { mpHarness.reset(); }

    void CameraLinesReachTheLogWindowAndStop()
    {
        const int lnHandle = mpHarness->Window().GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        const QByteArray lcLogger = "VXCAM" + QByteArray::number(lnHandle + 1);
        auto* lpListener = mpHarness->Window().LogWindow()->findChild<QUdpSocket*>();
        QVERIFY2(lpListener, "the log window listens for datagrams");
        const QByteArray lcPort = QByteArray::number(lpListener->localPort());

        QCOMPARE(Command("LOG:URI " + lcLogger + " udp://127.0.0.1:" + lcPort + ":bin"), QByteArray());
        QCOMPARE(Command("LOG:SET " + lcLogger + " 4 ."), QByteArray());
        int lnExposure = 0;
        QCOMPARE(VXGetExposureTime(lnHandle, &lnExposure), int(VXRC_OK));
        QTRY_VERIFY_WITH_TIMEOUT(LogText().contains(QLatin1String(kEntered)), kDaemonWaitMs);
        mpHarness->Window().LogWindow()->show();
        SaveReviewScreenshot(*mpHarness->Window().LogWindow(), QStringLiteral("dbgd-log-window"));

        QCOMPARE(Command("LOG:SET " + lcLogger + " 0"), QByteArray());
        const int lnShown = LogText().count(QLatin1String(kEntered));
        QCOMPARE(VXGetExposureTime(lnHandle, &lnExposure), int(VXRC_OK));
        QTest::qWait(kQuietMs);
        QCOMPARE(LogText().count(QLatin1String(kEntered)), lnShown);
        QCOMPARE(Command("LOG:GET " + lcLogger), lcLogger + " = 0 [NULL Log Device]\n");
    }
};

VX_VIEWER_TEST_MAIN(tcDbgdViewerTest, {"connectdock"}, {"Connection"})

#include "dbgd_viewer_e2e_test.moc"
