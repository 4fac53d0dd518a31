// The spectral dock's camera side: the module's dock, the bit depth by model, the bin codes, the
// cooling wait and the offset initialisation, the read sequence with its backup timer, and stop.
#include "AwaitedRequests.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"
#include "SimMsgIds.h"
#include "SpectralCameraRules.h"
#include "SpectralRig.h"

#include <QElapsedTimer>
#include <chrono>
#include <thread>
#include <QSettings>
#include <QtTest>

namespace
{
// Serves as the host's camera handle in two places: the bins case without a camera, where the
// settings load logs "Calling VXSetBinParam() : -1", and the refused-stop case, where the abort
// logs "Calling VXAbortRead() : -3".
constexpr int kBadHandle = 999; // no camera is open under it
// The value written into the bit-depth register for the register-reading models to report 10 bits.
// Writing 0 leaves the flag clear, and those models then stay at 12.
constexpr uint32_t kTenBitRegister = kBitDepth10Flag;
// Ten minutes, so in ContinuousChainsAReadPerImage the only images are the ones the test hands
// over through Deliver.
constexpr uint32_t kNoImageMs = 600000; // an exposure no test waits for: the read stays running
// The finisher thread sleeps this long before it aborts, so the delivered image lands while its
// read is still unfinished in the library.
constexpr int kFinishingMs = 50;        // how long a read takes to finish after its image

// The codes of the default "bins" setting, one per row of the 70-row sensor.
std::vector<uint8_t> DefaultCodes()
{
    // Every row starts with the bin code and then takes its exceptions. Rows 3, 49 and 69 are
    // discarded, rows 51 to 58 (eight rows) are summed, and row 59 sends. Index 69 is the last row
    // of the 70. TheBinCodes expects this list whenever no "bins" key is written.
    std::vector<uint8_t> lcCodes(kRigSensorRows, kBinCodeBin);
    lcCodes[3] = lcCodes[49] = lcCodes[69] = kBinCodeDiscard;
    for (int r = 51; r <= 58; ++r)
        lcCodes[r] = kBinCodeSum;
    lcCodes[59] = kBinCodeSend;
    return lcCodes;
}

// Copies only the first CodeCount codes of the camera's first vertical bin set, so a comparison
// ignores any entries past the count the camera stored.
std::vector<uint8_t> StoredCodes(tcSimCamera& arCamera)
{
    const tsSimBinSet lsSet = arCamera.State().VerticalBinSets[0];
    return std::vector<uint8_t>(lsSet.Codes.begin(), lsSet.Codes.begin() + lsSet.CodeCount);
}

// Drops the whole "Calibration" group from the default settings. Without this, the Offset and
// ZeroMean values that InitializeAsksWhileWarm writes would reach the tests that run after it.
void ClearCalibrationGroup()
{
    QSettings lcSettings;
    lcSettings.remove(QStringLiteral("Calibration"));
}

// One row of TheBitDepthByModel. RegisterReads is how many bit-depth register reads the camera
// must receive: 1 for the models whose depth comes from the register, 0 for those that stay at 12
// without asking.
struct tsDepthCase
{
    const char* Name;
    const char* Model;
    uint32_t Register;  // register 83 of the camera
    bool FailRead;      // the register read's reply is cut short
    int Depth;
    size_t RegisterReads;
};

// One row of TheCoolingWait. Tenths is the heartbeat's temperature in tenths of a degree, so -61
// reads as -6.1. Reached says whether that heartbeat initialises the camera.
struct tsCoolingCase
{
    const char* Name;
    bool LoadSettings; // the set-point -6.0 of the default settings, else none yet
    int16_t Tenths;
    bool Reached;
};

// One row of TheBinCodes. CodeRequests counts the bin-parameter requests the camera receives.
// ReadRequest is the read that a single acquisition sends. Log is a line that must appear after
// the settings load, or nullptr when nothing is checked.
struct tsBinsCase
{
    const char* Name;
    bool Camera;
    QVariant Bins; // invalid: the default
    size_t CodeRequests;
    uint32_t ReadRequest;
    const char* Log;
};

class tcDockCameraTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test slot, so each slot starts with no calibration group.
    void init() { ClearCalibrationGroup(); }

