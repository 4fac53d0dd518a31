// The factory configuration dock in the viewer's main window against the simulated camera: the
// connection dock connects the camera, which fills the hardware rows and the network page; the
// configured admin code unlocks the service rows, and the edited serial number and P value reach
// the camera with every other field of its record as it was; Apply of a new IP address changes the
// camera's network record. The dock comes from the loaded plugin module, so the test reaches it only
// through its controls by object name.
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QLineEdit>
#include <QTableWidget>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

namespace
{
constexpr uint16_t kSimRows = 16;
constexpr uint16_t kSimCols = 32;
constexpr char kDockName[] = "Factory Config";
constexpr char kAdminCode[] = "e2e-Service";
// Rows of the hardware page.
constexpr int kModelRow = 0;
constexpr int kSerialRow = 1;
constexpr int kTotalRowsRow = 3;
constexpr int kPRow = 13;
constexpr int kValueColumn = 1;
constexpr int kWaitMs = 5000;

TVXCameraHardware SimHardware(const tcSimCamera& arCamera)
{
    TVXCameraHardware lsRecord;
    std::memcpy(&lsRecord, arCamera.State().Hardware.data(), sizeof lsRecord);
    return lsRecord;
}

tsNetworkConfig SimNetwork(const tcSimCamera& arCamera)
{
    tsNetworkConfig lsConfig;
    std::memcpy(&lsConfig, arCamera.State().Network.data(), sizeof lsConfig);
    return lsConfig;
}
} // namespace

class tcFactoryViewerTest : public QObject
{
    Q_OBJECT

private:
    template <typename tWidget> tWidget* Child(const char* acName)
    {
        tWidget* lpWidget = mpHarness->FindIn<tWidget>(kDockName, QLatin1String(acName));
        if (!lpWidget) qFatal("no %s in the dock", acName);
        return lpWidget;
    }

    std::unique_ptr<tcViewerHarness> mpHarness;

private slots:
    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "CCD-SIM";
        lsConfig.SerialNumber = 1234;
        lsConfig.Rows = kSimRows;
        lsConfig.Cols = kSimCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = 0;
                arState.Pid = {1.5f, 0.25f, -2.0f};
            });
        mpHarness->Settings().setValue(QStringLiteral("Factory Config/AdminCode"), QLatin1String(kAdminCode));
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
    }

    void cleanup() { mpHarness.reset(); }

    void TheOperatorEditsAndSendsTheCamerasRecords()
    {
        PravixWidget* lpDock = mpHarness->FindPlugin(kDockName);
        QVERIFY2(lpDock, "the plugin configuration offers the factory dock");
        auto* lpDockWindow = qobject_cast<QDockWidget*>(lpDock->parentWidget());
        QVERIFY(lpDockWindow);
        lpDockWindow->show();

        // Connecting read the camera's record and PID values and its network record.
        QTableWidget* lpTable = Child<QTableWidget>("ParamListTable");
        QTRY_COMPARE_WITH_TIMEOUT(lpTable->item(kModelRow, kValueColumn)->text(), QString("CCD-SIM"), kWaitMs);
        QCOMPARE(lpTable->item(kSerialRow, kValueColumn)->text(), QString("1234"));
        QCOMPARE(lpTable->item(kTotalRowsRow, kValueColumn)->text(), QString::number(kSimRows));
        QCOMPARE(lpTable->item(kPRow, kValueColumn)->text(), QString("1.5"));
        QVERIFY(Child<QWidget>("NetworkSettingsWidget")->isEnabled());
        const tsNetworkConfig lsNetwork = SimNetwork(mpHarness->Camera());
        const uint32_t lnAddress = qFromBigEndian(lsNetwork.ipAddress);
        QCOMPARE(Child<QLineEdit>("mpIpAddr")->text(), QStringLiteral("%1.%2.%3.%4")
                                                          .arg(lnAddress >> 24)
                                                          .arg((lnAddress >> 16) & 0xFF)
                                                          .arg((lnAddress >> 8) & 0xFF)
                                                          .arg(lnAddress & 0xFF));

        // Service mode with the configured code; the serial number and P edited and sent.
        QVERIFY(!(lpTable->item(kSerialRow, kValueColumn)->flags() & Qt::ItemIsEditable));
        mpHarness->Prompt().AnswerText(QLatin1String(kAdminCode));
        Child<QAbstractButton>("pbAdmin")->click();
        QCOMPARE(Child<QAbstractButton>("pbAdmin")->text(), QString("Admin Off"));
        QVERIFY(lpTable->item(kSerialRow, kValueColumn)->flags() & Qt::ItemIsEditable);
        const TVXCameraHardware lsBefore = SimHardware(mpHarness->Camera());
        lpTable->item(kSerialRow, kValueColumn)->setData(Qt::EditRole, QStringLiteral("4321"));
        lpTable->item(kPRow, kValueColumn)->setData(Qt::EditRole, QStringLiteral("2.5"));
        Child<QAbstractButton>("SendDataButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().Pid.P, 2.5f, kWaitMs);
        TVXCameraHardware lsExpected = lsBefore;
        lsExpected.SerialNumber = 4321;
        const TVXCameraHardware lsAfter = SimHardware(mpHarness->Camera());
        QVERIFY(std::memcmp(&lsAfter, &lsExpected, sizeof lsAfter) == 0);
        QCOMPARE(mpHarness->Camera().State().Pid.I, 0.25f);
        QCOMPARE(mpHarness->Camera().State().Pid.D, -2.0f);

        // A new IP address through the network page.
        Child<QAbstractButton>("rbNetwork")->click();
        Child<QLineEdit>("mpIpAddr")->setText(QStringLiteral("10.20.30.40"));
        Child<QAbstractButton>("mpApply")->click();
        QTRY_COMPARE_WITH_TIMEOUT(qFromBigEndian(SimNetwork(mpHarness->Camera()).ipAddress), 0x0A141E28u, kWaitMs);
        const tsNetworkConfig lsSent = SimNetwork(mpHarness->Camera());
        QCOMPARE(lsSent.netmask, lsNetwork.netmask);
        QVERIFY(std::memcmp(lsSent.mac, lsNetwork.mac, sizeof lsSent.mac) == 0);
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eInformation), 1);
        QCOMPARE(mpHarness->Warnings(), QStringList());
    }
};

VX_VIEWER_TEST_MAIN(tcFactoryViewerTest, {"connectdock", "factorysetup"}, {"Connection", "Factory Config"})

#include "e2e_viewer_test.moc"
