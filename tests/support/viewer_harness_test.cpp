// The viewer harness's wait for awaited requests: requests sent to the harness's simulated camera
// through the camera library, and the message the wait gives when one is missing, out of place or
// one too many.
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <memory>

namespace
{
// Short: most rows wait for a request that never comes.
constexpr int kLimitMs = 300;
constexpr int kWaitMs = 10000;
constexpr int kExposureMs = 20;

using tmAwaited = QList<tsAwaitedRequest>;
using tmIds = QList<uint32_t>;

size_t ReceivedOf(tcSimCamera& arCamera, const tmIds& acIds)
{
    size_t lnCount = 0;
    for (const tsSimReceivedFrame& lrFrame : arCamera.ReceivedFrames())
        if (acIds.contains(lrFrame.MsgId)) ++lnCount;
    return lnCount;
}
} // namespace

Q_DECLARE_METATYPE(tmAwaited)
Q_DECLARE_METATYPE(tmIds)

class tcViewerHarnessTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpHarness = std::make_unique<tcViewerHarness>(tsSimCameraConfig());
        mnHandle =
            VXOpenENetCamera(mpHarness->CameraAddress().toLatin1().constData(), mpHarness->Server().Port());
        QVERIFY(mnHandle >= 0);
    }

    void cleanup()
    {
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
        mnHandle = -1;
        mpHarness.reset();
    }

    void AwaitedRequests_data()
    {
        QTest::addColumn<tmIds>("sent");
        QTest::addColumn<tmAwaited>("awaited");
        QTest::addColumn<QString>("failure");
        const tsAwaitedRequest lsExposure = SIM_REQUEST(kSimSetExposure);
        const tsAwaitedRequest lsRecord = SIM_REQUEST(kSimGetHardwareInfo);
        QTest::newRow("all came, in order")
            << tmIds{kSimSetExposure, kSimGetHardwareInfo} << tmAwaited{lsExposure, lsRecord} << QString();
        QTest::newRow("the last is missing")
            << tmIds{kSimSetExposure} << tmAwaited{lsExposure, lsRecord}
            << "request 2 of 2 (kSimGetHardwareInfo, 0x34) did not come within 300 ms; received so far: "
               "kSimSetExposure";
        QTest::newRow("none came") << tmIds{} << tmAwaited{lsExposure}
                                   << "request 1 of 1 (kSimSetExposure, 0x20) did not come within 300 ms; "
                                      "received so far: none";
        QTest::newRow("out of place")
            << tmIds{kSimGetHardwareInfo, kSimSetExposure} << tmAwaited{lsExposure, lsRecord}
            << "request 1 of 2: kSimSetExposure (0x20) awaited, kSimGetHardwareInfo (0x34) came; received: "
               "kSimGetHardwareInfo kSimSetExposure";
        QTest::newRow("one too many")
            << tmIds{kSimSetExposure, kSimSetExposure} << tmAwaited{lsExposure}
            << "request 2 (kSimSetExposure, 0x20) came after the 1 awaited; received: kSimSetExposure "
               "kSimSetExposure";
    }

    // Requests of kinds not awaited (the open's own) are not counted.
    void AwaitedRequests()
    {
        QFETCH(tmIds, sent);
        QFETCH(tmAwaited, awaited);
        QFETCH(QString, failure);
        mpHarness->Camera().ClearReceived();
        for (uint32_t lnId : sent)
        {
            if (lnId == kSimSetExposure)
            {
                QCOMPARE(VXSetExposure(mnHandle, kExposureMs), int(VXRC_OK));
                continue;
            }
            TVXCameraHardware lsRecord{};
            int lnSize = sizeof lsRecord;
            QCOMPARE(VXGetCameraHardwareInfo(mnHandle, &lsRecord, &lnSize), int(VXRC_OK));
        }
        // Everything sent is in before the wait looks, so what it reports does not race the sends.
        QTRY_COMPARE_WITH_TIMEOUT(ReceivedOf(mpHarness->Camera(), {kSimSetExposure, kSimGetHardwareInfo}),
                                  size_t(sent.size()), kWaitMs);
        QCOMPARE(mpHarness->AwaitRequests(awaited, kLimitMs), failure);
    }

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    int mnHandle = -1;
};

VX_VIEWER_TEST_MAIN(tcViewerHarnessTest, {}, {})

#include "viewer_harness_test.moc"
