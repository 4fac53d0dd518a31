// The CIS capture plugin in the viewer's main window against a simulated Rook7340 camera on
// loopback: the global shutter with its camera parameter, an area read with its clear cycles, an
// area the CIS rule refuses, Clear, background subtraction, and one-frame reads chained by the
// repeat mode, each started from the image of the one before.
#include "CisTestConstants.h"
#include "DockSession.h"
#include "PravixWidget.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include "frame/ByteOrder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint32_t kDarkValue = 100;
// The difference between the light and dark values, 150 - 100 = 50, is what the subtraction test
// expects.
constexpr uint32_t kLightValue = 150;
// Reads chained by repeat, each one frame, as fast as the camera sends them.
constexpr int kChainedReads = 40;
} // namespace

class tcCisCaptureViewerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
    QList<tcIntCamImage> mcImages;

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        return mpDock->findChild<tWidget*>(QLatin1String(acName));
    }
    void SetArea(int anWidth, int anHeight) const
    {
        Find<QSpinBox>("startRow")->setValue(0);
        Find<QSpinBox>("startCol")->setValue(0);
        Find<QSpinBox>("endRow")->setValue(anHeight - 1);
        Find<QSpinBox>("endCol")->setValue(anWidth - 1);
    }

private slots:
    void init()
    {
        // Set before the dock is created, so the repeat box is shown for the repeat test.
        qputenv(kInternal, "1");
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "Rook7340";
        lsConfig.Rows = kSensorRows;
        lsConfig.Cols = kSensorCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        OpenDockSession(*mpHarness, kDockName, this, mpDock, [this](PravixWidget* apSource, int anIndex) {
            if (anIndex == 0) mcImages.append(apSource->GetImage(0));
        });
        // Without an open dock the waits below would use a null pointer.
        if (QTest::currentTestFailed()) return;
        // The area boxes are enabled only once the dock has the camera.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QSpinBox>("startRow")->isEnabled(), kWaitMs);
    }

    void cleanup()
    {
        mpHarness.reset();
        mcImages.clear();
        qunsetenv(kInternal);
    }

    void GlobalShutterAndAnAreaWithClearCycles()
    {
        Find<QAbstractButton>("globalShutter")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().CisShutterMode, 1u, kWaitMs);
        // The dock may have sent the rolling shutter's value at start: wait for the global one.
        const auto lfShutterParameter = [this]() -> uint32_t {
            const tsSimState lsState = mpHarness->Camera().State();
            const auto lpFound = lsState.Parameters.find(4);
            // A parameter that was never sent reads as 0, which keeps the wait going.
            return lpFound == lsState.Parameters.end() ? 0u : GetU32LE(lpFound->second.data());
        };
        QTRY_COMPARE_WITH_TIMEOUT(lfShutterParameter(), 80u, kWaitMs);

        // 64 x 1024 splits into 32 KiB blocks and is accepted.
        SetArea(64, 1024);
        Find<QSpinBox>("clearSpinBox")->setValue(3);
        // Only requests from this capture are looked at.
        mpHarness->Camera().ClearReceived();
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), 1, kWaitMs);
        QCOMPARE(mcImages[0].Cols, 64);
        QCOMPARE(mcImages[0].Rows, 1024);
        // Row 700, column 63 is the area's last column, indexed on the active width.
        QCOMPARE(mcImages[0].Pixels.at(700 * mcImages[0].ActiveCols + 63), int(SimPixel16(1, 700, 63)));
        bool lbRead = false;
        for (const tsSimReceivedFrame& lrFrame : mpHarness->Camera().ReceivedFrames())
            if (lrFrame.MsgId == kSimReadCcdArea)
            {
                lbRead = true;
                // The clear cycle count sits at byte 10 of the read's payload.
                QCOMPARE(int(GetU16LE(lrFrame.Payload.data(), 10)), 3);
            }
        QVERIFY(lbRead);
    }

    void ARefusedAreaSendsNothingAndClearClears()
    {
        // 100 x 1000 is refused: the area needs blocks, and the width is not divisible by 64.
        SetArea(100, 1000);
        mpHarness->Camera().ClearReceived();
        Find<QAbstractButton>("captureButton")->click();
        // The warning is counted straight after the click, with no wait.
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eWarning), 1);
        Find<QAbstractButton>("clearButton")->click();
        VX_AWAIT_REQUESTS(*mpHarness, kWaitMs, SIM_REQUEST(kSimClearCcd));
        // Checked after the clear request has arrived: the refused capture sent no read.
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimReadCcdArea), size_t(0));
    }

    void DarkAndLightGiveTheirDifference()
    {
        // A small area, accepted without splitting into blocks.
        SetArea(128, 256);
        MeasureDarkBackground(*mpHarness, *mpDock, 2, kDarkValue, kWaitMs);
        if (QTest::currentTestFailed()) return;
        // Each later picture is flat at the light value.
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = kLightValue; });
        mcImages.clear();
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), 1, kWaitMs);
        // Image 2 holds the difference, 150 - 100 = 50; pixel row 3, column 9 is indexed on the
        // sensor width.
        QCOMPARE(mpDock->GetImage(2).Pixels.value(3 * kSensorCols + 9), int(kLightValue - kDarkValue));
    }

    void RepeatChainsReadsWithoutAFailedStart()
    {
        // Records every status the dock sends while the repeat runs.
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        SetArea(128, 256);
        // Short capture cycles: many reads in little time.
        Find<QDoubleSpinBox>("exposureSpinBox")->setValue(1.0);
        // Takes the interval box's own minimum rather than a fixed value.
        Find<QSpinBox>("intervalSpinBox")->setValue(Find<QSpinBox>("intervalSpinBox")->minimum());
        Find<QCheckBox>("repeatCheckbox")->setChecked(true);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(mcImages.size() >= kChainedReads, kWaitMs);
        // Stops the chain so no read is left running after the test.
        Find<QCheckBox>("repeatCheckbox")->setChecked(false);
        for (const QList<QVariant>& lrArgs : lcStatus)
            QVERIFY2(!lrArgs.at(0).toString().startsWith("Error"), qPrintable(lrArgs.at(0).toString()));
        // Every image is the first of its own read.
        for (const tcIntCamImage& lrImage : mcImages)
            QCOMPARE(lrImage.FrameSeqNo, 1);
    }
};

// The same two plugins and docks as the binning test.
VX_VIEWER_TEST_MAIN(tcCisCaptureViewerTest, {"connectdock", "ciscapture"},
                    {"Connection", "CIS Snapshot Control"})

#include "e2e_viewer_test.moc"
