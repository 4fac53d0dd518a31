// The CIS calibration dock against the simulated camera: the module's dock, the refresh and its
// order, the calibration state, the channel, the processing parameters as the camera takes them,
// a refresh that writes nothing back, the language change, and the stored set-point.
#include "CISCalibrationDockWidget.h"
#include "CalibrationRig.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstring>

namespace
{
using tcRig = tcCalibrationRig<tcCISCalibrationDockWidget>;
// The simulated camera that every rig with a camera is built on; rigs without one are built from
// std::nullopt instead.
const tsRigCamera kCisCamera{"Rook-SIM", 0x0103};
// Kept as raw bits so that Words packs it into a parameter's bytes like any other word: 0x3F800000
// becomes 00 00 80 3F.
constexpr uint32_t kFloatOne = 0x3F800000; // 1.0f

// Packs each 32-bit word least significant byte first, four bytes per word, which is the byte form
// the simulator keeps parameters in. For example, Words({0, 10}) gives 0 0 0 0 10 0 0 0.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> acWords)
{
    std::vector<uint8_t> lcBytes;
    for (uint32_t lnWord : acWords)
        for (int i = 0; i < 4; ++i) lcBytes.push_back(uint8_t(lnWord >> (8 * i)));
    return lcBytes;
}
} // namespace

