// The dock's background measurement and subtraction, driven as an operator does (Measure, Stop,
// the frame count, the group) with the images handed in through the host: the state table with its
// label, the two readout kinds kept apart, and the image indexes announced after each image.
#include "DockRig.h"
#include "SnapshotTestConstants.h"

#include <QtTest>

#include <vector>

namespace
{
// Also marks an expected value in the case tables for an image that was never formed, since Probe
// gives this for anything with seven or fewer pixels.
constexpr int kEmpty = -1;     // the image has no pixels
// The pixel compared: row 1, column 0 lies inside every window the cases use.
constexpr int kProbeIndex = 6;

// One operator or host step in a case. Run maps each act to one rig call; only Area, Binned,
// AreaShifted and Frames read the accompanying Value.
enum class teAct
{
    Measure,     // waits for the camera's previous read to end, then presses "Measure"
    Area,        // an area frame of the value
    Binned,      // a binned frame of the value
    AreaShifted, // an area frame of the value whose window starts one row lower
    Stop,        // presses "Stop Capture"
    Frames,      // sets the background frame count to the value
    GroupOn,
    GroupOff,
    CameraGone // the host's handle becomes -1
};

// Value defaults to 0, so acts that need no number are written as just {teAct::Measure} and the
// like.
struct tsAct
{
    teAct Act;
    int Value = 0;
};

// The expected state once all Acts have run on a fresh rig with subtraction on and the frame count
// set to Frames. The noise and corrected fields are the probe pixel, or kEmpty when that image is
// absent. Label is the dock's label text, and Warning, when set, is the exact message the case
// must emit.
struct tsCase
{
    const char* Name;
    int Frames;
    std::vector<tsAct> Acts;
    int AreaNoise;
    int BinnedNoise;
    bool AreaValid;
    bool BinnedValid;
    int AreaCorrected;
    int BinnedCorrected;
    const char* Label;
    const char* Warning = nullptr;
};

// The size check keeps at() in range, so an empty image compares as kEmpty instead of failing.
int Probe(const tcIntCamImage& acImage)
{
    return acImage.Pixels.size() > kProbeIndex ? acImage.Pixels.at(kProbeIndex) : kEmpty;
}

const char* const kValid = "Background Valid";
const char* const kInvalid = "Background Invalid";

// Worked example: in the second case the background is (100 + 200 + 300) / 3 = 200, and the next
// frame of 250 is corrected to 50. In the frame-count case, 100 and 200 are averaged with 300 once
// the count drops to 1, giving 200, and then 400 - 200 = 200. In the area and binned case, 70000
// arrives after the area measurement has finished and is not used; the second Measure takes 70100,
// and 70150 is corrected to 50.
const tsCase kCases[] = {
    {"one frame is the background at once",
     1,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::Area, 130}},
     100,
     kEmpty,
     true,
     false,
     30,
     kEmpty,
     kValid},
    {"three frames 100, 200, 300 average to 200",
     3,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::Area, 200}, {teAct::Area, 300}, {teAct::Area, 250}},
     200,
     kEmpty,
     true,
     false,
     50,
     kEmpty,
     kValid},
    {"a running measurement counts its frames",
     3,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::Area, 200}},
     150,
     kEmpty,
     false,
     false,
     kEmpty,
     kEmpty,
     "Measuring Frame 2"},
    {"a frame of another window is not subtracted",
     1,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::AreaShifted, 150}},
     100,
     kEmpty,
     true,
     false,
     150,
     kEmpty,
     kValid,
     "tcSnapshotDock::SubtractImages :Images are not the same dimension  L = 1,0 6x2   R = 0,0 6x4"},
    {"area and binned backgrounds are kept apart",
     1,
     {{teAct::Measure},
      {teAct::Area, 100},
      {teAct::Binned, 70000},
      {teAct::Area, 120},
      {teAct::Measure},
      {teAct::Binned, 70100},
      {teAct::Binned, 70150},
      {teAct::Area, 130}},
     100,
     70100,
     true,
     true,
     30,
     50,
     kValid},
    {"lowering the frame count ends the measurement with the next frame",
     5,
     {{teAct::Measure},
      {teAct::Area, 100},
      {teAct::Area, 200},
      {teAct::Frames, 1},
      {teAct::Area, 300},
      {teAct::Area, 400}},
     200,
     kEmpty,
     true,
     false,
     200,
     kEmpty,
     kValid},
    {"stop ends the measurement without a background",
     3,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::Stop}, {teAct::Area, 200}, {teAct::Area, 300}},
     100,
     kEmpty,
     false,
     false,
     kEmpty,
     kEmpty,
     kInvalid},
    {"a camera change ends the measurement without a background",
     3,
     {{teAct::Measure}, {teAct::Area, 100}, {teAct::CameraGone}, {teAct::Area, 200}, {teAct::Area, 300}},
     100,
     kEmpty,
     false,
     false,
     kEmpty,
     kEmpty,
     kInvalid},
    {"frames while the group is off are not measured",
     2,
     {{teAct::Measure},
      {teAct::GroupOff},
      {teAct::Area, 100},
      {teAct::GroupOn},
      {teAct::Area, 200},
      {teAct::Area, 300}},
     250,
     kEmpty,
     true,
     false,
     300,
     kEmpty,
     kValid},
};

