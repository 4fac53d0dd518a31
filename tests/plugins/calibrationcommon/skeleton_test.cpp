// The controls the three calibration docks share, through the real camera library against the
// simulated camera: pin modes per dock, the trigger pin, pin states, trigger mode and polarity,
// mirroring, the cooling set-point, and what each sends without a camera or with a handle no
// camera is open under.
#include "CISCalibrationDockWidget.h"
#include "CMVCalibrationDockWidget.h"
#include "CalibrationDockWidget.h"
#include "CalibrationRig.h"
#include "SimGpio.h"
#include "TableTranslator.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// The CIS and CMV docks each run against a simulated camera of their own model, with a DSP version
// other than the rig's default of 0x060F.
const tsRigCamera kCisCamera{"Rook-SIM", 0x0103};
const tsRigCamera kCmvCamera{"CMV2000-SIM", 0x0103};
// Every dock shows four pins, numbered from 1 in widget names but indexed from 0 in the loops and
// data rows below.
constexpr int kPins = 4;

// Builds a widget's object name from a stem and a zero-based pin index, so ("ComboPin_", 2) gives
// "ComboPin_3"; that is why the trigger data row named "pin 3" carries index 2.
QString PinName(const char* acStem, int anPin)
{
    return QStringLiteral("%1%2").arg(QLatin1String(acStem)).arg(anPin + 1);
}

// Checks every pin's mode combo and trigger box on one dock, first right after construction and
// again after the first load with a camera. abEveryPinTriggers is true only for the plain dock,
// whose trigger boxes are all usable; on the others only pin 1's box is.
template <typename tDock> void CheckPinModes(const std::optional<tsRigCamera>& acCamera, const QStringList& acModes,
                                             bool abEveryPinTriggers)
{
    tcCalibrationRig<tDock> lcRig(acCamera);
    for (int lnPin = 0; lnPin < kPins; ++lnPin)
    {
        QComboBox* lpCombo = lcRig.Combo(qPrintable(PinName("ComboPin_", lnPin)));
        QStringList lcTexts;
        for (int i = 0; i < lpCombo->count(); ++i)
        {
            lcTexts << lpCombo->itemText(i);
            // Item data must equal the row, because the dock sends the index as the pin mode:
            // index 4 on ComboPin_2 goes out as VXSetGPIO(1,4) in the pin-change test.
            QCOMPARE(lpCombo->itemData(i).toInt(), i);
        }
        QCOMPARE(lcTexts, acModes);
        QCOMPARE(lpCombo->currentText(), QStringLiteral("IN"));
        QCheckBox* lpTrigger = lcRig.Check(qPrintable(PinName("TriggerPin_", lnPin)));
        // Before any load, pins after the first are already disabled on the CIS and CMV docks, but
        // not yet hidden.
        QCOMPARE(lpTrigger->isEnabled(), abEveryPinTriggers || lnPin == 0);
    }
    lcRig.LoadAndForget();
    // After the first GPIO apply with a camera, only pin 1 can be the trigger on CIS and CMV docks.
    for (int lnPin = 0; lnPin < kPins; ++lnPin)
    {
        QCheckBox* lpTrigger = lcRig.Check(qPrintable(PinName("TriggerPin_", lnPin)));
        QCOMPARE(lpTrigger->isEnabled(), abEveryPinTriggers || lnPin == 0);
        // Once loaded, the CIS and CMV docks also hide the boxes of pins 2 to 4, while the plain
        // dock leaves all four boxes visible.
        QCOMPARE(lpTrigger->isHidden(), !abEveryPinTriggers && lnPin > 0);
    }
}
// The common texts of a dock are looked up in the dock class's own context.
template <typename tDock> void CheckOwnContext(const char* acContext)
{
    // Registers German texts under the dock class's context and installs the translator before the
    // dock exists, so the texts the dock builds at construction already come out translated.
    tcTableTranslator lcTranslator;
    lcTranslator.Add(acContext, "Calibration", QStringLiteral("Kalibrierung"));
    lcTranslator.Add(acContext, "Pin State", QStringLiteral("Pinzustand"));
    lcTranslator.Add(acContext, "VXGetGPIO() Failed", QStringLiteral("GPIO nicht lesbar"));
    lcTranslator.Install();
    // No camera, so the dock's first state is built without any request reaching a simulator.
    tcCalibrationRig<tDock> lcRig(std::nullopt);
    // The dock's object name is its translated title, so "Calibration" must have been looked up in
    // this context.
    QCOMPARE(lcRig.mpDock->objectName(), QStringLiteral("Kalibrierung"));
    QStringList lcLabels;
    for (const QLabel* lpLabel : lcRig.mpDock->template findChildren<QLabel*>())
        lcLabels << lpLabel->text();
    QVERIFY2(lcLabels.contains(QStringLiteral("Pinzustand")), qPrintable(lcLabels.join(QLatin1Char('|'))));
    // A handle no camera is open under makes the next GPIO read fail; Forget drops whatever the
    // handle change itself logged or prompted.
    lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
    lcRig.Forget();
    lcRig.Click("updatePinStatePB");
    // A warning is recorded as "title|text": only the title is in the table, so the text stays
    // English.
    QCOMPARE(lcRig.Warnings(), QStringList{"GPIO nicht lesbar|There was a problem reading the GPIO pin states"});
}
} // namespace

