// The CCD capture plugin in the viewer's main window against the simulated camera on loopback: the
// window loads the plugin module beside the connection plugin, the camera is connected through the
// connection dock, and the operator's presses on the capture dock reach the camera; images come
// back through the callback bridge and the window's relays, and are pulled from the dock as the
// display plugins pull them.
#include "DockSession.h"
#include "DrainedFramePeriod.h"
#include "PlotId.h"
#include "PravixWidget.h"
#include "SimPixelPattern.h"
#include "SnapshotDock.h"
#include "SnapshotTestConstants.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The camera's full width: the area page's end column starts at 1023, so a narrower sensor would
// have its area sent before the camera's area is read.
constexpr uint16_t kFrameRows = 32;
constexpr int kQuietMs = 300;
constexpr uint32_t kDarkValue = 100;
constexpr uint32_t kLightValue = 150;

// One image the dock announced (index 0), pulled as a display pulls it, with its row plots.
struct tsPulled
{
    tcIntCamImage Image;
    std::vector<QVector<double>> Rows;
};

class tcCcdCaptureViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpHarness = std::make_unique<tcViewerHarness>(tsSimCcdCamera{kFrameRows, kSimCols, kDrainedFramePeriodMs});
        OpenDockSession(*mpHarness, kDockName, this, mpDock,
                        [this](PravixWidget* apSource, int anIndex) { Pull(apSource, anIndex); });
        // A capture started while the dock still programs the readout finds the camera busy, so every
        // test starts once the set-up has gone out; a loaded machine takes its time over it.
        if (!QTest::currentTestFailed()) AwaitConnectionSetUp();
    }

    void cleanup()
    {
        // Closing the window closes the camera through the connection dock.
        mpHarness.reset();
        mcPulled.clear();
        mcIndexes.clear();
    }

    void ConnectingReadsTheCameraAndProgramsTheReadout()
    {
        // Connecting kept the dock (the plugin group of the camera's model lists it).
        QCOMPARE(mpHarness->FindPlugin(QLatin1String(kDockName)), mpDock.data());

        AwaitConnectionSetUp();
        const tsSimState lsState = mpHarness->Camera().State();
        QCOMPARE(lsState.TestPattern, 0u);
        QCOMPARE(lsState.StoredArea.Rows, kFrameRows);
        QCOMPARE(lsState.StoredArea.Cols, kSimCols);
        QVERIFY(Find<QWidget>("startRow")->isEnabled());
    }

    void ThreeAreaFramesWithTheirRowPlots()
    {
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        Find<QSpinBox>("numframesSpinbox")->setValue(kThreeFrames);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcPulled.size(), kThreeFrames, kWaitMs);

        for (int lnFrame = 0; lnFrame < kThreeFrames; ++lnFrame)
        {
            const tsPulled& lrPulled = mcPulled.at(lnFrame);
            const tcIntCamImage& lrImage = lrPulled.Image;
            const uint32_t lnImageNo = lnFrame + 1;
            QCOMPARE(lrImage.ImageType, int(VX_IMAGE_TYPE_AREA));
            QCOMPARE(lrImage.FrameSeqNo, lnFrame + 1);
            QCOMPARE(lrImage.ActiveRows, int(kFrameRows));
            QCOMPARE(lrImage.ActiveCols, int(kSimCols));
            QCOMPARE(int(lrPulled.Rows.size()), int(kFrameRows));
            for (int r = 0; r < kFrameRows; ++r)
                for (int c = 0; c < kSimCols; ++c)
                {
                    const int lnExpected = SimPixel16(lnImageNo, r, c);
                    if (lrImage.Pixels.at(r * kSimCols + c) != lnExpected ||
                        lrPulled.Rows[r].at(c) != lnExpected)
                        QFAIL(
                            qPrintable(QStringLiteral("frame %1 pixel (%2, %3)").arg(lnFrame).arg(r).arg(c)));
                }
        }
        // Without background subtraction each image announces index 0 alone.
        QCOMPARE(mcIndexes, (QList<int>{0, 0, 0}));
        QStringList lcTexts;
        for (const QList<QVariant>& lrArgs : lcStatus)
            lcTexts.append(lrArgs.at(0).toString());
        QCOMPARE(lcTexts, (QStringList{"Reading CCD...", "Frame 1 of 3", "Frame 2 of 3", "Frame 3 of 3"}));
    }

    void ABinnedFrameKeepsValuesAbove16Bits()
    {
        Find<QAbstractButton>("binnedReadButton")->click();
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcPulled.size(), 1, kWaitMs);
        const tcIntCamImage& lrImage = mcPulled.front().Image;
        QCOMPARE(lrImage.ImageType, int(VX_IMAGE_TYPE_BINNED));
        QCOMPARE(lrImage.Cols, int(kSimCols));
        QVERIFY(lrImage.Rows >= 1);
        QVERIFY(!mcPulled.front().Rows.empty());
        for (int c = 0; c < kSimCols; ++c)
        {
            const int lnExpected = int(SimPixel32(1, lrImage.StartRow, c));
            QVERIFY(lnExpected > 0xFFFF);
            QCOMPARE(lrImage.Pixels.at(lrImage.StartRow * lrImage.ActiveCols + c), lnExpected);
            QCOMPARE(mcPulled.front().Rows.at(lrImage.StartRow).at(c), double(lnExpected));
        }
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimReadCcdBinned), size_t(1));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimReadCcdArea), size_t(0));
    }

    void ContinuousCaptureUntilStop()
    {
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(mcPulled.size() >= kThreeFrames, kWaitMs);
        const size_t lnAborts = mpHarness->Camera().ReceivedCount(kSimAbortRead); // the open sends one
        Find<QAbstractButton>("abortButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!mpHarness->Camera().StreamActive(), kWaitMs);
        QTest::qWait(kQuietMs); // images already on their way arrive
        const int lnImages = mcPulled.size();
        QTest::qWait(kQuietMs);
        QCOMPARE(mcPulled.size(), lnImages);
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimAbortRead), lnAborts + 1);

        QStringList lcTexts;
        for (const QList<QVariant>& lrArgs : lcStatus)
            lcTexts.append(lrArgs.at(0).toString());
        QVERIFY2(lcTexts.contains("Aborting Read"), qPrintable(lcTexts.join('|')));
        // Continuous images show their running number.
        QCOMPARE(lcTexts.at(1), QStringLiteral("Image %1").arg(mcPulled.front().Image.ImageNo));
    }

    void DarkFramesOf100AndALightFrameOf150GiveACorrectedImageOf50()
    {
        MeasureDarkBackground(*mpHarness, *mpDock, kThreeFrames, kDarkValue, kWaitMs);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(mcIndexes, (QList<int>{0, 1, 0, 1, 0, 1, 3}));

        mcIndexes.clear();
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = kLightValue; });
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcIndexes, (QList<int>{0, 1, 3}), kWaitMs);

        const tcIntCamImage lcNoise = mpDock->GetImage(1);
        const tcIntCamImage lcCorrected = mpDock->GetImage(3);
        QCOMPARE(lcCorrected.Pixels.size(), kFrameRows * kSimCols);
        for (int i = 0; i < lcCorrected.Pixels.size(); ++i)
        {
            QCOMPARE(lcNoise.Pixels.at(i), int(kDarkValue));
            QCOMPARE(lcCorrected.Pixels.at(i), int(kLightValue - kDarkValue));
        }
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(
            mpDock->GetPlotData(ComposePlotId(tcSnapshotDock::kePlotRowCorrected, kFrameRows - 1), lcX, lcY));
        QCOMPARE(lcY.size(), int(kSimCols));
        QCOMPARE(*std::min_element(lcY.begin(), lcY.end()), double(kLightValue - kDarkValue));
        QCOMPARE(*std::max_element(lcY.begin(), lcY.end()), double(kLightValue - kDarkValue));
        QVERIFY(mpDock->GetImage(4).Pixels.isEmpty()); // the binned kind has no background
    }

