// The spectral readout page: it sends the exposure only while shown, follows the dock's handle
// changes with the record, the area and then the exposure, and bounds the integration time.
#include "AreaReadoutSettings.h"
#include "AwaitedRequests.h"
#include "SimMsgIds.h"
#include "SpectralRig.h"

#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

namespace
{
// The quiet wait after which the absence of a request counts as proof that none is coming; the
// QTRY waits use kRequestWaitMs only as an upper bound.
constexpr int kRequestQuietMs = 200;
} // namespace

class tcPageTest : public QObject
{
    Q_OBJECT

private slots:
    void AHiddenPageSendsNothingUntilShown()
    {
        tcSpectralRig lcRig(true);
        QVERIFY(lcRig.mnHandle >= 0);
        auto* lpPage = lcRig.mpDock->findChild<tcAreaReadoutSettings*>();
        QVERIFY(lpPage);
        // The page must be the stack's only page and its current one, so the spin box found below
        // is this page's own.
        QCOMPARE(lcRig.Find<QStackedWidget>("readoutConfigStack")->count(), 1);
        QCOMPARE(lcRig.Find<QStackedWidget>("readoutConfigStack")->currentWidget(), lpPage);
        // The area is read once even while the host is still hidden; only the exposure waits for
        // the page to be shown.
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimGetAreaEx), size_t(1), kRequestWaitMs);
        const QStringList lcLines = lcRig.mHost.LogLines();
        QVERIFY(lcLines.contains("Calling VXGetCameraHardwareInfo() : 0"));
        QVERIFY(lcLines.contains("Calling getCameraROIState() : 0"));
        lcRig.Find<QSpinBox>("exposureSpinBox")->setValue(35); // an edit alone sends nothing
        QTest::qWait(kRequestQuietMs);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimSetExposure), size_t(0));

        // Showing the host sends the exposure edited while hidden, so 35 should reach the camera
        // exactly once.
        lcRig.mHost.show();
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimSetExposure), size_t(1), kRequestWaitMs);
        QCOMPARE(lcRig.Camera().State().ExposureMs, 35u);
        QVERIFY(lcRig.mHost.LogLines().contains("Calling VXSetExposure(35) : 0"));
        QCOMPARE(lpPage->programROI(), 0);
    }

    void AHandleChangeReadsRecordAndAreaThenSendsTheExposure()
    {
        tcSpectralRig lcRig(true);
        lcRig.mHost.show();
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Camera().ReceivedCount(kSimSetExposure), size_t(1), kRequestWaitMs);
        // Clearing first means the awaited sequence counts only the requests caused by the handle
        // change.
        lcRig.Camera().ClearReceived();
        lcRig.mHost.SetCameraHandle(lcRig.mnHandle);
        tcAwaitedRequests lcAwaited({SIM_REQUEST(kSimGetHardwareInfo), SIM_REQUEST(kSimGetHardwareInfo),
                                     SIM_REQUEST(kSimGetAreaEx), SIM_REQUEST(kSimSetExposure)});
        // The wait ends as soon as Compare is no longer ePending, and eComplete is checked
        // separately so that a wrong order fails with Failure's text instead of a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(lcAwaited.Compare(lcRig.Camera().ReceivedFrames()) != tcAwaitedRequests::ePending,
                                 kRequestWaitMs);
        QVERIFY2(lcAwaited.Compare(lcRig.Camera().ReceivedFrames()) == tcAwaitedRequests::eComplete,
                 qPrintable(lcAwaited.Failure(kRequestWaitMs)));

        // A camera that is gone: the page keeps quiet.
        lcRig.Camera().ClearReceived();
        // A negative handle stands for no camera; no frame at all may follow it.
        lcRig.mHost.SetCameraHandle(-1);
        QTest::qWait(kRequestQuietMs);
        QCOMPARE(lcRig.Camera().ReceivedFrames().size(), size_t(0));
    }

    void TheIntegrationTimeBounds()
    {
        // A bare page, with no rig or dock, starts at 20.
        tcAreaReadoutSettings lcPage;
        auto* lpSpin = lcPage.findChild<QSpinBox*>("exposureSpinBox");
        QCOMPARE(lcPage.exposureTime(), 20);
        // Out-of-range values clamp to the ends: 0 becomes 1 and 24000001 becomes 24000000.
        lcPage.setExposureTime(0);
        QCOMPARE(lcPage.exposureTime(), 1);
        lcPage.setExposureTime(24000001);
        QCOMPARE(lcPage.exposureTime(), 24000000);
        QCOMPARE(lpSpin->suffix(), QStringLiteral(" ms"));
    }
};

QTEST_MAIN(tcPageTest)
#include "page_test.moc"