class tcSkeletonTest : public QObject
{
    Q_OBJECT

private slots:
    // The plain dock offers the three TIMEGEN modes after the four shared ones; the CIS and CMV
    // docks offer only the shared four.
    void PinModesPerDock()
    {
        const QStringList lcPlain{"IN", "LOW", "HIGH", "SHUTTER"};
        CheckPinModes<tcCalibrationDockWidget>(tsRigCamera{}, lcPlain + QStringList{"TIMEGEN0", "TIMEGEN1", "TIMEGEN2"},
                                               true);
        CheckPinModes<tcCISCalibrationDockWidget>(kCisCamera, lcPlain, false);
        CheckPinModes<tcCMVCalibrationDockWidget>(kCmvCamera, lcPlain, false);
    }

    void ChangingAPinSendsEveryPinAndTheTrigger()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        // ComboPin_2 is pin index 1. The log expects all four pins resent, that pin at 4 and the
        // others at 0 (IN), followed by the trigger selection -1, meaning no trigger pin.
        lcRig.Combo("ComboPin_2")->setCurrentIndex(4); // TIMEGEN0
        QCOMPARE(lcRig.Log(), QStringList({"Calling VXSetGPIO(0,0) : 0", "Calling VXSetGPIO(1,4) : 0",
                                           "Calling VXSetGPIO(2,0) : 0", "Calling VXSetGPIO(3,0) : 0",
                                           "Calling VXSetTrigger(-1) : 0"}));
        QCOMPARE(lcRig.State().Gpio.Modes[1], 4u);
        // A pin in a TIMEGEN mode can no longer be picked as the trigger.
        QVERIFY(!lcRig.Check("TriggerPin_2")->isEnabled());
    }

    // Pin is the zero-based index clicked; Sent is the trigger value expected both in the last log
    // line and in the simulator, -1 when the row ends with no box checked.
    void TriggerPin_data()
    {
        QTest::addColumn<int>("Pin");
        QTest::addColumn<bool>("Uncheck");
        QTest::addColumn<int>("Sent");
        QTest::newRow("pin 3 checked") << 2 << false << 2;
        QTest::newRow("pin 3 checked, then unchecked") << 2 << true << -1;
        QTest::newRow("pin 1 checked") << 0 << false << 0;
    }
    void TriggerPin()
    {
        QFETCH(int, Pin);
        QFETCH(bool, Uncheck);
        QFETCH(int, Sent);
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Click("TriggerPin_2"); // another box checked first: the click must uncheck it
        lcRig.Click(qPrintable(PinName("TriggerPin_", Pin)));
        if (Uncheck) lcRig.Click(qPrintable(PinName("TriggerPin_", Pin)));
        // At most one box is checked: the clicked pin's, or none after the second click unchecks
        // it.
        for (int lnPin = 0; lnPin < kPins; ++lnPin)
            QCOMPARE(lcRig.Check(qPrintable(PinName("TriggerPin_", lnPin)))->isChecked(), lnPin == Pin && !Uncheck);
        QCOMPARE(lcRig.Log().last(), QStringLiteral("Calling VXSetTrigger(%1) : 0").arg(Sent));
        // State syncs first, so the VXSetTrigger sent by the click has reached the simulator.
        QCOMPARE(int32_t(lcRig.State().TriggerPin), Sent);
    }

    void ShutterOnTheTriggerPinClearsTheTrigger()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Click("TriggerPin_2");
        // TriggerPin_2 is pin index 1, so the simulator holds trigger pin 1.
        QCOMPARE(int32_t(lcRig.State().TriggerPin), 1);
        // Turning the trigger pin into a shutter output disables and unchecks its box and sends
        // the trigger cleared to -1.
        lcRig.Combo("ComboPin_2")->setCurrentIndex(3); // SHUTTER
        QVERIFY(!lcRig.Check("TriggerPin_2")->isEnabled());
        QVERIFY(!lcRig.Check("TriggerPin_2")->isChecked());
        QCOMPARE(lcRig.Log().last(), QStringLiteral("Calling VXSetTrigger(-1) : 0"));
        QCOMPARE(int32_t(lcRig.State().TriggerPin), -1);
    }

    // Without a camera, Load logs nothing and leaves the set-point and gain groups disabled; -3 is
    // the result the library gives with no open camera.
    void WithoutACamera()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig(std::nullopt);
        lcRig.Load();
        QVERIFY(lcRig.Log().isEmpty());
        QVERIFY(!lcRig.Find<QWidget>("setpointsGroup")->isEnabled());
        QVERIFY(!lcRig.Find<QWidget>("gainconfigGroup")->isEnabled());
        // A pin change sends no mode, but the trigger selection still goes out, with no camera.
        lcRig.Combo("ComboPin_1")->setCurrentIndex(1);
        QCOMPARE(lcRig.Log(), QStringList{"Calling VXSetTrigger(-1) : -3"});
        lcRig.Click("TriggerPin_3");
        QCOMPARE(lcRig.Log().last(), QStringLiteral("Calling VXSetTrigger(2) : -3"));
        // The rest need a camera and stay silent.
        lcRig.mHost.ClearRecords();
        lcRig.Combo("TriggerModeCB")->setCurrentIndex(1);
        lcRig.Click("mirrorHorizPB");
        lcRig.Click("pbApplyTemp");
        lcRig.Find<QSpinBox>("OpenTimeSB")->setValue(10);
        lcRig.Click("updatePinStatePB");
        QVERIFY(lcRig.Log().isEmpty());
        QVERIFY(lcRig.Warnings().isEmpty());
    }

    // Construction alone leaves the dock without a handle and sends no GPIO; Load picks up the
    // host's handle and applies every pin once, which makes four VXSetGPIO requests.
    void ANewDockHasNoCameraUntilLoadSettings()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        QCOMPARE(lcRig.mpDock->CameraHandle(), -1);
        QCOMPARE(lcRig.SentCount(kSimSetGpio), 0);
        lcRig.Load();
        QCOMPARE(lcRig.mpDock->CameraHandle(), lcRig.mnHandle);
        QCOMPARE(lcRig.SentCount(kSimSetGpio), kPins);
    }

    // Modes holds one combo index per pin, InputLevels is the simulator's input bit mask with bit
    // n for pin index n, and Shown is the state box each pin is expected to show. In the second
    // row, pin 0 (HIGH) shows set although its bit is 0, pin 1 (LOW) and pin 3 (SHUTTER) show
    // clear although their bits are 1, and only pin 2 (IN) follows its input bit.
    void PinStates_data()
    {
        QTest::addColumn<QList<int>>("Modes");
        QTest::addColumn<uint32_t>("InputLevels");
        QTest::addColumn<QList<bool>>("Shown");
        QTest::newRow("inputs 0b0101") << QList<int>{0, 0, 0, 0} << 0b0101u << QList<bool>{true, false, true, false};
        QTest::newRow("high, low, input, shutter")
            << QList<int>{2, 1, 0, 3} << 0b1110u << QList<bool>{true, false, true, false};
    }
    void PinStates()
    {
        QFETCH(QList<int>, Modes);
        QFETCH(uint32_t, InputLevels);
        QFETCH(QList<bool>, Shown);
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        for (int lnPin = 0; lnPin < kPins; ++lnPin)
            lcRig.Combo(qPrintable(PinName("ComboPin_", lnPin)))->setCurrentIndex(Modes[lnPin]);
        lcRig.Change([&](tsSimState& arState) { arState.Gpio.InputLevels = InputLevels; });
        lcRig.Click("updatePinStatePB");
        // Rebuilds the reported value from the expected boxes: true, false, true, false gives
        // 0b0101 = 5, so the last log line must read "VXGetGPIO() : 5".
        int lnMask = 0;
        for (int lnPin = 0; lnPin < kPins; ++lnPin)
        {
            QCheckBox* lpState = lcRig.Check(qPrintable(PinName("pinState_CB_", lnPin)));
            QVERIFY(lpState->isCheckable());
            QCOMPARE(lpState->isChecked(), Shown[lnPin]);
            lnMask |= Shown[lnPin] ? (1 << lnPin) : 0;
        }
        QCOMPARE(lcRig.Log().last(), QStringLiteral("VXGetGPIO() : %1").arg(lnMask));
    }

    void PinStatesThatCannotBeRead()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Change([](tsSimState& arState) { arState.Gpio.InputLevels = 0b1111; });
        lcRig.Click("updatePinStatePB");
        // After a good read with every input high, pin 1's box is checked; the failed read below
        // has to clear it.
        QVERIFY(lcRig.Check("pinState_CB_1")->isChecked());
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        lcRig.Forget();
        lcRig.Click("updatePinStatePB");
        QCOMPARE(lcRig.Log(), QStringList{"VXGetGPIO() : -3"});
        QCOMPARE(lcRig.Warnings(), QStringList{"VXGetGPIO() Failed|There was a problem reading the GPIO pin states"});
        for (int lnPin = 0; lnPin < kPins; ++lnPin)
        {
            QCheckBox* lpState = lcRig.Check(qPrintable(PinName("pinState_CB_", lnPin)));
            QVERIFY(!lpState->isChecked());
            // A failed read leaves every state box cleared and no longer checkable, instead of
            // keeping the previous levels.
            QVERIFY(!lpState->isCheckable());
        }
    }

    // SetLine is the log line of the write. The simulator stores polarity 0 for active high and 1
    // otherwise, as the third number in each line shows.
    void TriggerMode_data()
    {
        QTest::addColumn<int>("ModeIndex");
        QTest::addColumn<bool>("ActiveHigh");
        QTest::addColumn<int>("DelayMs");
        QTest::addColumn<QString>("SetLine");
        QTest::newRow("one per group") << 1 << false << 0 << "VXSetTriggerMode (1,0, 1) : 0";
        QTest::newRow("active high") << 0 << true << 0 << "VXSetTriggerMode (0,0, 0) : 0";
        QTest::newRow("delay") << 0 << false << 250 << "VXSetTriggerMode (0,250, 1) : 0";
    }
    void TriggerMode()
    {
        QFETCH(int, ModeIndex);
        QFETCH(bool, ActiveHigh);
        QFETCH(int, DelayMs);
        QFETCH(QString, SetLine);
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Combo("TriggerModeCB")->setCurrentIndex(ModeIndex);
        lcRig.Check("TriggerActiveHighCB")->setChecked(ActiveHigh);
        lcRig.Find<QSpinBox>("TriggerDelaySB")->setValue(DelayMs);
        const tsSimTriggerMode lsMode = lcRig.State().TriggerMode;
        QCOMPARE(int(lsMode.Mode), ModeIndex);
        QCOMPARE(int(lsMode.Polarity), ActiveHigh ? 0 : 1);
        QCOMPARE(int(lsMode.DelayMs), DelayMs);
        QVERIFY(lcRig.Log().contains(SetLine));
        // The last line is the read-back that follows the write, with the same values and no space
        // before the polarity: "VXSetTriggerMode (1,0, 1) : 0" becomes "VXGetTriggerMode (1,0,1) :
        // 0".
        QCOMPARE(lcRig.Log().last(), QString(SetLine).replace(QStringLiteral("VXSet"), QStringLiteral("VXGet"))
                                         .replace(QStringLiteral(", "), QStringLiteral(",")));
    }

    void CmvSendsNoTriggerDelay()
    {
        tcCalibrationRig<tcCMVCalibrationDockWidget> lcRig(kCmvCamera);
        lcRig.LoadAndForget();
        // The CMV dock has no delay field, yet a mode change still ends with a read-back whose
        // delay is 0.
        QVERIFY(!lcRig.Find<QSpinBox>("TriggerDelaySB"));
        lcRig.Combo("TriggerModeCB")->setCurrentIndex(1);
        QCOMPARE(lcRig.Log().last(), QStringLiteral("VXGetTriggerMode (1,0,1) : 0"));
    }

    void Mirroring()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        // The mirroring is set in the simulator before Load, so it is the load's read that checks
        // the horizontal button.
        lcRig.Change([](tsSimState& arState) { arState.MirrorHorizontal = 1; });
        lcRig.LoadAndForget();
        QVERIFY(lcRig.Button("mirrorHorizPB")->isChecked());
        QVERIFY(!lcRig.Button("mirrorVertPB")->isChecked());
        QCOMPARE(lcRig.SentCount(kSimSetMirroring), 0); // the read sends nothing back
        // Clicking vertical sends both axes, keeping horizontal on, and writes nothing to the log.
        lcRig.Click("mirrorVertPB");
        const tsSimState lsState = lcRig.State();
        QCOMPARE(lsState.MirrorHorizontal, 1u);
        QCOMPARE(lsState.MirrorVertical, 1u);
        QVERIFY(lcRig.Log().isEmpty());
    }

    void MirroringFailures()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Click("mirrorHorizPB");
        // The handle change rereads the mirroring, which fails with -3 and warns, but leaves the
        // buttons as they were.
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        QVERIFY(lcRig.Warnings().contains(
            "Get CCD Mirroring Failed|There was a problem calling VXGetCCDImageMirroring() rv = -3"));
        QVERIFY(lcRig.Button("mirrorHorizPB")->isChecked()); // kept
        lcRig.Forget();
        lcRig.Click("mirrorVertPB");
        QCOMPARE(lcRig.Warnings(),
                 QStringList{"Set CCD Mirroring Failed|There was a problem calling VXSetCCDImageMirroring() rv = -3"});
    }

    // CameraTenths is the camera's set-point in tenths of a degree, Field the spin box value in
    // degrees, and Writes the number of set-point writes expected. Equal values (-183 against
    // -18.3) write nothing; the last row expects 2.3 to reach the camera as 23 tenths, not 22.
    void SetpointApply_data()
    {
        QTest::addColumn<int>("CameraTenths");
        QTest::addColumn<double>("Field");
        QTest::addColumn<int>("Writes");
        QTest::addColumn<int>("AfterTenths");
        QTest::newRow("equal") << -183 << -18.3 << 0 << -183;
        QTest::newRow("different") << -200 << -18.3 << 1 << -183;
        QTest::newRow("positive, a tenth short when widened") << 0 << 2.3 << 1 << 23;
    }
    void SetpointApply()
    {
        QFETCH(int, CameraTenths);
        QFETCH(double, Field);
        QFETCH(int, Writes);
        QFETCH(int, AfterTenths);
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Change([&](tsSimState& arState) { arState.TargetTempTenths = CameraTenths; });
        lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->setValue(Field);
        lcRig.Click("pbApplyTemp");
        QCOMPARE(lcRig.SentCount(kSimSetTargetTemp), Writes);
        QCOMPARE(lcRig.State().TargetTempTenths, AfterTenths);
        // The apply first reads the camera's value and logs it in degrees, so -200 tenths appears
        // as "-20".
        QCOMPARE(lcRig.Log().first(),
                 QStringLiteral("Camera Get CCD Setpoint %1 : 0").arg(QString::number(CameraTenths / 10.0)));
        if (Writes)
            QCOMPARE(lcRig.Log().last(), QStringLiteral("Camera Set CCD Setpoint %1 : 0").arg(QString::number(Field)));
        QVERIFY(lcRig.Warnings().isEmpty());
    }

    void SetpointThatCannotBeRead()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->setValue(-7.5);
        // The handle change reads the set-point, fails, and warns with the rv, while the field
        // keeps -7.5.
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        QVERIFY(lcRig.Warnings().contains(
            "Get CCD Setpoint Failed|There was a problem reading the CCD Cooling Setpoint (rv = -3)"));
        QCOMPARE(lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->value(), -7.5);
        lcRig.Forget();
        lcRig.Click("pbApplyTemp");
        // The apply's read fails and shows 0, but the write of the field's value is still
        // attempted, and it fails as well.
        QCOMPARE(lcRig.Log(), QStringList({"Camera Get CCD Setpoint 0 : -3", "Camera Set CCD Setpoint -7.5 : -3"}));
        QCOMPARE(lcRig.Warnings().size(), 2);
        // The apply's read warning carries no "(rv = ...)" suffix, unlike the one from the handle
        // change.
        QCOMPARE(lcRig.Warnings().first(),
                 QStringLiteral("Get CCD Setpoint Failed|There was a problem reading the CCD Cooling Setpoint"));
        QVERIFY(lcRig.Warnings().last().startsWith(QStringLiteral("Set CCD Setpoint Failed|")));
    }

    // The field clamps what the load reads: at -80 on the plain dock and at 5 on the CIS dock, as
    // the out-of-range rows show.
    void SetpointReadIsClampedByTheField_data()
    {
        QTest::addColumn<bool>("Cis");
        QTest::addColumn<int>("CameraTenths");
        QTest::addColumn<double>("Shown");
        QTest::newRow("CCD, within") << false << -183 << -18.3;
        QTest::newRow("CCD, below -80") << false << -900 << -80.0;
        QTest::newRow("CIS, below 5") << true << -180 << 5.0;
        QTest::newRow("CIS, within") << true << 215 << 21.5;
    }
    void SetpointReadIsClampedByTheField()
    {
        QFETCH(bool, Cis);
        QFETCH(int, CameraTenths);
        QFETCH(double, Shown);
        // A generic lambda, so one check runs against both rig types; the dependent Find call
        // needs "template".
        const auto lfCheck = [&](auto& arRig)
        {
            arRig.Change([&](tsSimState& arState) { arState.TargetTempTenths = CameraTenths; });
            arRig.Load();
            QCOMPARE(arRig.template Find<QDoubleSpinBox>("sbTempSetpoint")->value(), Shown);
            // The load's log line keeps the camera's raw value, so -900 tenths is logged as "-90"
            // even though the field shows -80.
            QCOMPARE(arRig.Log().first(),
                     QStringLiteral("Camera CCD Setpoint %1 : 0").arg(QString::number(CameraTenths / 10.0)));
        };
        if (Cis)
        {
            tcCalibrationRig<tcCISCalibrationDockWidget> lcRig(kCisCamera);
            lfCheck(lcRig);
        }
        else
        {
            tcCalibrationRig<tcCalibrationDockWidget> lcRig;
            lfCheck(lcRig);
        }
    }

    // Each context is the dock's own class name, so a text registered only under another dock's
    // name would not be found.
    void TextsInEachDocksOwnContext()
    {
        CheckOwnContext<tcCalibrationDockWidget>("tcCalibrationDockWidget");
        CheckOwnContext<tcCISCalibrationDockWidget>("tcCISCalibrationDockWidget");
        CheckOwnContext<tcCMVCalibrationDockWidget>("tcCMVCalibrationDockWidget");
    }

    void ShutterTiming()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Find<QSpinBox>("OpenTimeSB")->setValue(40);
        lcRig.Find<QSpinBox>("CloseTimeSB")->setValue(60);
        lcRig.Click("ShutterActiveHighCB");
        // Each change sends all three shutter parameters: the close time is still 0 when the open
        // time is set, and the click turns active high from 1 to 0.
        QCOMPARE(lcRig.Log(), QStringList({"VXSetShutterParams (40,0,1) : 0", "VXSetShutterParams (40,60,1) : 0",
                                           "VXSetShutterParams (40,60,0) : 0"}));
        const tsSimShutter lsShutter = lcRig.State().Shutter;
        QCOMPARE(lsShutter.OpenMs, 40u);
        QCOMPARE(lsShutter.CloseMs, 60u);
        QCOMPARE(lsShutter.ActiveHigh, 0u);
    }
};

// Creates the application the widgets need and runs every private slot in order, data rows
// included.
QTEST_MAIN(tcSkeletonTest)
#include "skeleton_test.moc"