    // Loads the real plugin module through the fake host. Without a camera, index 3 still reports
    // 12 bits. A second widget request returns null because the module hands out only one dock.
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("spectracapture")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->objectName(), QStringLiteral("Spectral Snapshot Control"));
        QCOMPARE(lpDock->GetImageSourceNames(), (QStringList{"Raw Image", "Noise - Area", "Noise - Binned",
                                                             "Corrected Area", "Corrected Binned"}));
        QCOMPARE(lpDock->GetImageBitDepth(3), 12);
        QVERIFY(!lcHost.CreatePluginWidget(lnKey)); // one dock only
    }

    // With no camera and no settings loaded, only the single-read button is usable. The set-point
    // is kNoSetpointC and the bin list is empty until settings are loaded.
    void TheConstructionState()
    {
        tcSpectralRig lcRig(false);
        QVERIFY(!lcRig.Enabled("AcquireStopButton"));
        QVERIFY(lcRig.Enabled("AcquireSingleButton"));
        QVERIFY(!lcRig.Enabled("WaveLengthsBtn"));
        QVERIFY(!lcRig.Enabled("RamanBtn"));
        QVERIFY(!lcRig.Enabled("groupBoxWaveLength"));
        QVERIFY(lcRig.Find<QWidget>("label_Cooling")->isHidden());
        QCOMPARE(lcRig.Find<QLabel>("CalibrationFilenameLabel")->text(), QString());
        QCOMPARE(lcRig.mpDock->Setpoint(), kNoSetpointC);
        QVERIFY(lcRig.mpDock->BinCodes().empty());
        // The calibration folder is made with the data location above it.
        QVERIFY(QDir(lcRig.mpDock->CalibrationFolder()).exists());
        QVERIFY(lcRig.mpDock->CalibrationFolder().endsWith("/CalibrationFiles/"));
    }

    // The rig's callback prepares the simulated camera for each case: it writes the register and,
    // where asked, a reply fault. Afterwards the dock's bit depth, its image bit depth, the number
    // of register reads and the log are all checked against the row.
    void TheBitDepthByModel()
    {
        // Only names starting with "Orivo8000" or "cmv8000", exactly as written or wholly in lower
        // case, read the register. For example, "CMV8000-S" with the flag set gets 12 and no read,
        // while "cmv8000-S" gets 10.
        const tsDepthCase kCases[] = {
            {"Orivo8000, 10-bit flag", "Orivo8000", kTenBitRegister, false, 10, 1},
            {"Orivo8000, flag clear", "Orivo8000", 0, false, 12, 1},
            {"Orivo8000, read failed", "Orivo8000", kTenBitRegister, true, 12, 1},
            // Prefixes count as written or in lower case, not in any case.
            {"cmv8000", "cmv8000-S", kTenBitRegister, false, 10, 1},
            {"Orivo8000 in lower case", "orivo8000", kTenBitRegister, false, 10, 1},
            {"cmv8000 in capitals", "CMV8000-S", kTenBitRegister, false, 12, 0},
            {"Orivo8000 in capitals", "ORIVO8000", kTenBitRegister, false, 12, 0},
            {"Orivo800", "Orivo800", kTenBitRegister, false, 12, 0},
            {"Orivo300", "Orivo300", kTenBitRegister, false, 12, 0},
            {"another model", "Spectro-1", kTenBitRegister, false, 12, 0},
        };
        for (const tsDepthCase& lrCase : kCases)
        {
            tcSpectralRig lcRig(true, lrCase.Model,
                                [&](tcSimCamera& arCamera)
                                {
                                    arCamera.UpdateState([&](tsSimState& arState)
                                                         { arState.Registers[kBitDepthRegister] = lrCase.Register; });
                                    // The Resize fault cuts short the reply to the 32-bit register
                                    // read. The dock then keeps 12 bits and logs the engineering
                                    // command with a negative result.
                                    if (lrCase.FailRead)
                                        arCamera.AddReplyFault(
                                            {teSimReplyFault::Resize, kSimRead32Data, 1, 0});
                                });
            QVERIFY2(lcRig.mnHandle >= 0, lrCase.Name);
            QVERIFY2(lcRig.mpDock->BitDepth() == lrCase.Depth, lrCase.Name);
            QVERIFY2(lcRig.mpDock->GetImageBitDepth(0) == lrCase.Depth, lrCase.Name);
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimRead32Data) == lrCase.RegisterReads, lrCase.Name);
            const QStringList lcLines = lcRig.mHost.LogLines();
            // The "Detected Bit Depth" line is written only after a register read that succeeded.
            const bool lbDetected = lcLines.contains(QStringLiteral("Detected Bit Depth for Camera is %1").arg(lrCase.Depth));
            QVERIFY2(lbDetected == (lrCase.RegisterReads == 1 && !lrCase.FailRead), lrCase.Name);
            const bool lbFailureLogged =
                std::any_of(lcLines.begin(), lcLines.end(),
                            [](const QString& acLine) { return acLine.startsWith("Calling VXEngineeringCommand(100) : -"); });
            QVERIFY2(lbFailureLogged == lrCase.FailRead, qPrintable(lcLines.join('\n')));
            // Every camera is cooled and waits for its set-point.
            QTRY_COMPARE(lcRig.Camera().State().CoolingOn, 1u);
            QVERIFY2(!lcRig.Find<QWidget>("label_Cooling")->isHidden(), lrCase.Name);
            // No heartbeat has reported the set-point yet, so the camera is not initialised.
            QVERIFY2(!lcRig.mpDock->Initialised(), lrCase.Name);
        }
    }

    void TheBinCodes()
    {
        // These are the expected codes for the short setting {"0","4","5"}. Its three codes fill
        // rows 0 to 2, in that order as bin, sum and send, and every remaining row is padded with
        // the discard code.
        std::vector<uint8_t> lcPadded(kRigSensorRows, kBinCodeDiscard);
        lcPadded[1] = kBinCodeSum;
        lcPadded[2] = kBinCodeSend;
        lcPadded[0] = kBinCodeBin;
        // With the default setting, one bin-parameter request is followed by a binned read. An
        // empty string sends no codes and the read becomes an area read. With a bad handle the bin
        // call fails at settings load and no acquisition is tried.
        const tsBinsCase kCases[] = {
            {"default", true, QVariant(), 1, kSimReadCcdBinned, "Calling VXSetBinParam() : 0"},
            {"empty: area reads", true, QVariant(QString()), 0, kSimReadCcdArea, nullptr},
            {"short: padded", true, QVariant(QStringList{"0", "4", "5"}), 1, kSimReadCcdBinned,
             "Calling VXSetBinParam() : 0"},
            {"no record read", false, QVariant(), 0, 0, "Calling VXSetBinParam() : -1"},
        };
        for (const tsBinsCase& lrCase : kCases)
        {
            tcSpectralRig lcRig(lrCase.Camera);
            // The handle is replaced before the settings load, because that load is what sends the
            // bin parameters.
            if (!lrCase.Camera) lcRig.mHost.SetCameraHandle(kBadHandle);
            lcRig.LoadSettings(
                [&](QSettings& arSettings)
                {
                    // An invalid Bins value leaves the key unwritten, so the dock falls back to
                    // its default codes.
                    if (lrCase.Bins.isValid()) arSettings.setValue("bins", lrCase.Bins);
                });
            if (lrCase.Log) QVERIFY2(lcRig.mHost.LogLines().contains(lrCase.Log), lrCase.Name);
            if (!lrCase.Camera) continue;
            lcRig.Click("AcquireSingleButton");
            // The bin-parameter count is checked only after the read is seen. The codes went out
            // during the settings load, before any read.
            QTRY_VERIFY2_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(lrCase.ReadRequest) == 1, lrCase.Name, kRequestWaitMs);
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimSetBinParam) == lrCase.CodeRequests, lrCase.Name);
            if (lrCase.CodeRequests == 0) continue;
            // Only the short case reaches this line with a valid Bins value, because the
            // empty-string case stops above with zero code requests.
            const std::vector<uint8_t> lcExpected = lrCase.Bins.isValid() ? lcPadded : DefaultCodes();
            QVERIFY2(StoredCodes(lcRig.Camera()) == lcExpected, lrCase.Name);
        }
        // The stored list keeps its length; only what is sent is padded.
        tcSpectralRig lcRig(true);
        // Two codes are loaded. The dock keeps those two, while the camera would receive the full
        // padded 70.
        lcRig.LoadSettings([](QSettings& arSettings) { arSettings.setValue("bins", QStringList{"0", "4"}); });
        QCOMPARE(lcRig.mpDock->BinCodes().size(), size_t(2));
    }

    void TheCoolingWait()
    {
        // With the default set-point of -6.0, readings from -6.1 to -5.9 count as reached and -6.2
        // or -5.8 do not. With no set-point loaded, the first heartbeat counts as reached even at
        // 25.0.
        const tsCoolingCase kCases[] = {
            {"no set-point yet: the first heartbeat", false, 250, true},
            {"-6.0 at -6.0", true, -60, true},
            {"-6.0 at -6.1", true, -61, true},
            {"-6.0 at -5.9", true, -59, true},
            {"-6.0 at -6.2", true, -62, false},
            {"-6.0 at -5.8", true, -58, false},
        };
        for (const tsCoolingCase& lrCase : kCases)
        {
            tcSpectralRig lcRig(true);
            if (lrCase.LoadSettings) lcRig.LoadSettings();
            lcRig.Beat(lrCase.Tenths);
            QVERIFY2(lcRig.mpDock->Initialised() == lrCase.Reached, lrCase.Name);
            // Reaching the set-point hides the cooling label and shows exactly one information
            // prompt.
            QVERIFY2(lcRig.Find<QWidget>("label_Cooling")->isHidden() == lrCase.Reached, lrCase.Name);
            QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation) == (lrCase.Reached ? 1 : 0), lrCase.Name);
            if (lrCase.Reached)
            {
                // The offset request reaches the camera asynchronously after the prompt, so it is
                // polled with the request timeout.
                QTRY_VERIFY2_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimSetCcdOffset) == 1, lrCase.Name, kRequestWaitMs);
                // Later heartbeats do not initialise again.
                lcRig.Beat(lrCase.Tenths);
                QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation) == 1, lrCase.Name);
            }
            // No cooling case ever produces a question prompt; the heartbeat path does not ask
            // one.
            QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eQuestion) == 0, lrCase.Name);
        }
    }

    void InitializeAsksWhileWarm()
    {
        // Without a camera nothing happens.
        {
            // Without a camera the button shows no prompt of any kind.
            tcSpectralRig lcRig(false);
            lcRig.Click("InitCameraBtn");
            QVERIFY(lcRig.mPrompt.Prompts().isEmpty());
        }
        {
            // The block scope destroys the QSettings object, writing the values before the rigs
            // below load them. ZeroMean false is what reaches the camera as 0.
            QSettings lcSettings;
            lcSettings.setValue("Calibration/Offset", 1234);
            lcSettings.setValue("Calibration/ZeroMean", false);
        }
        for (const bool lbYes : {false, true})
        {
            tcSpectralRig lcRig(true);
            lcRig.LoadSettings();
            // A reading of 0.00 is six degrees above the -6.00 set-point, so cooling is unfinished
            // and the button has to ask.
            lcRig.Beat(0);
            QVERIFY(!lcRig.mpDock->Initialised());
            // The answer is scripted before the click, because the question is asked within the
            // click itself.
            lcRig.mPrompt.AnswerQuestion(lbYes);
            lcRig.Click("InitCameraBtn");
            QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eQuestion),
                     QStringList{"Initialize|Camera cooling is not complete.\nTarget temperature is -6.00, current "
                                 "temp is 0.00.\n     Do you wish to proceed?"});
            QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eQuestion).front().Icon, tcDialogPrompt::eWarningIcon);
            if (!lbYes)
            {
                QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
                // The 100 ms wait gives a late offset request time to show up before the test
                // asserts that none was sent.
                QTest::qWait(100);
                QCOMPARE(lcRig.Camera().ReceivedCount(kSimSetCcdOffset), size_t(0));
                continue;
            }
            QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation),
                     QStringList{"Camera Ready|Please verify sensor is dark before proceeding.\nAny stray light "
                                 "incident on the sensor during initialization can cause the CCD offset to be "
                                 "biased incorrectly.\npress \"Ok\" button to continue."});
            // The offset and zero-mean values come from the calibration settings written above.
            // The log line "Setting CCD Offset to 1234 0 : 0" reports both values and a zero
            // result.
            QCOMPARE(lcRig.Camera().State().Offset, uint16_t(1234));
            QCOMPARE(lcRig.Camera().State().OffsetZeroMean, uint16_t(0));
            QVERIFY(lcRig.mHost.LogLines().contains("Setting CCD Offset to 1234 0 : 0"));
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
            // The button leaves the heartbeat's initialisation to come once the set-point is met.
            QVERIFY(!lcRig.mpDock->Initialised());
        }
    }

    // Earlier traffic is cleared first, so only the click's requests are compared. They must
    // arrive in order: image interval, exposure, CCD area, then the binned read.
    void ASingleReadProgramsTheReadoutFirst()
    {
        tcSpectralRig lcRig(true);
        lcRig.LoadSettings();
        lcRig.Camera().ClearReceived();
        lcRig.mHost.ClearRecords();
        lcRig.Click("AcquireSingleButton");
        tcAwaitedRequests lcAwaited({SIM_REQUEST(kSimSetImageInterval), SIM_REQUEST(kSimSetExposure),
                                     SIM_REQUEST(kSimSetCcdArea), SIM_REQUEST(kSimReadCcdBinned)});
        // The wait lasts until the comparison is no longer pending. Requiring eComplete afterwards
        // turns a wrong or out-of-order request into a failure instead of a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(lcAwaited.Compare(lcRig.Camera().ReceivedFrames()) != tcAwaitedRequests::ePending,
                                 kRequestWaitMs);
        QCOMPARE(lcAwaited.Compare(lcRig.Camera().ReceivedFrames()), tcAwaitedRequests::eComplete);
        const tsSimState lsState = lcRig.Camera().State();
        // The default settings give an interval of 200 and an exposure of 20. The area starts at
        // row 0 and column 0, spans all 70 rows, and is one column short of the sensor width, as
        // the logged 1023 shows.
        QCOMPARE(lsState.ImageIntervals[0], 200u);
        QCOMPARE(lsState.ExposureMs, 20u);
        QCOMPARE(lsState.StoredArea.StartRow, uint16_t(0));
        QCOMPARE(lsState.StoredArea.StartCol, uint16_t(0));
        QCOMPARE(lsState.StoredArea.Rows, kRigSensorRows);
        QCOMPARE(lsState.StoredArea.Cols, uint16_t(kRigSensorCols - 1));
        QCOMPARE(lcRig.mHost.LogLines().filter(QRegularExpression("^Calling ")),
                 (QStringList{"Calling VXSetImageInterval(200) : 0", "Calling VXSetExposure(20) : 0",
                              "Calling VXSetCCDArea(0,0,70,1023) : 0", "Calling VXReadCCDBinned(1,4) : 0"}));
        // The single read shows only one status text.
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Reading CCD..."});
    }

    void TheBackupTimerBringsTheStartButtonsBack()
    {
        // With a 250 ms exposure, the lower bound below works out to 2 * 250 * 9 / 10 = 450 ms.
        constexpr int kExposureMs = 250;
        // Without a camera as with one whose image never comes.
        for (const bool lbCamera : {false, true})
        {
            tcSpectralRig lcRig(lbCamera);
            lcRig.LoadSettings([](QSettings& arSettings) { arSettings.setValue("ExposureTime", kExposureMs); });
            QElapsedTimer lcTimer;
            lcTimer.start();
            lcRig.Click("AcquireSingleButton");
            // While the read runs, both start buttons, Save and Stop are all disabled.
            QVERIFY(!lcRig.Enabled("AcquireSingleButton"));
            QVERIFY(!lcRig.Enabled("AcquireContinuousButton"));
            QVERIFY(!lcRig.Enabled("SaveBtn"));
            QVERIFY(!lcRig.Enabled("AcquireStopButton"));
            // Without a camera the error status appears at once, yet the buttons still come back
            // only through the backup timer.
            if (!lbCamera) QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Error: No Camera Connected!"});
            QTRY_VERIFY_WITH_TIMEOUT(lcRig.Enabled("AcquireSingleButton"), kRequestWaitMs);
            // Twice the exposure; the timer may fire a little early.
            QVERIFY2(lcTimer.elapsed() >= 2 * kExposureMs * 9 / 10, qPrintable(QString::number(lcTimer.elapsed())));
            QVERIFY(lcRig.Enabled("AcquireContinuousButton"));
            QVERIFY(lcRig.Enabled("SaveBtn"));
            // Stop stays disabled after the timer, because a single read never enables it.
            QVERIFY(!lcRig.Enabled("AcquireStopButton"));
        }
    }

    void StopEndsContinuousReading()
    {
        struct tsStopCase
        {
            const char* Name;
            bool Camera;
            // A value of -1 leaves no camera. kBadHandle makes the abort fail with -3, which the
            // status reports as "Error: Aborting Read".
            int Handle; // 0: the rig's camera
            QStringList Statuses;
            const char* Log;
        };
        const tsStopCase kCases[] = {
            {"stop", true, 0, {"Aborting Read"}, "Calling VXAbortRead() : 0"},
            {"stop, abort refused", false, kBadHandle, {"Error: Aborting Read"}, "Calling VXAbortRead() : -3"},
            {"stop without a camera", false, -1, {}, nullptr},
        };
        for (const tsStopCase& lrCase : kCases)
        {
            tcSpectralRig lcRig(lrCase.Camera);
            if (lrCase.Handle != 0) lcRig.mHost.SetCameraHandle(lrCase.Handle);
            // Continuous mode starts even without a camera, so every stop case has a run to end.
            lcRig.Click("AcquireContinuousButton");
            QVERIFY2(lcRig.mpDock->Continuous(), lrCase.Name);
            QVERIFY2(lcRig.Enabled("AcquireStopButton"), lrCase.Name);
            QVERIFY2(!lcRig.Enabled("AcquireSingleButton"), lrCase.Name);
            // Records are cleared so that only the statuses and log lines written by the stop are
            // compared.
            lcRig.mHost.ClearRecords();
            lcRig.Click("AcquireStopButton");
            QVERIFY2(lcRig.mHost.StatusTexts() == lrCase.Statuses, lrCase.Name);
            if (lrCase.Log) QVERIFY2(lcRig.mHost.LogLines().contains(lrCase.Log), lrCase.Name);
            // Whether or not the abort succeeded, the run ends and the start buttons and Save come
            // back.
            QVERIFY2(!lcRig.mpDock->Continuous(), lrCase.Name);
            QVERIFY2(!lcRig.Enabled("AcquireStopButton"), lrCase.Name);
            QVERIFY2(lcRig.Enabled("AcquireSingleButton") && lcRig.Enabled("AcquireContinuousButton") &&
                         lcRig.Enabled("SaveBtn"),
                     lrCase.Name);
        }
    }

    void ContinuousChainsAReadPerImage()
    {
        // Area reads (an empty bin list) whose images never come by themselves: the test delivers
        // them, and aborting a read is what finishes it in the library.
        tcSpectralRig lcRig(true);
        lcRig.LoadSettings(
            [](QSettings& arSettings)
            {
                arSettings.setValue("bins", QString());
                arSettings.setValue("ExposureTime", kNoImageMs);
            });
        lcRig.Click("AcquireContinuousButton");
        // Each round waits for the i-th area read, marks it finished through the library's abort,
        // and then delivers its image. Each delivered image chains the next read, so three rounds
        // end with four reads.
        for (int i = 1; i <= 3; ++i)
        {
            QTRY_VERIFY_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimReadCcdArea) == size_t(i), kRequestWaitMs);
            // The test calls the library directly on the rig's handle, outside the dock.
            VXAbortRead(lcRig.mnHandle); // finished, as after its last image
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 5));
        }
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimReadCcdArea), size_t(4), kRequestWaitMs);

        // An image that arrives while its read is still finishing in the library: the chained start
        // waits for the read to finish instead of failing and ending the run.
        std::thread lcFinisher(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(kFinishingMs));
                VXAbortRead(lcRig.mnHandle);
            });
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 5));
        lcFinisher.join();
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimReadCcdArea), size_t(5), kRequestWaitMs);
        // If the chained start had failed, it would have posted this status and ended the run; the
        // next check confirms the run continues.
        QVERIFY2(!lcRig.mHost.StatusTexts().contains("Error: ReadCCD call failed (return value non-zero)"),
                 qPrintable(lcRig.mHost.StatusTexts().join('|')));
        QVERIFY(lcRig.mpDock->Continuous());
        // Ends the chain of reads before the test slot returns.
        lcRig.Click("AcquireStopButton");
    }
};

} // namespace

// QTEST_MAIN supplies main, which creates the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tcDockCameraTest)
#include "dock_camera_test.moc"