class tcCisDockTest : public QObject
{
    Q_OBJECT

private slots:
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        // A negative key means the load failed, and lcError then holds the reason that QVERIFY2
        // prints.
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("ciscorrect")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        // The viewer test looks the dock up by this object name, so both tests depend on it.
        QCOMPARE(lpDock->objectName(), QStringLiteral("Calibration"));
        QCOMPARE(lpDock->windowTitle(), QStringLiteral("CIS Calibration"));
    }

    void TheRefreshInItsOrder()
    {
        tcRig lcRig(kCisCamera);
        lcRig.Sync();
        // Sync and Forget come before Load, so the recorded ids should begin with the refresh
        // itself.
        lcRig.Forget();
        lcRig.Load();
        // Temperature, shutter, GPIO, trigger and mirroring come first, then the channel, the
        // calibration state and four parameter reads. The viewer test awaits the same order over
        // loopback.
        const std::vector<uint32_t> lcExpected{
            kSimGetTargetTemp,  kSimSetShutterParams,   kSimSetGpio,      kSimSetGpio,      kSimSetGpio,
            kSimSetGpio,        kSimSetTrigger,         kSimGetMirroring, kSimSetTriggerMode, kSimGetTriggerMode,
            kSimCisSelectChannel, kSimCisCalibrationState, kSimGetParameter, kSimGetParameter, kSimGetParameter,
            kSimGetParameter};
        QVERIFY(lcRig.SentIds() == lcExpected);
        QVERIFY(lcRig.Log().contains("VXGetParameter 1 : 1")); // the simulator knows no parameter yet
    }

    // State 1 shows Loaded and 2 shows Cleared. Any other value, 7 here and 0 at power-up in
    // CalibrationActions, shows Unknown.
    void CalibrationState_data()
    {
        QTest::addColumn<int>("State");
        QTest::addColumn<QString>("Label");
        QTest::newRow("2") << 2 << "Calibration Cleared";
        QTest::newRow("1") << 1 << "Calibration Loaded";
        QTest::newRow("7") << 7 << "Calibration Unknown";
    }
    void CalibrationState()
    {
        QFETCH(int, State);
        QFETCH(QString, Label);
        tcRig lcRig(kCisCamera);
        // The state is changed before Load, so the refresh reads the new value.
        lcRig.Change([&](tsSimState& arState) { arState.CisState = uint32_t(State); });
        lcRig.Load();
        QCOMPARE(lcRig.Find<QLabel>("mlCalibrationState")->text(), Label);
        QVERIFY(lcRig.Log().contains(QStringLiteral("VXCISCalibrationState() : State - %1, rv = 0").arg(State)));
    }

    void CalibrationActions()
    {
        tcRig lcRig(kCisCamera);
        // The log is emptied after the refresh, so it holds only what the clicks below send.
        lcRig.LoadAndForget();
        QLabel* lpLabel = lcRig.Find<QLabel>("mlCalibrationState");
        QCOMPARE(lpLabel->text(), QStringLiteral("Calibration Unknown")); // 0 at power-up
        lcRig.Click("pbDoCalibration");
        // Each action is followed by a state read, and that read is what updates the label.
        QCOMPARE(lcRig.Log(), QStringList({"VXCISCalibrate() : 0", "VXCISCalibrationState() : State - 1, rv = 0"}));
        QCOMPARE(lpLabel->text(), QStringLiteral("Calibration Loaded"));
        lcRig.Click("pbClearCalibration");
        QCOMPARE(lpLabel->text(), QStringLiteral("Calibration Cleared"));
        lcRig.Click("pbLoadCalibration");
        // The first four lines belong to the calibrate and clear clicks, two each.
        QCOMPARE(lcRig.Log().mid(4), QStringList({"VXCISLoadCalibration() : 0",
                                                  "VXCISCalibrationState() : State - 1, rv = 0"}));
        // A state that cannot be read empties the label.
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        QCOMPARE(lpLabel->text(), QString());
        // A failed read logs rv = -3 with state 0. It is not shown as Unknown, which is what a
        // readable state 0 gives.
        QVERIFY(lcRig.Log().contains("VXCISCalibrationState() : State - 0, rv = -3"));
    }

    void WithoutACamera()
    {
        tcRig lcRig(std::nullopt);
        lcRig.Load();
        lcRig.Click("pbDoCalibration");
        // Without a camera the calibrate button logs nothing, yet the square-root box still
        // attempts a write of parameter 2, which fails with -3.
        QVERIFY(lcRig.Log().isEmpty());
        lcRig.Click("enableSqrtCB");
        QCOMPARE(lcRig.Log(), QStringList{"VXSetParameter 2 : -3"});
    }

    // Parameter 1 holds four words: high-side enable, high threshold, low-side enable and low
    // threshold. Parameter 3 holds the demo flag, and parameter 5 holds the edge-detection enable,
    // a 0 and a float 1.0.
    void ProcessingParametersAsTheCameraTakesThem()
    {
        tcRig lcRig(kCisCamera);
        // A camera that answers every parameter, so the dock enables their controls.
        lcRig.Change(
            [](tsSimState& arState)
            {
                arState.Parameters[1] = Words({0, 10, 0, 10});
                arState.Parameters[3] = Words({0});
                arState.Parameters[5] = Words({0, 0, kFloatOne});
            });
        lcRig.LoadAndForget();
        // The threshold change and the checkbox click each write parameter 1 in full, which
        // explains the two entries in the log. The high-side words 0 and 10 are kept.
        lcRig.Find<QSpinBox>("lowSideNRThreshSB")->setValue(25);
        lcRig.Click("lowSideNRCB");
        QCOMPARE(lcRig.State().Parameters.at(1), Words({0, 10, 1, 25}));
        lcRig.Click("enableEdgeDetCB");
        // Only the first word changes; the 0 and the 1.0f read from the camera are written back as
        // they were.
        QCOMPARE(lcRig.State().Parameters.at(5), Words({1, 0, kFloatOne}));
        lcRig.Click("DemoModeCB");
        QCOMPARE(lcRig.State().Parameters.at(3), Words({1}));
        QCOMPARE(lcRig.Log(), QStringList({"VXSetParameter 1 : 0", "VXSetParameter 1 : 0", "VXSetParameter 5 : 0",
                                           "VXSetParameter 3 : 0"}));
    }

    void TheRefreshShowsTheParametersAndWritesNothing()
    {
        tcRig lcRig(kCisCamera);
        lcRig.Change(
            [](tsSimState& arState)
            {
                arState.Parameters[1] = Words({1, 300, 1, 400});
                arState.Parameters[2] = Words({1});
                arState.Parameters[3] = Words({0});
            });
        lcRig.Sync();
        lcRig.Forget();
        lcRig.Load();
        // {1, 300, 1, 400} places 300 in the high-side box and 400 in the low-side box.
        QVERIFY(lcRig.Check("highSideNRCB")->isChecked());
        QCOMPARE(lcRig.Find<QSpinBox>("highSideNRThreshSB")->value(), 300);
        QVERIFY(lcRig.Check("lowSideNRCB")->isChecked());
        QCOMPARE(lcRig.Find<QSpinBox>("lowSideNRThreshSB")->value(), 400);
        QVERIFY(lcRig.Check("enableSqrtCB")->isChecked() && lcRig.Check("enableSqrtCB")->isEnabled());
        // Demo mode stays unchecked because its word is 0, but it is enabled because the camera
        // answers parameter 3.
        QVERIFY(!lcRig.Check("DemoModeCB")->isChecked() && lcRig.Check("DemoModeCB")->isEnabled());
        // Filling the controls during the refresh must not echo back as parameter writes.
        QCOMPARE(lcRig.SentCount(kSimSetParameter), 0);
        QCOMPARE(lcRig.State().Parameters.at(1), Words({1, 300, 1, 400}));
    }

    void EdgeDetectionPresentOrAbsent_data()
    {
        QTest::addColumn<bool>("Present");
        QTest::newRow("present") << true;
        QTest::newRow("absent") << false;
    }
    void EdgeDetectionPresentOrAbsent()
    {
        QFETCH(bool, Present);
        tcRig lcRig(kCisCamera);
        if (Present) lcRig.Change([](tsSimState& arState) { arState.Parameters[5] = Words({1, 0, kFloatOne}); });
        lcRig.Load();
        // A camera that answers parameter 5 shows the signal-processing group, and its first word
        // 1 checks edge detection.
        QCOMPARE(!lcRig.Find<QGroupBox>("signalProcessingGB")->isHidden(), Present);
        QCOMPARE(lcRig.Check("enableEdgeDetCB")->isEnabled(), Present);
        QCOMPARE(lcRig.Check("enableEdgeDetCB")->isChecked(), Present);
        // Parameter 1 is absent here: its controls are disabled.
        QVERIFY(!lcRig.Check("highSideNRCB")->isEnabled());
        QVERIFY(!lcRig.Find<QSpinBox>("lowSideNRThreshSB")->isEnabled());
    }

    void Channel()
    {
        tcRig lcRig(kCisCamera);
        lcRig.LoadAndForget();
        // Selecting the channel updates the camera but adds nothing to the log.
        lcRig.Combo("ChannelConfigCB")->setCurrentIndex(2); // Combined
        QCOMPARE(lcRig.State().CisChannel, 2u);
        QVERIFY(lcRig.Log().isEmpty());
        // The refresh sends the dock's choice again.
        lcRig.Change([](tsSimState& arState) { arState.CisChannel = 0; });
        // The refresh resends the dock's choice of 2 and overrides the camera's 0.
        lcRig.mpDock->OnCameraHandleChanged(lcRig.mnHandle);
        QCOMPARE(lcRig.State().CisChannel, 2u);
        // A language change keeps the choice and sends nothing.
        lcRig.Forget();
        // Retranslating the combo must keep index 2 and its text and must send no request.
        QEvent lcEvent(QEvent::LanguageChange);
        QCoreApplication::sendEvent(lcRig.mpDock, &lcEvent);
        QCOMPARE(lcRig.Combo("ChannelConfigCB")->currentIndex(), 2);
        QCOMPARE(lcRig.Combo("ChannelConfigCB")->currentText(), QStringLiteral("Combined"));
        QVERIFY(lcRig.SentIds().empty());
    }

    void StoredSetpoint_data()
    {
        QTest::addColumn<QVariant>("Stored");
        QTest::addColumn<double>("Shown");
        // A stored -18.0 comes back as 5.0, and no stored value gives 20.0.
        QTest::newRow("-18.0") << QVariant(-18.0) << 5.0;
        QTest::newRow("none") << QVariant() << 20.0;
        QTest::newRow("33.3") << QVariant(33.3) << 33.3;
    }
    void StoredSetpoint()
    {
        QFETCH(QVariant, Stored);
        QFETCH(double, Shown);
        tcRig lcRig(std::nullopt);
        // The box is set to 40.0 first, so every row proves that Load overwrote it.
        lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->setValue(40.0);
        if (Stored.isValid()) lcRig.mcSettings.setValue("Calibration/Setpoint", Stored);
        lcRig.Load();
        QCOMPARE(lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->value(), Shown);
        // Save writes back the shown value and adds no Calibration/Offset key.
        lcRig.Save();
        QCOMPARE(lcRig.mcSettings.value("Calibration/Setpoint").toDouble(), Shown);
        QVERIFY(!lcRig.mcSettings.contains("Calibration/Offset"));
    }
};

QTEST_MAIN(tcCisDockTest)
#include "dock_test.moc"
