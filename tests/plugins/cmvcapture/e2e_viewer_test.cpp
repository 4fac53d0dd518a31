// The CMV capture plugin in the viewer's main window against a simulated CMV camera on loopback:
// the camera connected through the connection dock, the bit depth a CMV8000 reports, counted frames
// of the CMV800 window in the middle of its sensor, three row bands read as one image, HDR and
// exposure 2 in the sensor's registers
// from the exposure the camera was sent, and background subtraction on the PC.
#include "DockSession.h"
#include "DrainedFramePeriod.h"
#include "PlotId.h"
#include "PravixWidget.h"
#include "SimPixelPattern.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
// The 800 x 600 window at column 1280, row 948 is the middle of this sensor.
constexpr uint16_t kCmv8000Rows = 2496;
// (3360 - 800) / 2 = 1280 and (2496 - 600) / 2 = 948 give the start column and row that the page
// shows for the CMV8000.
constexpr uint16_t kCmv8000Cols = 3360;
constexpr uint16_t kSmallRows = 64;
constexpr uint16_t kSmallCols = 256;
// This is an upper bound for each wait on loopback. Frames are delivered at the drained frame
// period that Start sets.
constexpr int kWaitMs = 20000;
constexpr int kThreeFrames = 3;
// The camera's flat value while the background is measured. The later light value 150 minus this
// value gives the 50 that the corrected image must hold.
constexpr uint32_t kDarkValue = 100;
constexpr uint32_t kLightValue = 150;
constexpr char kDockName[] = "CMV Snapshot Control";
} // namespace

class tcCmvCaptureViewerTest : public QObject
{
    Q_OBJECT

private:
    // Reset in cleanup, so each test gets its own viewer and camera.
    std::unique_ptr<tcViewerHarness> mpHarness;
    // A QPointer because the dock belongs to the harness's window and goes away with it.
    QPointer<PravixWidget> mpDock;
    // Filled by the image callback with source 0 images only; cleared in cleanup and before the
    // light capture.
    QList<tcIntCamImage> mcImages;

    // Builds the harness for a model and sensor size, opens the dock through the connection dock,
    // then waits until the page has read the camera.
    void Start(const char* acModel, uint16_t anRows, uint16_t anCols, uint32_t anRegister83)
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = acModel;
        lsConfig.Rows = anRows;
        lsConfig.Cols = anCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        mpHarness->Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.FramePeriodMs = kDrainedFramePeriodMs;
                // Callers pass 2 for the CMV8000, which then reports 10 bits, and 0 for the
                // CMV4000, which stays at 12.
                arState.Registers[83] = anRegister83;
            });
        OpenDockSession(*mpHarness, kDockName, this, mpDock, [this](PravixWidget* apSource, int anIndex) {
            if (anIndex == 0) mcImages.append(apSource->GetImage(0));
        });
        // If OpenDockSession failed, the test returns here so that it does not wait on a dock that
        // is absent.
        if (QTest::currentTestFailed()) return;
        // The page has read the camera once its controls are enabled.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QSpinBox>("startY")->isEnabled(), kWaitMs);
    }
    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        return mpDock->findChild<tWidget*>(QLatin1String(acName));
    }
    // An address the camera never wrote reads as 0, so a cleared bit and an untouched register
    // compare alike.
    uint32_t Register(uint32_t anAddress) const
    {
        const tsSimState lsState = mpHarness->Camera().State();
        const auto lpFound = lsState.Registers.find(anAddress);
        return lpFound == lsState.Registers.end() ? 0 : lpFound->second;
    }