// QCOMPARE in a void function only returns from it on failure, so the caller checks
// QTest::currentTestFailed after each act.
void Run(tcDockRig& arRig, const tsAct& arAct)
{
    switch (arAct.Act)
    {
    case teAct::Measure:
        // Pressing Measure while the camera's previous read is still running would be refused, so
        // the act first waits for that read to end.
        QCOMPARE(VXWaitCompletion(arRig.mnHandle, kWaitMs), int(VXRC_OK));
        arRig.Click("MeasureDarkCurrent");
        break;
    case teAct::Area:
        arRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, arAct.Value));
        break;
    case teAct::Binned:
        arRig.Deliver(FlatImage(VX_IMAGE_TYPE_BINNED, arAct.Value));
        break;
    case teAct::AreaShifted:
        // These dimensions produce the window in the case's warning, "L = 1,0 6x2", against the
        // usual "0,0 6x4". Changing them means changing that expected text too.
        arRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, arAct.Value, 4, 6, 1, 2));
        break;
    case teAct::Stop:
        arRig.Click("abortButton");
        break;
    case teAct::Frames:
        arRig.SetValue("DarkFrames", arAct.Value);
        break;
    case teAct::GroupOn:
    case teAct::GroupOff:
        arRig.SetBackgroundSubtraction(arAct.Act == teAct::GroupOn);
        break;
    case teAct::CameraGone:
        // A handle of -1 stands for the camera changing, and the cases expect it to end a running
        // measurement without a background.
        arRig.mHost.SetCameraHandle(-1);
        break;
    }
}

// The indexes announced after one image.
struct tsAnnounceCase
{
    const char* Name;
    bool Group;
    int Type;
    bool AreaValid; // an area background was measured first
    // The image indexes expected on the host's ImageReady, in the order they are emitted.
    QList<int> Indexes;
};

// With the group on, an area image announces 0 and 1, and also 3 once an area background is valid.
// A binned image announces 0 and 2 even beside an area background. Other readout types announce
// only 0.
const tsAnnounceCase kAnnounceCases[] = {
    {"subtraction off", false, VX_IMAGE_TYPE_AREA, true, {0}},
    {"area, no background yet", true, VX_IMAGE_TYPE_AREA, false, {0, 1}},
    {"area with a background", true, VX_IMAGE_TYPE_AREA, true, {0, 1, 3}},
    {"binned, no background yet", true, VX_IMAGE_TYPE_BINNED, false, {0, 2}},
    {"binned beside an area background", true, VX_IMAGE_TYPE_BINNED, true, {0, 2}},
    {"another readout type", true, VX_IMAGE_TYPE_MASK_H, true, {0}},
};
} // namespace

class tcDockBackgroundTest : public QObject
{
    Q_OBJECT

private slots:
    void StateTable()
    {
        for (const tsCase& lrCase : kCases)
        {
            // A fresh rig for each case keeps backgrounds, frame counts and labels from carrying
            // over between rows.
            tcDockRig lcRig(true);
            QVERIFY(lcRig.mnHandle >= 0);
            lcRig.SetBackgroundSubtraction(true);
            lcRig.SetValue("DarkFrames", lrCase.Frames);
            // The expectation has to be registered before the acts that produce the message. If
            // the message never comes, the test fails.
            if (lrCase.Warning) QTest::ignoreMessage(QtWarningMsg, lrCase.Warning);
            for (const tsAct& lrAct : lrCase.Acts)
            {
                Run(lcRig, lrAct);
                // Names the failing row, since the table runs inside one test function.
                if (QTest::currentTestFailed()) QFAIL(lrCase.Name);
            }

            const tsBackground& lrArea = lcRig.mpDock->AreaBackground();
            const tsBackground& lrBinned = lcRig.mpDock->BinnedBackground();
            const QByteArray lcName(lrCase.Name);
            QVERIFY2(Probe(lrArea.Noise) == lrCase.AreaNoise, lcName);
            QVERIFY2(Probe(lrBinned.Noise) == lrCase.BinnedNoise, lcName);
            QVERIFY2(lrArea.Valid == lrCase.AreaValid, lcName);
            QVERIFY2(lrBinned.Valid == lrCase.BinnedValid, lcName);
            QVERIFY2(Probe(lrArea.Corrected) == lrCase.AreaCorrected, lcName);
            QVERIFY2(Probe(lrBinned.Corrected) == lrCase.BinnedCorrected, lcName);
            // On a label mismatch the message shows the actual label beside the case name.
            QVERIFY2(lcRig.Label() == QLatin1String(lrCase.Label), qPrintable(lcName + ": " + lcRig.Label()));
            // The sources hand out what the state holds.
            QVERIFY2(Probe(lcRig.mpDock->GetImage(tcSnapshotDock::keSourceNoiseArea)) == lrCase.AreaNoise,
                     lcName);
            QVERIFY2(Probe(lcRig.mpDock->GetImage(tcSnapshotDock::keSourceCorrectedBinned)) ==
                         lrCase.BinnedCorrected,
                     lcName);
        }
    }

