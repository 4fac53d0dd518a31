// The bridge under several fake receive threads at once while the GUI thread attaches, detaches,
// records, replays and destroys it: every image, heartbeat and message arrives whole or not at
// all, and nothing is delivered by a bridge that is gone. Also run under ThreadSanitizer.
#include "BridgeFrames.h"
#include "CallbackHandler.h"
#include "ScriptedPrompt.h"
#include "TsanQtModules.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kReceiveThreads = 3;
constexpr int kGuiRounds = 40;
constexpr int kRoundMs = 5;
constexpr int kRecreateRounds = 25;
// Generous: only a bridge that delivers nothing at all waits this long for its first record.
constexpr int kFirstDeliveryMs = 10000;
constexpr int kFrameRows = 8;
constexpr int kFrameCols = 16;
constexpr int kFramePixels = kFrameRows * kFrameCols;
constexpr int kImagePauseUs = 500;
// Heartbeats and messages are paced and bounded too: a GUI thread slowed down by a sanitizer must
// still be able to work off everything queued once the threads stop.
constexpr int kCallPauseUs = 200;
constexpr int kMaxCallsPerThread = 4000;

// Heartbeats whose every field follows from one number, so a torn copy shows.
tsHeartBeatData NumberedHeartBeat(uint32_t anNumber)
{
    tsHeartBeatData lsData{};
    lsData.errorByte = uint8_t(anNumber);
    lsData.cameraFlags = uint8_t(anNumber >> 8);
    lsData.boardTemp = int16_t(anNumber);
    lsData.CCDTemp = int16_t(~anNumber);
    lsData.offsetSetting = uint16_t(anNumber * 3);
    lsData.substrateSetting = uint16_t(anNumber * 5);
    lsData.computedMean = uint16_t(anNumber * 7);
    lsData.coolingUsed = float(anNumber % 1000) / 1000.0f;
    lsData.exposureRemaining = anNumber;
    return lsData;
}

// Receive threads that call all three callbacks in turn, for both handles, until stopped.
class tcReceiveThreads
{
public:
    tcReceiveThreads()
    {
        for (int t = 0; t < kReceiveThreads; ++t)
            mcThreads.emplace_back([this, t] { Run(t); });
    }
    ~tcReceiveThreads() { Stop(); }

    void Stop()
    {
        mbStop = true;
        for (std::thread& lrThread : mcThreads)
            if (lrThread.joinable()) lrThread.join();
    }

private:
    void Run(int anThread)
    {
        uint32_t lnNumber = uint32_t(anThread) << 24;
        for (int lnCall = 0; lnCall < kMaxCallsPerThread && !mbStop; ++lnCall)
        {
            ++lnNumber;
            const int lnHandle = (lnNumber & 1) ? kFakeHandle : kOtherHandle;
            // Images from one thread only, paced, so that some get through the drain whole.
            if (anThread == 0)
            {
                tcFakeFrame lcFrame(int(lnNumber & 0xFFFF), kFrameRows, kFrameCols);
                tcCallbackHandler::ImageDataCallback(lnHandle, lcFrame.Record());
                lcFrame.Overwrite();
                std::this_thread::sleep_for(std::chrono::microseconds(kImagePauseUs));
            }

            tsHeartBeatData lsBeat = NumberedHeartBeat(lnNumber);
            tcCallbackHandler::HeartBeatCallback(lnHandle, &lsBeat);
            memset(&lsBeat, 0, sizeof lsBeat);

            const std::string lcText = "message " + std::to_string(lnNumber);
            tcCallbackHandler::ErrorCallback((lnNumber % 3) == 0 ? -1 : lnHandle, 2, int(lnNumber),
                                             lcText.c_str());
            std::this_thread::sleep_for(std::chrono::microseconds(kCallPauseUs));
        }
    }

    std::atomic<bool> mbStop{false};
    std::vector<std::thread> mcThreads;
};

bool ImageIsWhole(const tcIntCamImage& arImage)
{
    if (arImage.Pixels.size() != kFramePixels) return false;
    for (int i = 0; i < kFramePixels; ++i)
        if (arImage.Pixels[i] != uint16_t(arImage.ImageNo * 1000 + i)) return false;
    return true;
}
} // namespace

class tcBridgeConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { tcCallbackHandler::DestroyInstance(); }

    void StreamsWhileTheGuiChangesHandleAndMode()
    {
        // Play without a recording file is refused with a warning, answered here.
        const tcScriptedPrompt lcPrompt;
        QTemporaryDir lcFolder;
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        lpBridge->SetHandle(kFakeHandle);
        int lnTornImages = 0;
        int lnTornBeats = 0;
        int lnBadMessages = 0;
        int lnImages = 0;
        int lnDrops = 0;
        int lnBeats = 0;
        int lnMessages = 0;
        connect(lpBridge, &tcCallbackHandler::ImageCallbackReceived, this,
                [&](const tcIntCamImage& acImage)
                {
                    ++lnImages;
                    if (!ImageIsWhole(acImage)) ++lnTornImages;
                });
        connect(lpBridge, &tcCallbackHandler::ImagesDropped, this, [&] { ++lnDrops; });
        connect(lpBridge, &tcCallbackHandler::HeartBeatReceived, this,
                [&](tsHeartBeatData* apData)
                {
                    ++lnBeats;
                    const tsHeartBeatData lsExpected = NumberedHeartBeat(apData->exposureRemaining);
                    if (memcmp(apData, &lsExpected, sizeof lsExpected) != 0) ++lnTornBeats;
                });
        connect(lpBridge,
                qOverload<const tcLogMsg&, const QString&>(&tcCallbackHandler::ErrorMessageReceived), this,
                [&](const tcLogMsg& arMsg, const QString& acSource)
                {
                    ++lnMessages;
                    const QByteArray lcText(arMsg.Text);
                    const uint32_t lnNumber = lcText.mid(int(strlen("message "))).toUInt();
                    const bool lbKnownSource = acSource.startsWith(QLatin1String("CamHdl ")) ||
                                               acSource == QLatin1String("Unattached");
                    if (!lcText.startsWith("message ") || arMsg.Code != int(uint8_t(lnNumber)) ||
                        !lbKnownSource)
                        ++lnBadMessages;
                });

        tcReceiveThreads lcThreads;
        for (int lnRound = 0; lnRound < kGuiRounds; ++lnRound)
        {
            switch (lnRound % 5)
            {
            case 0:
                lpBridge->SetHandle(kFakeHandle);
                break;
            case 1:
                lpBridge->PlaybackControl(PLAYBACK_RECORD,
                                          lcFolder.filePath(QStringLiteral("run%1.rec").arg(lnRound % 2)),
                                          lnRound % 2 ? QStringLiteral("pvi") : QStringLiteral("tif"));
                break;
            case 2:
                lpBridge->PlaybackControl(PLAYBACK_STOP);
                lpBridge->SetHandle(kOtherHandle);
                break;
            case 3:
                lpBridge->PlaybackControl(PLAYBACK_PLAY);
                break;
            default:
                lpBridge->PlaybackControl(PLAYBACK_STOP);
                lpBridge->SetHandle(-1);
                break;
            }
            QTest::qWait(kRoundMs);
        }
        lcThreads.Stop();
        QTest::qWait(3 * tcCallbackHandler::kRearmMs);

        qInfo("%d images delivered, %d backlogs dropped, %d heartbeats, %d messages", lnImages, lnDrops,
              lnBeats, lnMessages);
        QVERIFY(lnImages + lnDrops > 0);
        QVERIFY(lnBeats > 0);
        QVERIFY(lnMessages > 0);
        QCOMPARE(lnTornImages, 0);
        QCOMPARE(lnTornBeats, 0);
        QCOMPARE(lnBadMessages, 0);
    }

    // Destroying and recreating the bridge while receive threads keep calling: what a bridge
    // delivers while it lives is whole, and nothing is delivered once it is destroyed, neither
    // records on their way (freed with it) nor callbacks during and after the destruction.
    void DestroyedWhileCallbacksRun()
    {
        int lnDelivered = 0;
        int lnTorn = 0;
        int lnAfterDestruction = 0;
        tcReceiveThreads lcThreads;
        for (int lnRound = 0; lnRound < kRecreateRounds; ++lnRound)
        {
            tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
            lpBridge->SetHandle(lnRound % 2 ? kFakeHandle : kOtherHandle);
            bool lbDestroyed = false;
            QObject lcListener;
            auto Deliver = [&](bool abWhole)
            {
                ++lnDelivered;
                if (!abWhole) ++lnTorn;
                if (lbDestroyed) ++lnAfterDestruction;
            };
            connect(lpBridge, &tcCallbackHandler::ImageCallbackReceived, &lcListener,
                    [&](const tcIntCamImage& acImage) { Deliver(ImageIsWhole(acImage)); });
            connect(lpBridge, &tcCallbackHandler::HeartBeatReceived, &lcListener,
                    [&](tsHeartBeatData* apData)
                    {
                        const tsHeartBeatData lsExpected = NumberedHeartBeat(apData->exposureRemaining);
                        Deliver(memcmp(apData, &lsExpected, sizeof lsExpected) == 0);
                    });
            // The first bridge runs until it has delivered, so the checks below are about something.
            if (lnRound == 0)
                QTRY_VERIFY_WITH_TIMEOUT(lnDelivered > 0, kFirstDeliveryMs);
            else
                QTest::qWait(kRoundMs);
            tcCallbackHandler::DestroyInstance();
            lbDestroyed = true;
            QCoreApplication::processEvents();
        }
        lcThreads.Stop();
        QCoreApplication::processEvents();

        QCOMPARE(lnTorn, 0);
        QCOMPARE(lnAfterDestruction, 0);
    }
};

QTEST_MAIN(tcBridgeConcurrencyTest)
#include "bridge_concurrency_test.moc"