private:
    // Since the camera started: the library's open reads the record, then the bridge, then the dock
    // (which reads it and sends its test pattern state), then the area page (record, area, exposure,
    // interval probe, shortest interval, interval), then the binned page, which reads the record and,
    // hidden, sends nothing more.
    void AwaitConnectionSetUp()
    {
        VX_AWAIT_REQUESTS(*mpHarness, kWaitMs, SIM_REQUEST(kSimGetHardwareInfo),
                          SIM_REQUEST(kSimGetHardwareInfo), SIM_REQUEST(kSimGetHardwareInfo),
                          SIM_REQUEST(kSimSetTestPattern), SIM_REQUEST(kSimGetHardwareInfo),
                          SIM_REQUEST(kSimSetCcdArea), SIM_REQUEST(kSimSetExposure),
                          SIM_REQUEST(kSimSetImageInterval), SIM_REQUEST(kSimGetImageIntervals),
                          SIM_REQUEST(kSimSetImageInterval), SIM_REQUEST(kSimGetHardwareInfo));
    }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }

    // The window's relay of ImageReady: what a display plugin that follows the dock does.
    void Pull(PravixWidget* apSource, int anIndex)
    {
        if (apSource != mpDock) return;
        mcIndexes.append(anIndex);
        if (anIndex != 0) return;
        tsPulled lcPulled;
        lcPulled.Image = apSource->GetImage(0);
        for (int r = 0;; ++r)
        {
            QVarLengthArray<double, 256> lcX;
            QVarLengthArray<double, 256> lcY;
            if (!apSource->GetPlotData(ComposePlotId(tcSnapshotDock::kePlotRowRaw, r), lcX, lcY)) break;
            lcPulled.Rows.emplace_back(lcY.begin(), lcY.end());
        }
        mcPulled.append(lcPulled);
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
    QList<tsPulled> mcPulled;
    QList<int> mcIndexes;
};

} // namespace

VX_VIEWER_TEST_MAIN(tcCcdCaptureViewerTest, {"connectdock", "ccdcapture"}, {"Connection", "Snapshot Control"})

#include "e2e_viewer_test.moc"