    void AFailedReadEndsTheMeasurement()
    {
        // The logged call below shows the library answering VXRC_BAD_HANDLE for this rig.
        tcDockRig lcRig(false); // no camera: the library refuses the read
        lcRig.SetBackgroundSubtraction(true);
        lcRig.Click("MeasureDarkCurrent");
        // The refused read must leave no measurement running and give exactly one status message.
        QVERIFY(!lcRig.mpDock->Measurement().Measuring());
        QCOMPARE(lcRig.mHost.StatusTexts().size(), 1);
        QVERIFY2(
            lcRig.mHost.StatusTexts().at(0).endsWith("[tcSnapshotDock::onMeasureDarkCurrentClicked] Error: "
                                                     "ReadCCD call failed (return value non-zero)"),
            qPrintable(lcRig.mHost.StatusTexts().at(0)));
        const QString lcCall = QStringLiteral("[tcSnapshotDock::onMeasureDarkCurrentClicked] Calling "
                                              "VXReadCCDArea(1,0) : %1")
                                   .arg(int(VXRC_BAD_HANDLE));
        const QStringList lcLines = lcRig.mHost.LogLines();
        QVERIFY(std::any_of(lcLines.begin(), lcLines.end(),
                            [&](const QString& acLine) { return acLine.endsWith(lcCall); }));
        // A frame delivered after the failed start must not become a background.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 100));
        QVERIFY(lcRig.mpDock->AreaBackground().Noise.Pixels.isEmpty());
    }

    void EachImageAnnouncesTheIndexesThatChanged()
    {
        for (const tsAnnounceCase& lrCase : kAnnounceCases)
        {
            tcDockRig lcRig(true);
            QVERIFY(lcRig.mnHandle >= 0);
            // An area background is measured here with subtraction on, before the group is set to
            // the case's value, so "subtraction off" still has a valid background.
            if (lrCase.AreaValid)
            {
                lcRig.SetBackgroundSubtraction(true);
                lcRig.Click("MeasureDarkCurrent");
                lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 100));
                QVERIFY(lcRig.mpDock->AreaBackground().Valid);
            }
            lcRig.SetBackgroundSubtraction(lrCase.Group);

            QList<int> lcIndexes;
            QList<int> lcPlots;
            // The connections use lcWatch as their context, so they are dropped at the end of each
            // iteration. Later rigs then never call lambdas that capture this iteration's locals.
            QObject lcWatch;
            // What reaches the host's relays, in order.
            QObject::connect(&lcRig.mHost, &tcFakeHost::ImageReady, &lcWatch,
                             [&](PravixWidget* apSource, int anIndex)
                             {
                                 QCOMPARE(apSource, lcRig.mpDock);
                                 // Every image index must be announced before any plot.
                                 QVERIFY(lcPlots.isEmpty());
                                 lcIndexes.append(anIndex);
                             });
            QObject::connect(&lcRig.mHost, &tcFakeHost::PlotReady, &lcWatch,
                             [&](PravixWidget*, int anPlotId) { lcPlots.append(anPlotId); });
            lcRig.Deliver(FlatImage(lrCase.Type, 120));
            QVERIFY2(lcIndexes == lrCase.Indexes, lrCase.Name);
            // Each image, whatever its type, announces exactly one plot, kNoPlotId.
            QVERIFY2(lcPlots == QList<int>{kNoPlotId}, lrCase.Name);
        }
    }
};

QTEST_MAIN(tcDockBackgroundTest)
#include "dock_background_test.moc"
