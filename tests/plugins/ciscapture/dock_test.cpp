// The CIS capture dock on the fake main window, with the simulated camera on loopback where it needs
// one: the module's dock, rolling and global shutter (with parameter 4 on the Rook7340), the area
// rule before a read and the clear cycles that go with it, Clear, the repeat box against Continuous
// and the environment variable that shows it, and the CIS test pattern dialog.
#include "AreaReadoutSettings.h"
#include "CISSnapshotDock.h"
#include "CISSnapshotPlotChooser.h"
#include "CisTestConstants.h"
#include "FakeHost.h"
#include "PluginModulePath.h"
#include "ScriptedPrompt.h"
#include "SimDockRig.h"
#include "SimMsgIds.h"
#include "TestPatternDialog.h"
#include "vxcamlib3.h"

#include "frame/ByteOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <memory>

// The capture docks' rig with the CIS dock, optionally with a simulated camera of a model.
class tcCisDockRig : public tcSimDockRig<tcCISSnapshotDock>
{
public:
    // A null model is handed on to the base rig as it is; ClearClearsTheHostsCamera uses such a
    // rig to see the clear fail. The sensor size is the shared 1024 by 1024 in every case.
    explicit tcCisDockRig(const char* acModel = nullptr) : tcSimDockRig(acModel, kSensorRows, kSensorCols) {}

    // Places the area at the sensor's corner with inclusive end boxes. For example, SetArea(64,
    // 1024) gives rows 0..1023 and columns 0..63.
    void SetArea(int anWidth, int anHeight) const
    {
        // The starts are set before the ends. Moving the start row past the end row drags the end
        // row along (see the page test), so ends set afterwards keep their values.
        Find<QSpinBox>("startRow")->setValue(0);
        Find<QSpinBox>("startCol")->setValue(0);
        Find<QSpinBox>("endRow")->setValue(anHeight - 1);
        Find<QSpinBox>("endCol")->setValue(anWidth - 1);
    }
    // Requests the camera received, after the camera answered one more (so all have arrived).
    std::vector<tsSimReceivedFrame> Received(uint32_t anMsgId) const
    {
        // The exposure read is only a barrier: its answer comes after the camera has handled
        // everything sent before it, and its value is ignored.
        int lnExposure = 0;
        VXGetExposureTime(mnHandle, &lnExposure);
        std::vector<tsSimReceivedFrame> lcFrames;
        // Keeps the matching requests in the order the camera received them.
        for (const tsSimReceivedFrame& lrFrame : mpServer->Camera().ReceivedFrames())
            if (lrFrame.MsgId == anMsgId) lcFrames.push_back(lrFrame);
        return lcFrames;
    }
    void ClearReceived() const
    {
        // The same barrier before clearing, so a request still on its way can't be recorded after
        // the clear.
        int lnExposure = 0;
        VXGetExposureTime(mnHandle, &lnExposure);
        mpServer->Camera().ClearReceived();
    }
};

