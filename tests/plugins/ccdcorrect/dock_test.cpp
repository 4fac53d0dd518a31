// The CCD calibration dock against the simulated camera: the module's dock, the refresh and its
// order, the re-arm box by DSP firmware, the gain list, offset, shearing, and its settings.
#include "CalibrationDockWidget.h"
#include "CalibrationRig.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>

namespace
{
using tcRig = tcCalibrationRig<tcCalibrationDockWidget>;

// Item texts in row order, for whole-list comparison. An empty combo gives an empty list.
QStringList Texts(const QComboBox* apCombo)
{
    QStringList lcTexts;
    for (int i = 0; i < apCombo->count(); ++i) lcTexts << apCombo->itemText(i);
    return lcTexts;
}
} // namespace

class tcCcdDockTest : public QObject
{
    Q_OBJECT

private slots:
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        // A negative key means the module failed to load. The error text then becomes the failure
        // message.
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("ccdcorrect")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        // The e2e viewer test also finds the dock by this name, "Calibration".
        QCOMPARE(lpDock->objectName(), QStringLiteral("Calibration"));
        QCOMPARE(lpDock->windowTitle(), QStringLiteral("Calibration"));
    }

    void TheRefreshInItsOrder()
    {
        tcRig lcRig;
        // Forget discards what opening the camera sent, so SentIds holds only the thirteen
        // requests of Load. These are one temperature read, the shutter, four GPIO writes, then
        // trigger, mirroring, gain, hardware, re-arm and trigger-mode requests, in this order.
        lcRig.Sync();
        lcRig.Forget(); // what opening the camera sent
        lcRig.Load();
        const std::vector<uint32_t> lcExpected{
            kSimGetTargetTemp, kSimSetShutterParams, kSimSetGpio,         kSimSetGpio,
            kSimSetGpio,       kSimSetGpio,          kSimSetTrigger,      kSimGetMirroring,
            kSimGetGainConfig, kSimGetHardwareInfo,  kSimGetAutoTriggerReArm, kSimSetTriggerMode,
            kSimGetTriggerMode};
        const std::vector<uint32_t> lcSent = lcRig.SentIds();
        QStringList lcIds;
        // The ids are printed in hex and joined by spaces, so a mismatch shows the sequence
        // actually sent.
        for (uint32_t lnId : lcSent) lcIds << QString::number(lnId, 16);
        QVERIFY2(lcSent == lcExpected, qPrintable(lcIds.join(QLatin1Char(' '))));
        QVERIFY(lcRig.Warnings().isEmpty());
    }

    void ReArmByDspVersion_data()
    {
        QTest::addColumn<int>("Dsp");
        QTest::addColumn<bool>("Offered");
        // The two rows sit on either side of one step: 0x060E is refused and 0x060F is offered.
        QTest::newRow("0x060E") << 0x060E << false;
        QTest::newRow("0x060F") << 0x060F << true;
    }
    void ReArmByDspVersion()
    {
        QFETCH(int, Dsp);
        QFETCH(bool, Offered);
        tcRig lcRig(tsRigCamera{"CCD-SIM", uint16_t(Dsp)});
        // The camera's re-arm flag is set before Load, so when the feature is offered the
        // refreshed box must come up checked.
        lcRig.Change([](tsSimState& arState) { arState.AutoTriggerReArm = 1; });
        lcRig.Load();
        QCOMPARE(lcRig.Check("TriggerReArmCB")->isEnabled(), Offered);
        QCOMPARE(lcRig.Check("TriggerReArmCB")->isChecked(), Offered);
        QCOMPARE(lcRig.Log().contains("DSP version is too old for AutoTriggerReArm feature"), !Offered);
        // With the old firmware the re-arm value is never requested; only the log line reports it.
        QCOMPARE(lcRig.SentCount(kSimGetAutoTriggerReArm), Offered ? 1 : 0);
        // What the refresh read is not sent back.
        QCOMPARE(lcRig.SentCount(kSimSetAutoTriggerReArm), 0);
        // The click steps below only make sense when the box is enabled.
        if (!Offered) return;
        lcRig.Forget();
        // The click unchecks the box, so 0 is sent and the camera's flag follows.
        lcRig.Click("TriggerReArmCB");
        QCOMPARE(lcRig.Log(), QStringList{"VXSetAutoTriggerReArm (0) : 0"});
        QCOMPARE(lcRig.State().AutoTriggerReArm, 0u);
    }

    void GainList()
    {
        tcRig lcRig;
        lcRig.Change(
            [](tsSimState& arState)
            {
                arState.Gain.Count = 3;
                // Gains holds four values but Count is 3, so the trailing 0.0 must not appear. The
                // texts show no trailing zeros: 2.5 and 5.
                arState.Gain.Gains = {1.0f, 2.5f, 5.0f, 0.0f};
                arState.Gain.CurrentIndex = 1;
            });
        lcRig.Load();
        QComboBox* lpGain = lcRig.Combo("GainCB");
        QCOMPARE(Texts(lpGain), QStringList({"1", "2.5", "5"}));
        QCOMPARE(lpGain->currentIndex(), 1);
        QCOMPARE(lcRig.SentCount(kSimSetGain), 0);
        lcRig.Forget();
        lpGain->setCurrentIndex(2);
        QCOMPARE(lcRig.Log(), QStringList{"Calling VXSetGain(2) : 0"});
        QCOMPARE(lcRig.State().Gain.CurrentIndex, 2u);
        // A second refresh rebuilds the list on the camera's index and sends nothing.
        lcRig.Forget();
        // Refreshing with the same handle rebuilds the list. The camera's index, now 2, is
        // selected without a request.
        lcRig.mpDock->OnCameraHandleChanged(lcRig.mnHandle);
        QCOMPARE(lpGain->currentIndex(), 2);
        QCOMPARE(lcRig.SentCount(kSimSetGain), 0);
    }

    void GainListShowsAtMostFourAndNoIndexPastIt_data()
    {
        QTest::addColumn<int>("Count");
        QTest::addColumn<int>("Current");
        QTest::addColumn<int>("Entries");
        QTest::addColumn<int>("Selected");
        // Six gains are capped at four entries, and index 3 is still inside them. In the next row,
        // index 3 with only two gains selects nothing (-1).
        QTest::newRow("six gains") << 6 << 3 << 4 << 3;
        QTest::newRow("index past the list") << 2 << 3 << 2 << -1;
    }
    void GainListShowsAtMostFourAndNoIndexPastIt()
    {
        QFETCH(int, Count);
        QFETCH(int, Current);
        QFETCH(int, Entries);
        QFETCH(int, Selected);
        tcRig lcRig;
        lcRig.Change(
            [&](tsSimState& arState)
            {
                arState.Gain.Count = uint32_t(Count);
                arState.Gain.CurrentIndex = uint32_t(Current);
            });
        lcRig.Load();
        QCOMPARE(lcRig.Combo("GainCB")->count(), Entries);
        QCOMPARE(lcRig.Combo("GainCB")->currentIndex(), Selected);
        QCOMPARE(lcRig.SentCount(kSimSetGain), 0);
    }

    void ASetGainOutsideTheListChangesNothingOnTheCamera()
    {
        tcRig lcRig;
        lcRig.LoadAndForget();
        // VXSetGain is called directly with index 7, past any list. The simulated camera's index
        // stays at 0.
        VXSetGain(lcRig.mnHandle, 7);
        QCOMPARE(lcRig.State().Gain.CurrentIndex, 0u);
    }

    void Offset_data()
    {
        QTest::addColumn<int>("Offset");
        QTest::addColumn<bool>("ZeroMean");
        QTest::newRow("400, zero mean off") << 400 << false;
        QTest::newRow("1234, zero mean on") << 1234 << true;
    }
    void Offset()
    {
        QFETCH(int, Offset);
        QFETCH(bool, ZeroMean);
        tcRig lcRig;
        lcRig.LoadAndForget();
        // Neither the spin box nor the check box sends anything; only pbApplyOffset does. The log
        // shows the zero-mean flag as 0 or 1.
        lcRig.Find<QSpinBox>("sbCCDOffset")->setValue(Offset);
        lcRig.Check("cbZeroMean")->setChecked(ZeroMean);
        QCOMPARE(lcRig.SentCount(kSimSetCcdOffset), 0);
        lcRig.Click("pbApplyOffset");
        QCOMPARE(lcRig.Log(), QStringList{QStringLiteral("Setting CCD Offset to %1 %2 : 0").arg(Offset).arg(int(ZeroMean))});
        const tsSimState lsState = lcRig.State();
        QCOMPARE(int(lsState.Offset), Offset);
        QCOMPARE(int(lsState.OffsetZeroMean), int(ZeroMean));
    }

    void Shearing()
    {
        tcRig lcRig;
        lcRig.LoadAndForget();
        QGroupBox* lpGroup = lcRig.Find<QGroupBox>("ShearingGB");
        // Changing the threshold alone sends nothing. Toggling the group sends all four values,
        // with the first being 1 or 0 for on or off, and 2500 last.
        lcRig.Find<QSpinBox>("ThreshSB")->setValue(2500);
        QCOMPARE(lcRig.SentCount(kSimSetShearingParams), 0);
        lpGroup->setChecked(true);
        QCOMPARE(lcRig.Log(), QStringList{"VXSetShearingParams (1,5,5,2500) : 0"});
        QCOMPARE(lcRig.State().Shearing[0], 1u);
        lpGroup->setChecked(false);
        QCOMPARE(lcRig.Log().last(), QStringLiteral("VXSetShearingParams (0,5,5,2500) : 0"));
        QCOMPARE(lcRig.State().Shearing[0], 0u);
    }

    void ShearingWindowsStayOdd()
    {
        tcRig lcRig(std::nullopt);
        QSpinBox* lpRows = lcRig.Find<QSpinBox>("WinRowsSB");
        // With no focus the box cannot be typed into, so the test covers stepping only.
        QCOMPARE(lpRows->focusPolicy(), Qt::NoFocus);
        for (int i = 0; i < 10; ++i)
        {
            lpRows->stepUp();
            QVERIFY(lpRows->value() % 2 == 1);
        }
        // Ten steps up end on 15 and ten down end on 1, with every value odd along the way.
        // Stepping therefore stops at both ends.
        QCOMPARE(lpRows->value(), 15);
        for (int i = 0; i < 10; ++i) lpRows->stepDown();
        QCOMPARE(lpRows->value(), 1);
    }

    void Settings()
    {
        tcRig lcRig(std::nullopt);
        // With empty settings, Load gives 400, zero mean on and -18.0. Save then writes keys under
        // "Calibration/".
        lcRig.Load();
        QCOMPARE(lcRig.Find<QSpinBox>("sbCCDOffset")->value(), 400);
        QVERIFY(lcRig.Check("cbZeroMean")->isChecked());
        QCOMPARE(lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->value(), -18.0);
        lcRig.Find<QSpinBox>("sbCCDOffset")->setValue(321);
        lcRig.Check("cbZeroMean")->setChecked(false);
        lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->setValue(-42.5);
        lcRig.Save();
        QCOMPARE(lcRig.mcSettings.value("Calibration/Offset").toInt(), 321);
        QCOMPARE(lcRig.mcSettings.value("Calibration/ZeroMean").toBool(), false);
        QCOMPARE(lcRig.mcSettings.value("Calibration/Setpoint").toDouble(), -42.5);

        tcRig lcSecond(std::nullopt);
        // The second rig's settings are filled by hand, so this half checks Load alone against
        // those keys.
        lcSecond.mcSettings.setValue("Calibration/Offset", 321);
        lcSecond.mcSettings.setValue("Calibration/ZeroMean", false);
        lcSecond.mcSettings.setValue("Calibration/Setpoint", -42.5);
        lcSecond.Load();
        QCOMPARE(lcSecond.Find<QSpinBox>("sbCCDOffset")->value(), 321);
        QVERIFY(!lcSecond.Check("cbZeroMean")->isChecked());
        QCOMPARE(lcSecond.Find<QDoubleSpinBox>("sbTempSetpoint")->value(), -42.5);
    }

    void ALanguageChangeSetsTheTextsAndSendsNothing()
    {
        tcRig lcRig;
        lcRig.LoadAndForget();
        // The text is overwritten first, so the event must restore "IN" by retranslation. The
        // event sends no request to the camera.
        lcRig.Combo("ComboPin_1")->setItemText(0, QStringLiteral("x"));
        QEvent lcEvent(QEvent::LanguageChange);
        QCoreApplication::sendEvent(lcRig.mpDock, &lcEvent);
        QCOMPARE(lcRig.Combo("ComboPin_1")->itemText(0), QStringLiteral("IN"));
        QVERIFY(lcRig.SentIds().empty());
    }
};

QTEST_MAIN(tcCcdDockTest)
#include "dock_test.moc"
