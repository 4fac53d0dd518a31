// The CCD calibration plugin in the viewer's main window against the simulated camera on loopback:
// the dock exists (hidden) from start-up, connecting the camera through the connection dock makes
// it refresh in its order, and each of its controls, worked once, shows in the camera's state.
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
// Each wait polls until its condition holds or this many ms pass.
constexpr int kWaitMs = 10000; // upper bound for requests on loopback
constexpr char kDockName[] = "Calibration";
// In the dock test, 0x060F is the lowest DSP version listed as offering re-arm, so the re-arm box
// here is enabled.
constexpr uint16_t kReArmDsp = 0x060F;
} // namespace

class tcCcdCalibrationViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void ConnectingRefreshesAndEveryControlReachesTheCamera()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "CCD-SIM";
        lsConfig.Rows = 16;
        lsConfig.Cols = 16;
        lsConfig.DspVersion = kReArmDsp;
        tcViewerHarness lcHarness(lsConfig);
        // The camera's heartbeat period is set to 0 before the window opens.
        lcHarness.Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
        lcHarness.OpenWindow();
        QCOMPARE(lcHarness.Warnings(), QStringList());
        PravixWidget* lpDock = lcHarness.FindPlugin(QLatin1String(kDockName));
        // The dock has to exist before any connection, even while it is hidden.
        QVERIFY2(lpDock, "the dock is made hidden at start-up");
        QVERIFY(lpDock);
        // QCOMPARE on two const char* compares their text.
        QCOMPARE(lpDock->metaObject()->className(), "tcCalibrationDockWidget");
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));
        // The same order as the dock test's refresh, except that no hardware-info request is
        // awaited here.
        VX_AWAIT_REQUESTS(lcHarness, kWaitMs, SIM_REQUEST(kSimGetTargetTemp), SIM_REQUEST(kSimSetShutterParams),
                          SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetGpio),
                          SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetTrigger), SIM_REQUEST(kSimGetMirroring),
                          SIM_REQUEST(kSimGetGainConfig), SIM_REQUEST(kSimGetAutoTriggerReArm),
                          SIM_REQUEST(kSimSetTriggerMode), SIM_REQUEST(kSimGetTriggerMode));
        QCOMPARE(lcHarness.Warnings(), QStringList());
        const auto lfFind = [lpDock](const char* acName) { return lpDock->findChild<QWidget*>(QLatin1String(acName)); };
        const auto lfClick = [&](const char* acName) { qobject_cast<QAbstractButton*>(lfFind(acName))->click(); };

        qobject_cast<QDoubleSpinBox*>(lfFind("sbTempSetpoint"))->setValue(-18.3);
        lfClick("pbApplyTemp");
        qobject_cast<QComboBox*>(lfFind("GainCB"))->setCurrentIndex(2);
        qobject_cast<QSpinBox*>(lfFind("sbCCDOffset"))->setValue(777);
        lfClick("pbApplyOffset");
        qobject_cast<QGroupBox*>(lfFind("ShearingGB"))->setChecked(true);
        // Index 2 of pin 2's combo leaves mode 2 in Gpio.Modes[1], since the state counts pins
        // from zero.
        qobject_cast<QComboBox*>(lfFind("ComboPin_2"))->setCurrentIndex(2); // HIGH
        // Trigger pin 4 appears in the camera's state as TriggerPin 3.
        lfClick("TriggerPin_4");
        qobject_cast<QComboBox*>(lfFind("TriggerModeCB"))->setCurrentIndex(1);
        lfClick("mirrorVertPB");
        lfClick("TriggerReArmCB");
        qobject_cast<QSpinBox*>(lfFind("OpenTimeSB"))->setValue(25);
        lfClick("updatePinStatePB");

        // The wait ends once the open time of 25 ms has reached the camera. Every other check
        // reads the one snapshot taken after that.
        QTRY_VERIFY_WITH_TIMEOUT(lcHarness.Camera().State().Shutter.OpenMs == 25, kWaitMs);
        const tsSimState lsState = lcHarness.Camera().State();
        QCOMPARE(lsState.TargetTempTenths, -183);
        QCOMPARE(lsState.Gain.CurrentIndex, 2u);
        QCOMPARE(int(lsState.Offset), 777);
        QCOMPARE(lsState.Shearing[0], 1u);
        QCOMPARE(lsState.Gpio.Modes[1], 2u);
        QCOMPARE(lsState.TriggerPin, 3u);
        QCOMPARE(lsState.TriggerMode.Mode, 1u);
        QCOMPARE(lsState.MirrorVertical, 1u);
        QCOMPARE(lsState.AutoTriggerReArm, 1u);
        // Updating the pin state reads pin 2 back as high into its check box.
        QVERIFY(qobject_cast<QCheckBox*>(lfFind("pinState_CB_2"))->isChecked()); // pin 2 driven HIGH
        QCOMPARE(lcHarness.Warnings(), QStringList());
    }
};

// Loads the connection and calibration plugins and names their docks "Connection" and
// "Calibration".
VX_VIEWER_TEST_MAIN(tcCcdCalibrationViewerTest, {"connectdock", "ccdcorrect"}, {"Connection", "Calibration"})

#include "e2e_viewer_test.moc"