private slots:
    void cleanup()
    {
        mpHarness.reset();
        mcImages.clear();
    }

    void ACmv8000SendsItsMiddleWindowAtTenBits()
    {
        Start("CMV8000", kCmv8000Rows, kCmv8000Cols, 2);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(mpDock->GetImageBitDepth(0), 10);
        QCOMPARE(Find<QSpinBox>("startX")->value(), 1280);
        QCOMPARE(Find<QSpinBox>("startY")->value(), 948);
        Find<QSpinBox>("numframesSpinbox")->setValue(kThreeFrames);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), kThreeFrames, kWaitMs);
        for (int lnFrame = 0; lnFrame < kThreeFrames; ++lnFrame)
        {
            const tcIntCamImage& lrImage = mcImages.at(lnFrame);
            QCOMPARE(lrImage.FrameSeqNo, lnFrame + 1);
            QCOMPARE(lrImage.Rows, 600);
            QCOMPARE(lrImage.Cols, 800);
            QCOMPARE(lrImage.StartRow, 948);
            QCOMPARE(lrImage.StartCol, 1280);
            // The rows and columns cover the window's first, an inner and its last (948 + 600 - 1
            // and 1280 + 800 - 1). Pixels are indexed by sensor position through ActiveCols.
            for (int r : {948, 1200, 1547})
                for (int c : {1280, 1700, 2079})
                    QCOMPARE(lrImage.Pixels.at(r * lrImage.ActiveCols + c),
                             int(SimPixel16(lnFrame + 1, r, c)));
        }
    }

    void ThreeBandsArriveAsThoseBands()
    {
        Start("CMV4000", kSmallRows, kSmallCols, 0);
        if (QTest::currentTestFailed()) return;
        Find<QAbstractButton>("multiROIRB")->click();
        Find<QSpinBox>("numROISB")->setValue(3);
        const int lnStarts[] = {2, 10, 30};
        const int lnHeights[] = {4, 4, 8};
        for (int i = 0; i < 3; ++i)
        {
            Find<QComboBox>("regionComboBox")->setCurrentIndex(i);
            Find<QSpinBox>("startY")->setValue(lnStarts[i]);
            Find<QSpinBox>("height")->setValue(lnHeights[i]);
        }
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), 1, kWaitMs);
        QCOMPARE(int(mpHarness->Camera().State().Region.Count), 3);
        // The bands come stacked from the first band's start row, each row with its own pixels.
        const tcIntCamImage& lrImage = mcImages.front();
        // Band 0 fills rows 2 to 5, band 1 fills rows 6 to 9 with sensor rows 10 to 13, and band 2
        // fills rows 10 to 17 with sensor rows 30 to 37.
        int lnRow = lnStarts[0];
        for (int i = 0; i < 3; ++i)
            for (int r = 0; r < lnHeights[i]; ++r, ++lnRow)
                for (int c : {0, 100, kSmallCols - 1})
                    QCOMPARE(lrImage.Pixels.at(lnRow * lrImage.ActiveCols + c),
                             int(SimPixel16(1, lnStarts[i] + r, c)));
    }

    void HdrAndExposure2FromTheExposureSent()
    {
        Start("CMV4000", kSmallRows, kSmallCols, 0);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(mpDock->GetImageBitDepth(0), 12);
        Find<QDoubleSpinBox>("exposureSpinBox")->setValue(10.0);
        Find<QDoubleSpinBox>("exposure2SpinBox")->setValue(2.5);
        Find<QCheckBox>("interleavedModeCB")->setChecked(true);
        // Bit 1 of register 40 is the HDR bit. The wait ends once the checkbox's write has reached
        // the camera.
        QTRY_COMPARE_WITH_TIMEOUT(Register(40) & 0x2u, 0x2u, kWaitMs);
        // At 100 units per ms, 2.5 ms is 250, which fits in register 44's byte, so registers 45
        // and 46 stay 0.
        QCOMPARE(Register(44), 250u);
        QCOMPARE(Register(45), 0u);
        QCOMPARE(Register(46), 0u);
    }

    void DarkAndLightGiveTheirDifference()
    {
        Start("CMV4000", kSmallRows, kSmallCols, 0);
        if (QTest::currentTestFailed()) return;
        // The background is taken from 2 frames at the dark value. After that the camera's flat
        // value is raised to the light value.
        MeasureDarkBackground(*mpHarness, *mpDock, 2, kDarkValue, kWaitMs);
        if (QTest::currentTestFailed()) return;
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = kLightValue; });
        mcImages.clear();
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), 1, kWaitMs);
        const tcIntCamImage lcCorrected = mpDock->GetImage(2);
        // Row 5, column 7 is an arbitrary inner pixel. The corrected source 2 must hold 150 - 100
        // and the background source 1 must hold 100.
        QCOMPARE(lcCorrected.Pixels.value(5 * kSmallCols + 7), int(kLightValue - kDarkValue));
        QCOMPARE(mpDock->GetImage(1).Pixels.value(0), int(kDarkValue));
    }
};

VX_VIEWER_TEST_MAIN(tcCmvCaptureViewerTest, {"connectdock", "cmvcapture"},
                    {"Connection", "CMV Snapshot Control"})

#include "e2e_viewer_test.moc"