class tcCisDockTest : public QObject
{
    Q_OBJECT

private slots:
    // Unset before and after each test: without the variable the repeat box is hidden, and one
    // test's setting can't reach the next.
    void init() { qunsetenv(kInternal); }
    void cleanup() { qunsetenv(kInternal); }

    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        // A negative key means the module failed to load, with the reason in lcError.
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("ciscapture")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->objectName(), QStringLiteral("CIS Snapshot Control"));
        // The framework's default bit depth.
        QCOMPARE(lpDock->GetImageBitDepth(0), PravixWidget().GetImageBitDepth(0));
        // The test owns the chooser it asks for and checks only its dynamic type.
        std::unique_ptr<PlotChooserWidget> lpChooser(lpDock->CreatePlotChooser(-1));
        QVERIFY(dynamic_cast<tcCISSnapshotPlotChooser*>(lpChooser.get()));
    }

    void TheShutterModeAndItsParameter_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("global");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("parameter"); // -1: not sent
        QTest::newRow("Rook7340 global") << "Rook7340" << true << 1 << 80;
        // A lower-case model name with a suffix still gets the Rook7340's parameter 4: the rolling
        // shutter sends mode 0 and the value 200.
        QTest::newRow("rook7340 rolling") << "rook7340-b" << false << 0 << 200;
        // Other CIS models get the shutter mode but never parameter 4.
        QTest::newRow("another CIS model") << "Rook5000" << true << 1 << -1;
    }
    void TheShutterModeAndItsParameter()
    {
        QFETCH(QString, model);
        QFETCH(bool, global);
        QFETCH(int, mode);
        QFETCH(int, parameter);
        tcCisDockRig lcRig(model.toLatin1().constData());
        if (global)
            lcRig.Click("globalShutter");
        else
        {
            // Global is clicked first so that clicking rolling is a change away from a checked
            // global button, whatever the start state.
            lcRig.Click("globalShutter");
            lcRig.Click("rollingShutter");
        }
        // Waits until the shutter requests have reached the camera before its state is read.
        lcRig.Received(kSimGetExposure);
        const tsSimState lsState = lcRig.mpServer->Camera().State();
        QCOMPARE(int(lsState.CisShutterMode), mode);
        // Parameter 4 is stored as raw bytes: exactly four, holding a little-endian 32-bit value.
        const auto lpParameter = lsState.Parameters.find(4);
        if (parameter < 0)
            QVERIFY(lpParameter == lsState.Parameters.end());
        else
        {
            QVERIFY(lpParameter != lsState.Parameters.end());
            QCOMPARE(int(lpParameter->second.size()), 4);
            QCOMPARE(int(GetU32LE(lpParameter->second.data())), parameter);
            QVERIFY(
                lcRig.mHost.LogLines().contains(QStringLiteral("VXSetParameter 4 (%1): 0").arg(parameter)));
        }
        QVERIFY(
            lcRig.mHost.LogLines().contains(QStringLiteral("Calling VXCISSetShutterMode(%1) : 0").arg(mode)));
    }

    void TheAreaRuleGuardsEveryCapture()
    {
        tcCisDockRig lcRig("Rook7340");
        // Three clear cycles, which must show up in the read's payload and in the log.
        lcRig.Find<QSpinBox>("clearSpinBox")->setValue(3);
        // 64 x 1024 is accepted: the width is divisible by 64, and the 2-byte pixels make 131072
        // bytes, four blocks of 32 KiB.
        lcRig.SetArea(64, 1024);
        // Clears the records so that only this capture's requests and log lines are checked.
        lcRig.ClearReceived();
        lcRig.mHost.ClearRecords();
        lcRig.Click("captureButton");
        std::vector<tsSimReceivedFrame> lcReads = lcRig.Received(kSimReadCcdArea);
        QCOMPARE(int(lcReads.size()), 1);
        QCOMPARE(int(GetU16LE(lcReads[0].Payload.data(), 4)), 1024); // rows
        QCOMPARE(int(GetU16LE(lcReads[0].Payload.data(), 6)), 64);   // columns
        QCOMPARE(int(GetU16LE(lcReads[0].Payload.data(), 10)), 3);   // clear cycles
        // The second argument in the logged call is the clear cycle count.
        QVERIFY(lcRig.mHost.LogLines().contains("Calling VXReadCCDArea(1,3) : 0"));
        // Ends the running capture before the next area is tried.
        lcRig.Click("abortButton");

        // 100 x 1000: the rule explained, nothing sent.
        lcRig.SetArea(100, 1000);
        lcRig.ClearReceived();
        lcRig.mHost.ClearRecords();
        lcRig.Click("captureButton");
        QVERIFY(lcRig.Received(kSimReadCcdArea).empty());
        // The status shows the start of the read and then the refusal, with no request made.
        QCOMPARE(lcRig.mHost.StatusTexts(),
                 (QStringList{"Reading CCD...", "ReadCCD Not Called, bad Area Size Requested"}));
        const QList<tcScriptedPrompt::tsPrompt> lcBoxes = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcBoxes.size(), 1);
        // The headline as the box's text, the rule as its informative text.
        QCOMPARE(lcBoxes[0].Text, QStringLiteral("Bad Area Parameters Requested"));
        // The headline stays out of the informative text, which holds the rule over nine lines.
        QCOMPARE(lcBoxes[0].Detail.split('\n').size(), 9);
        QVERIFY(lcBoxes[0].Detail.startsWith("The CIS cameras require Area Sizes According to the following:\n"
                                             "   Width must be divisible by 64 \n"));
        QVERIFY(
            lcBoxes[0].Detail.endsWith(" of 16 K pixels (e.g., 16x1024) or are less than 32 K pixels in size"));
        // The dock's own check reports a refused area as -1.
        QCOMPARE(lcRig.mpDock->checkCisAreaSize(), -1);
        lcRig.SetArea(128, 256);
        // 128 x 256 passes: 65536 bytes, the rules test's small case.
        QCOMPARE(lcRig.mpDock->checkCisAreaSize(), 1);
        lcRig.SetArea(3, 3);
        // 3 x 3 is refused: 9 pixels of 2 bytes make 18 bytes, which is not divisible by 4.
        QCOMPARE(lcRig.mpDock->checkCisAreaSize(), -1);
    }

    void ClearClearsTheHostsCamera()
    {
        tcCisDockRig lcRig("Rook7340");
        lcRig.ClearReceived();
        lcRig.mHost.ClearRecords();
        lcRig.Click("clearButton");
        // Exactly one clear request reaches the camera, with only the clearing status shown.
        QCOMPARE(int(lcRig.Received(kSimClearCcd).size()), 1);
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Clearing CCD..."});

        tcCisDockRig lcNoCamera;
        // The rig without a camera shows the clearing status followed by the failure.
        lcNoCamera.Click("clearButton");
        QCOMPARE(lcNoCamera.mHost.StatusTexts(),
                 (QStringList{"Clearing CCD...", "Error: CCD Clear failed!"}));

        // Without a host there is no camera to ask for: nothing is called.
        tcCISSnapshotDock lcOrphan(nullptr, 0);
        // This passes as long as the click returns without a call to a missing host.
        lcOrphan.findChild<QAbstractButton*>("clearButton")->click();
    }

    void RepeatAgainstContinuousAndTheVariable()
    {
        {
            // Scoped so that this rig, made without the variable, is destroyed before the variable
            // is set.
            tcCisDockRig lcRig;
            QVERIFY(lcRig.Find<QCheckBox>("repeatCheckbox")->isHidden());
        }
        qputenv(kInternal, "");
        tcCisDockRig lcRig;
        QCheckBox* lpRepeat = lcRig.Find<QCheckBox>("repeatCheckbox");
        QVERIFY(!lpRepeat->isHidden());
        lpRepeat->setChecked(true);
        // Ticking Continuous unticks and disables a ticked repeat box.
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        QVERIFY(!lpRepeat->isChecked());
        QVERIFY(!lpRepeat->isEnabled());
        // Unticking Continuous enables repeat again but leaves it unticked.
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(false);
        QVERIFY(lpRepeat->isEnabled());
        QVERIFY(!lpRepeat->isChecked());
    }

    void TheTestPatternDialog()
    {
        tcCisDockRig lcRig("Rook7340");
        // Before the dialog closed once the camera change sent "no pattern".
        QCOMPARE(int(lcRig.mpServer->Camera().State().TestPattern), 0);
        auto* lpDialog = lcRig.mpDock->findChild<tcTestPatternDialog*>();
        QVERIFY(lpDialog);
        QComboBox* lpCombo = lpDialog->findChild<QComboBox*>("PatternComboBox");
        // Two patterns, with the gradient selected at first.
        QCOMPARE(lpCombo->count(), 2);
        QCOMPARE(lpCombo->currentText(), QStringLiteral("Sensor Gradient"));
        // The gradient takes no parameters, so every parameter box is hidden.
        for (int i = 0; i < tcTestPatternDialog::kParameterCount; ++i)
            QVERIFY(lpDialog->findChild<QSpinBox*>(QStringLiteral("param_%1").arg(i))->isHidden());

        // Ticked before "configure..." was ever accepted: the pattern the dialog shows pre-selected.
        QGroupBox* lpGroup = lcRig.Find<QGroupBox>("UseTestPatternButton");
        // setChecked does not emit clicked, so the clicked signal the dock reacts to is invoked by
        // hand.
        lpGroup->setChecked(true);
        QMetaObject::invokeMethod(lpGroup, "clicked", Q_ARG(bool, true));
        // Waits until the pattern request has reached the camera.
        lcRig.Received(kSimGetExposure);
        QCOMPARE(int(lcRig.mpServer->Camera().State().TestPattern), 1);
        // Resets the simulated pattern so the next check proves that the dialog sent it again.
        lcRig.mpServer->Camera().UpdateState([](tsSimState& arState) { arState.TestPattern = 0; });

        // The dialog records its choice as it closes.
        lcRig.mPrompt.AnswerModal(
            [](QDialog& arDialog)
            {
                arDialog.done(QDialog::Accepted);
                return int(QDialog::Accepted);
            });
        lcRig.Click("ConfigTestPatternButton");
        lcRig.Received(kSimGetExposure);
        QCOMPARE(int(lcRig.mpServer->Camera().State().TestPattern), 1);

        lcRig.mPrompt.AnswerModal(
            [](QDialog& arDialog)
            {
                // Selects the first entry before accepting, which the camera then receives as
                // pattern 0.
                arDialog.findChild<QComboBox*>("PatternComboBox")->setCurrentIndex(0);
                arDialog.done(QDialog::Accepted);
                return int(QDialog::Accepted);
            });
        lcRig.Click("ConfigTestPatternButton");
        lcRig.Received(kSimGetExposure);
        QCOMPARE(int(lcRig.mpServer->Camera().State().TestPattern), 0);
        QVERIFY(lcRig.mHost.LogLines().contains("Calling VXSetTestPattern() : 0"));
    }
};

QTEST_MAIN(tcCisDockTest)
#include "dock_test.moc"
