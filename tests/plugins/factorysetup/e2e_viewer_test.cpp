// The factory configuration dock in the viewer's main window against the simulated camera: the
// connection dock connects the camera, which fills the hardware rows and the network page; the
// configured admin code unlocks the service rows, and the edited serial number and P value reach
// the camera with every other field of its record as it was; Apply of a new IP address changes the
// camera's network record. A ".tim" opened on the timing page is compiled by the configured compiler
// (the stand-in) and shown, Send Data makes the camera's block the compiled file, Get Data reads the
// camera's block back; a substrate search against the camera whose dark level follows the DAC stops
// at the expected DAC, its frames coming through the CCD capture dock, and the camera's exposure is
// back as it was. The docks come from the loaded plugin modules, so the test reaches them only
// through their controls by object name.
#include "FactoryColumns.h"
#include "PravixWidget.h"
#include "SimCameraReads.h"
#include "SimDarkLevel.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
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
constexpr int kWaitMs = 5000;
// Pages of the stack.
constexpr int kHardwarePageIndex = 0;
constexpr int kTimingPageIndex = 1;
constexpr int kSubstratePageIndex = 2;
constexpr uint32_t kShortExposureBeforeMs = 250;
// The search: exposures of 1 s, three frames (DAC 2000, 2500, 3000: 2000, 1750 and 1500 counts).
constexpr int kSearchWaitMs = 20000;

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
    // A control of the dock; the hardware page's first, since the timing page has the same controls.
    template <typename tWidget> tWidget* Child(const char* acName)
    {
        auto* lpStack = mpHarness->FindIn<QStackedWidget>(kDockName, QStringLiteral("configStack"));
        QWidget* lpHardwarePage = lpStack ? lpStack->widget(kHardwarePageIndex) : nullptr;
        tWidget* lpWidget = lpHardwarePage ? lpHardwarePage->findChild<tWidget*>(QLatin1String(acName)) : nullptr;
        if (!lpWidget) lpWidget = mpHarness->FindIn<tWidget>(kDockName, QLatin1String(acName));
        if (!lpWidget) qFatal("no %s in the dock", acName);
        return lpWidget;
    }
    // A control of one page of the stack.
    template <typename tWidget> tWidget* OnPage(int anIndex, const char* acName)
    {
        tWidget* lpWidget = Child<QStackedWidget>("configStack")->widget(anIndex)->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no %s on page %d", acName, anIndex);
        return lpWidget;
    }
    QString TimingValue(const QString& acLabel)
    {
        QTableWidget* lpTable = OnPage<QTableWidget>(kTimingPageIndex, "ParamListTable");
        for (int lnRow = 0; lnRow < lpTable->rowCount(); ++lnRow)
            if (lpTable->item(lnRow, 0)->text() == acLabel) return lpTable->item(lnRow, kValueColumn)->text();
        return QStringLiteral("<no row %1>").arg(acLabel);
    }
    void ShowDock()
    {
        PravixWidget* lpDock = mpHarness->FindPlugin(kDockName);
        QVERIFY2(lpDock, "the plugin configuration offers the factory dock");
        auto* lpDockWindow = mpHarness->Window().findChild<QDockWidget*>(QLatin1String(kDockName) + QLatin1String("Dock"));
        QVERIFY(lpDockWindow);
        lpDockWindow->show();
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
                arState.DacDarkLevel = kDarkLevel;
            });
        mpHarness->Settings().setValue(QStringLiteral("Factory Config/AdminCode"), QLatin1String(kAdminCode));
        mpHarness->Settings().setValue(QStringLiteral("Factory Config/TimingCompiler"),
                                       QStringLiteral(VX_TIMING_COMPILER));
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
    }

    void cleanup() { mpHarness.reset(); }

    void TheOperatorEditsAndSendsTheCamerasRecords()
    {
        ShowDock();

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

    void TheOperatorCompilesSendsAndReadsATimingProgram()
    {
        ShowDock();
        QTemporaryDir lcDir;
        const QString lcSource = lcDir.filePath("PROG.tim");
        {
            QFile lcFile(lcSource);
            QVERIFY(lcFile.open(QIODevice::WriteOnly));
            lcFile.write("name=E2EPROG\nversion=7\nNumRows=16\nNumCols=32\nGainCtrl=171\nP=0.5\n");
        }
        Child<QAbstractButton>("rbTimingFile")->click();
        mpHarness->Prompt().AnswerOpenFile(lcSource);
        OnPage<QAbstractButton>(kTimingPageIndex, "FileLoadButton")->click();
        QCOMPARE(mpHarness->Prompt().Lines(tcScriptedPrompt::eInformation),
                 QStringList{"Compile OK|The timing file compiled without error"});
        QCOMPARE(TimingValue("Name"), QStringLiteral("E2EPROG"));
        QCOMPARE(TimingValue("Version"), QStringLiteral("7"));
        QCOMPARE(TimingValue("NumCols"), QStringLiteral("32"));
        QCOMPARE(TimingValue("GainCtrl"), QStringLiteral("ab"));
        QCOMPARE(TimingValue("P"), QStringLiteral("0.5"));

        QFile lcCompiled(lcDir.filePath("PROG.ctf"));
        QVERIFY(lcCompiled.open(QIODevice::ReadOnly));
        const QByteArray lcBlock = lcCompiled.readAll();
        QCOMPARE(lcBlock.size(), 4356);
        OnPage<QAbstractButton>(kTimingPageIndex, "SendDataButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(SimTiming(mpHarness->Camera()), lcBlock, kWaitMs);

        // The camera's block changes behind the page; Get Data shows it.
        QByteArray lcChanged = lcBlock;
        lcChanged[4320] = 'X';
        mpHarness->Camera().UpdateState([&](tsSimState& arState)
                                        { arState.TimingData.assign(lcChanged.constBegin(), lcChanged.constEnd()); });
        OnPage<QAbstractButton>(kTimingPageIndex, "GetDataButton")->click();
        QCOMPARE(TimingValue("Name"), QStringLiteral("X2EPROG"));
        QCOMPARE(mpHarness->Warnings(), QStringList());
    }

    void TheSubstrateSearchStopsAtTheGoal()
    {
        ShowDock();
        mpHarness->Prompt().AnswerText(QLatin1String(kAdminCode));
        Child<QAbstractButton>("pbAdmin")->click();
        Child<QAbstractButton>("rbSubstrate")->click();
        QCOMPARE(Child<QStackedWidget>("configStack")->currentIndex(), kSubstratePageIndex);
        OnPage<QSpinBox>(kSubstratePageIndex, "sbMinSetting")->setValue(2000);
        OnPage<QSpinBox>(kSubstratePageIndex, "sbStepSize")->setValue(500);
        OnPage<QSpinBox>(kSubstratePageIndex, "sbMaxSetting")->setValue(4095);
        OnPage<QSpinBox>(kSubstratePageIndex, "sbDarkCurrent")->setValue(1600);
        OnPage<QSpinBox>(kSubstratePageIndex, "sbExposeTime")->setValue(1);
        auto* lpStop = OnPage<QAbstractButton>(kSubstratePageIndex, "pbStop");
        // The exposure the operator had before the search (connecting set the capture dock's).
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.ExposureMs = kShortExposureBeforeMs; });
        OnPage<QAbstractButton>(kSubstratePageIndex, "pbStart")->click();
        QVERIFY(lpStop->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!lpStop->isEnabled(), kSearchWaitMs);
        QCOMPARE(mpHarness->Camera().State().DacValues[0], uint16_t(3000));
        QCOMPARE(OnPage<QLabel>(kSubstratePageIndex, "msgLabel")->text(), QStringLiteral("DAC = 3000, Ave = 1500"));
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().ExposureMs, kShortExposureBeforeMs, kWaitMs);
        QCOMPARE(mpHarness->Warnings(), QStringList());
    }
};

VX_VIEWER_TEST_MAIN(tcFactoryViewerTest, {"connectdock", "ccdcapture", "factorysetup"},
                    {"Connection", "Snapshot Control", "Factory Config"})

#include "e2e_viewer_test.moc"
