// The bridge with the real camera library against the simulated camera on loopback: attaching
// reads the hardware record, area images arrive on the GUI thread with the simulator's pixels,
// heartbeats and camera messages come through, and detaching stops the camera's messages.
#include "BridgeFrames.h"
#include "CallbackHandler.h"
#include "EventWait.h"
#include "SimCameraPacing.h"
#include "SimPixelPattern.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace
{
// The rows, columns and serial number set the simulated camera and are also the values the tests
// expect back; the model and serial together give the source name "BRIDGE-SIM:77".
constexpr uint16_t kBridgeSimRows = 24;
constexpr uint16_t kBridgeSimCols = 40;
constexpr uint16_t kBridgeSimSerial = 77;
// Long enough for messages already in flight to land, and for any message sent after the detach to
// show up if it were still delivered.
constexpr int kQuietMs = 300;

tsSimCameraConfig SimConfig()
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = "BRIDGE-SIM";
    lsConfig.SerialNumber = kBridgeSimSerial;
    lsConfig.Rows = kBridgeSimRows;
    lsConfig.Cols = kBridgeSimCols;
    return lsConfig;
}
} // namespace

class tcBridgeSimulatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new simulator, with its frame and heartbeat periods set before the library
    // opens it, and a new library handle.
    void init()
    {
        mpServer = std::make_unique<tcSimTcpServer>(SimConfig());
        mpServer->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.FramePeriodMs = kSimFramePeriodMs;
                arState.HeartbeatPeriodMs = kSimHeartbeatPeriodMs;
            });
        mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
        QVERIFY2(mnHandle >= 0, "the library opens the simulated camera");
        // The bridge is shared and is not attached here; each test attaches it with SetHandle.
        mpBridge = tcCallbackHandler::Instance();
    }

    // The bridge is destroyed before its handle is closed, and the server is reset last.
    void cleanup()
    {
        tcCallbackHandler::DestroyInstance();
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
        // -1 means no camera is open, which is what the check above tests for.
        mnHandle = -1;
        mpServer.reset();
    }

    void AttachReadsTheHardwareRecord()
    {
        // The spy must exist before SetHandle, because the size is checked right after that call
        // returns with no event-loop wait.
        QSignalSpy lcInfo(mpBridge, SIGNAL(CameraInfo(TVXCameraHardware)));
        mpBridge->SetHandle(mnHandle);
        QCOMPARE(lcInfo.size(), 1);
        const TVXCameraHardware lsHardware = lcInfo.at(0).at(0).value<TVXCameraHardware>();
        QCOMPARE(QByteArray(lsHardware.ModelNumber), QByteArray("BRIDGE-SIM"));
        QCOMPARE(lsHardware.NumRows, kBridgeSimRows);
        QCOMPARE(lsHardware.NumCols, kBridgeSimCols);
        QCOMPARE(mpBridge->SourceName(), QStringLiteral("BRIDGE-SIM:77"));
    }

    void AreaImagesArriveOnTheGuiThreadWithTheCamerasPixels()
    {
        mpBridge->SetHandle(mnHandle);
        tcImageCatcher lcCatcher(mpBridge);
        QSignalSpy lcDropped(mpBridge, SIGNAL(ImagesDropped(int)));
        // The pixels checked below are the ones the bridge emits, not anything passed to this
        // call.
        QCOMPARE(VXReadCCDArea(mnHandle, nullptr, kImagesToRead, 0), int(VXRC_OK));
        // QTRY runs the event loop while it waits, so queued signals reach the catcher.
        QTRY_COMPARE_WITH_TIMEOUT(lcCatcher.Images.size(), int(kImagesToRead), kWaitMs);
        QVERIFY(!lcCatcher.OffGuiThread);
        QCOMPARE(lcDropped.size(), 0);

        for (int lnIndex = 0; lnIndex < lcCatcher.Images.size(); ++lnIndex)
        {
            const tcIntCamImage& lrImage = lcCatcher.Images.at(lnIndex);
            QCOMPARE(lrImage.ImageType, int(VX_IMAGE_TYPE_AREA));
            // Sequence numbers start at 1 and must come in order with no gaps, so image 0 has
            // sequence number 1.
            QCOMPARE(lrImage.FrameSeqNo, lnIndex + 1);
            QCOMPARE(lrImage.ActiveRows, int(kBridgeSimRows));
            QCOMPARE(lrImage.ActiveCols, int(kBridgeSimCols));
            QCOMPARE(lrImage.Rows, int(kBridgeSimRows));
            QCOMPARE(lrImage.Cols, int(kBridgeSimCols));
            // 24 rows by 40 columns gives 960 pixels.
            QCOMPARE(lrImage.Pixels.size(), kBridgeSimRows * kBridgeSimCols);
            // Pixels are stored row by row, so (1, 2) is at index 1*40+2 = 42. The expected value
            // depends on the frame's sequence number, so a pixel from a different frame fails.
            for (int r = 0; r < kBridgeSimRows; ++r)
                for (int c = 0; c < kBridgeSimCols; ++c)
                    if (lrImage.Pixels[r * kBridgeSimCols + c] != SimPixel16(lrImage.FrameSeqNo, r, c))
                        QFAIL(
                            qPrintable(QStringLiteral("image %1 pixel (%2, %3)").arg(lnIndex).arg(r).arg(c)));
        }
    }

    void HeartBeatsAndCameraMessagesComeThrough()
    {
        mpBridge->SetHandle(mnHandle);
        // The lambdas capture these locals by reference. The bridge is destroyed in cleanup, while
        // the locals are still alive.
        QList<tsHeartBeatData> lcBeats;
        connect(mpBridge, &tcCallbackHandler::HeartBeatReceived, this,
                [&](tsHeartBeatData* apData) { lcBeats.append(*apData); });
        QStringList lcSources;
        QList<tcLogMsg> lcMessages;
        connect(mpBridge,
                qOverload<const tcLogMsg&, const QString&>(&tcCallbackHandler::ErrorMessageReceived), this,
                [&](const tcLogMsg& arMsg, const QString& acSource)
                {
                    lcMessages.append(arMsg);
                    lcSources.append(acSource);
                });

        QTRY_VERIFY_WITH_TIMEOUT(!lcBeats.isEmpty(), kWaitMs);
        // The heartbeat carries the simulator's readings in tenths of a degree.
        const tsSimHeartbeatReadings lsReadings = mpServer->Camera().State().Heartbeat;
        QCOMPARE(lcBeats.front().CCDTemp, lsReadings.CcdTempTenths);
        QCOMPARE(lcBeats.front().boardTemp, lsReadings.BoardTempTenths);

        // The message should arrive as an error with code 7, its text, and the camera's source
        // name.
        mpServer->Camera().SendErrorMessage(2, 7, "sensor too warm");
        QTRY_COMPARE_WITH_TIMEOUT(lcMessages.size(), 1, kWaitMs);
        QCOMPARE(lcMessages.front().Kind, int(TCLOG_KIND_ERR));
        QCOMPARE(lcMessages.front().Code, 7);
        QCOMPARE(QByteArray(lcMessages.front().Text), QByteArray("sensor too warm"));
        QCOMPARE(lcSources, QStringList{"BRIDGE-SIM:77"});

        // Detached, the camera's messages and heartbeats no longer reach the bridge.
        mpBridge->SetHandle(-1);
        QTest::qWait(kQuietMs); // what was on its way before the detach arrives
        // The count is taken after the quiet wait, so only heartbeats arriving after the detach
        // could change it.
        const int lnBeats = lcBeats.size();
        mpServer->Camera().SendErrorMessage(2, 8, "after detach");
        QTest::qWait(kQuietMs);
        // The second message, with code 8, must not have arrived.
        QCOMPARE(lcMessages.size(), 1);
        QCOMPARE(lcBeats.size(), lnBeats);
    }

private:
    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
    // The test does not own the bridge; cleanup releases it through DestroyInstance.
    tcCallbackHandler* mpBridge = nullptr;
};

QTEST_MAIN(tcBridgeSimulatorTest)
#include "bridge_simulator_test.moc"
