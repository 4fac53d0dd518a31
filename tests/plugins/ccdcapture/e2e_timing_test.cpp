// Capture timing in the real viewer against the simulated camera, which paces its images by the
// exposure and the frame interval the capture dock sets: three frames of a 300 ms exposure take at
// least 900 ms, and with a 0 ms exposure the camera's own frame period paces them. Only lower
// bounds on time, with a generous time-out: a loaded machine can only make a capture slower.
#include "PravixWidget.h"
#include "SnapshotTestConstants.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint16_t kShortFrameRows = 8;
// The camera's pace while no exposure is set; above the area page's 10 ms frame interval, so the
// interval does not hide it.
constexpr uint32_t kIdleFramePeriodMs = 150;
constexpr int kLongExposureMs = 300;
// Upper bound for a capture or a setting to arrive; far above what either needs.
constexpr int kCaptureWaitMs = 20000;
// Images of a capture that ended would have arrived within it.
constexpr int kAfterCaptureQuietMs = 2 * kLongExposureMs;
} // namespace

class tcCaptureTimingTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpHarness = std::make_unique<tcViewerHarness>(tsSimCcdCamera{kShortFrameRows, kSimCols, kIdleFramePeriodMs});
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QVERIFY2(mpDock, "the dock is shown by default");
        connect(&mpHarness->Window(), &tcMainGuiWindow::ImageReady, this,
                [this](PravixWidget* apSource, int anIndex)
                {
                    if (apSource == mpDock && anIndex == 0) ++mnImages;
                });
    }

    void cleanup()
    {
        mpHarness.reset();
        mnImages = 0;
    }

    void ThreeFramesTakeThreeExposures_data()
    {
        QTest::addColumn<int>("exposureMs");
        QTest::addColumn<int>("leastMs");
        QTest::newRow("300 ms exposure") << kLongExposureMs << kThreeFrames * kLongExposureMs;
        QTest::newRow("0 ms exposure: the camera's frame period")
            << 0 << kThreeFrames * int(kIdleFramePeriodMs);
    }

    void ThreeFramesTakeThreeExposures()
    {
        QFETCH(int, exposureMs);
        QFETCH(int, leastMs);
        // The area page's exposure: the binned page has one of the same name.
        auto* lpExposure = mpHarness->FindIn<QSpinBox>(QStringLiteral("AreaReadoutSettings"),
                                                       QStringLiteral("exposureSpinBox"));
        auto* lpFrames = mpDock->findChild<QSpinBox*>(QStringLiteral("numframesSpinbox"));
        auto* lpCapture = mpDock->findChild<QAbstractButton*>(QStringLiteral("captureButton"));
        QVERIFY(lpExposure && lpFrames && lpCapture);
        lpExposure->setValue(exposureMs);
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().ExposureMs, uint32_t(exposureMs), kCaptureWaitMs);
        lpFrames->setValue(kThreeFrames);

        QElapsedTimer lcTimer;
        lcTimer.start();
        lpCapture->click();
        QTRY_COMPARE_WITH_TIMEOUT(mnImages, kThreeFrames, kCaptureWaitMs);
        const qint64 lnTookMs = lcTimer.elapsed();
        QVERIFY2(lnTookMs >= leastMs,
                 qPrintable(QStringLiteral("three frames took %1 ms, at least %2 ms expected")
                                .arg(lnTookMs)
                                .arg(leastMs)));
        QTest::qWait(kAfterCaptureQuietMs);
        QCOMPARE(mnImages, kThreeFrames);
    }

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
    int mnImages = 0;
};

VX_VIEWER_TEST_MAIN(tcCaptureTimingTest, {"connectdock", "ccdcapture"}, {"Connection", "Snapshot Control"})

#include "e2e_timing_test.moc"
