// The CIS calibration plugin in the viewer's main window against a simulated CIS camera on
// loopback: connecting refreshes the dock in its order, and each of its own controls, worked once,
// shows in the camera's state.
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QtTest>

namespace
{
// This bounds each wait, both for the request sequence and for the camera's target temperature.
constexpr int kWaitMs = 10000; // upper bound for requests on loopback
// The object name that the dock unit test checks for the CIS dock.
constexpr char kDockName[] = "Calibration";
} // namespace

class tcCisCalibrationViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void ConnectingRefreshesAndEveryControlReachesTheCamera()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "Rook-SIM";
        lsConfig.Rows = 16;
        lsConfig.Cols = 16;
        tcViewerHarness lcHarness(lsConfig);
        lcHarness.Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = 0;
                // 215 tenths appears in the setpoint box as 21.5.
                arState.TargetTempTenths = 215;
                // Giving parameter 2 four zero bytes makes the camera answer it. The square-root
                // click then sets its first byte to 1.
                arState.Parameters[2] = {0, 0, 0, 0};
            });
        lcHarness.OpenWindow();
        PravixWidget* lpDock = lcHarness.FindPlugin(QLatin1String(kDockName));
        QVERIFY(lpDock);
        // Confirms that the plugin found by name is the CIS dock and not another plugin.
        QCOMPARE(lpDock->metaObject()->className(), "tcCISCalibrationDockWidget");
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));
        // The same sixteen requests in the same order as the dock unit test's refresh.
        VX_AWAIT_REQUESTS(lcHarness, kWaitMs, SIM_REQUEST(kSimGetTargetTemp), SIM_REQUEST(kSimSetShutterParams),
                          SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetGpio),
                          SIM_REQUEST(kSimSetGpio), SIM_REQUEST(kSimSetTrigger), SIM_REQUEST(kSimGetMirroring),
                          SIM_REQUEST(kSimSetTriggerMode), SIM_REQUEST(kSimGetTriggerMode),
                          SIM_REQUEST(kSimCisSelectChannel), SIM_REQUEST(kSimCisCalibrationState),
                          SIM_REQUEST(kSimGetParameter), SIM_REQUEST(kSimGetParameter),
                          SIM_REQUEST(kSimGetParameter), SIM_REQUEST(kSimGetParameter));
        const auto lfFind = [lpDock](const char* acName) { return lpDock->findChild<QWidget*>(QLatin1String(acName)); };
        const auto lfClick = [&](const char* acName) { qobject_cast<QAbstractButton*>(lfFind(acName))->click(); };
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(lfFind("sbTempSetpoint"))->value(), 21.5);

        qobject_cast<QComboBox*>(lfFind("ChannelConfigCB"))->setCurrentIndex(1);
        lfClick("pbDoCalibration");
        lfClick("enableSqrtCB");
        qobject_cast<QDoubleSpinBox*>(lfFind("sbTempSetpoint"))->setValue(12.3);
        lfClick("pbApplyTemp");
        // 12.3 goes to the camera as 123 tenths. The test waits for that value before taking a
        // single snapshot of the camera state for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT(lcHarness.Camera().State().TargetTempTenths == 123, kWaitMs);
        const tsSimState lsState = lcHarness.Camera().State();
        QCOMPARE(lsState.CisChannel, 1u);
        QCOMPARE(lsState.CisState, 1u);
        QCOMPARE(lsState.Parameters.at(2), (std::vector<uint8_t>{1, 0, 0, 0}));
        QCOMPARE(qobject_cast<QLabel*>(lfFind("mlCalibrationState"))->text(), QStringLiteral("Calibration Loaded"));
        lfClick("pbClearCalibration");
        QCOMPARE(qobject_cast<QLabel*>(lfFind("mlCalibrationState"))->text(), QStringLiteral("Calibration Cleared"));
        // The whole run, connection included, must raise no warning.
        QCOMPARE(lcHarness.Warnings(), QStringList());
    }
};

VX_VIEWER_TEST_MAIN(tcCisCalibrationViewerTest, {"connectdock", "ciscorrect"}, {"Connection", "CIS Calibration"})

#include "e2e_viewer_test.moc"
