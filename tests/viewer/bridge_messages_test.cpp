// The bridge's heartbeats and camera messages under a fake receive thread: copies made before the
// callback returns, the handle filter, error records field by field, and the source names.
#include "BridgeFrames.h"
#include "CallbackHandler.h"

#include <QDateTime>
#include <QtTest>

#include <cstring>
#include <string>

namespace
{

// Receives the error records with their source names, as the log window does.
class tcMessageCatcher : public QObject
{
public:
    explicit tcMessageCatcher(tcCallbackHandler* apBridge)
    {
        connect(apBridge, qOverload<const tcLogMsg&>(&tcCallbackHandler::ErrorMessageReceived), this,
                [this](const tcLogMsg& arMsg) { Records.append(arMsg); });
        connect(apBridge,
                qOverload<const tcLogMsg&, const QString&>(&tcCallbackHandler::ErrorMessageReceived), this,
                [this](const tcLogMsg& arMsg, const QString& acSource)
                {
                    SourcedTexts.append(QString::fromLatin1(arMsg.Text));
                    Sources.append(acSource);
                });
        connect(apBridge, &tcCallbackHandler::HeartBeatReceived, this,
                [this](tsHeartBeatData* apData) { HeartBeats.append(*apData); });
    }

    QList<tcLogMsg> Records;
    QStringList SourcedTexts;
    QStringList Sources;
    QList<tsHeartBeatData> HeartBeats;
};

void SendError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    OnReceiveThread([&] { tcCallbackHandler::ErrorCallback(anHandle, anCode, anSubCode, acText); });
}

tsHeartBeatData MakeHeartBeat(uint8_t anFlags, int16_t anCcdTemp, float afCooling, uint32_t anRemainingMs)
{
    tsHeartBeatData lsData{};
    lsData.errorByte = 3;
    lsData.cameraFlags = anFlags;
    lsData.boardTemp = 251;
    lsData.CCDTemp = anCcdTemp;
    lsData.offsetSetting = 0x1234;
    lsData.substrateSetting = 0x5678;
    lsData.computedMean = 999;
    lsData.coolingUsed = afCooling;
    lsData.exposureRemaining = anRemainingMs;
    return lsData;
}
} // namespace

class tcBridgeMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpBridge = tcCallbackHandler::Instance();
        mpBridge->SetHandle(kFakeHandle);
        mpCatcher = std::make_unique<tcMessageCatcher>(mpBridge);
    }

    void cleanup()
    {
        mpCatcher.reset();
        tcCallbackHandler::DestroyInstance();
    }

    // Kind from the low 8 bits of the code, error code the low 8 bits of the sub-code, unsigned.
    void ErrorRecordsMapCodeAndSubCode_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("subCode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("debug") << kFakeHandle << 0 << 5 << int(TCLOG_KIND_DBG) << 5;
        QTest::newRow("discovery progress") << -1 << 1 << 0 << int(TCLOG_KIND_EVT) << 0;
        QTest::newRow("error") << kFakeHandle << 2 << 0x1FF << int(TCLOG_KIND_ERR) << 0xFF;
        QTest::newRow("event in the low byte") << kFakeHandle << 0x101 << 0 << int(TCLOG_KIND_EVT) << 0;
        QTest::newRow("debug in the low byte") << -1 << 0x300 << 7 << int(TCLOG_KIND_DBG) << 7;
        QTest::newRow("negative") << kFakeHandle << -1 << -1 << int(TCLOG_KIND_ERR) << 255;
        QTest::newRow("other") << kFakeHandle << 75 << 128 << int(TCLOG_KIND_ERR) << 128;
    }

    void ErrorRecordsMapCodeAndSubCode()
    {
        QFETCH(int, handle);
        QFETCH(int, code);
        QFETCH(int, subCode);
        QFETCH(int, kind);
        QFETCH(int, errorCode);
        const qint64 lnBeforeS = QDateTime::currentSecsSinceEpoch();
        SendError(handle, code, subCode, "camera says");
        QTRY_COMPARE(mpCatcher->Records.size(), 1);
        const qint64 lnAfterS = QDateTime::currentSecsSinceEpoch();

        const tcLogMsg& lrMsg = mpCatcher->Records.front();
        QCOMPARE(lrMsg.Kind, kind);
        QCOMPARE(lrMsg.Code, errorCode);
        QCOMPARE(lrMsg.Level, 0);
        QCOMPARE(QByteArray(lrMsg.Text), QByteArray("camera says"));
        QCOMPARE(QByteArray(lrMsg.Tag, sizeof lrMsg.Tag), QByteArray(sizeof lrMsg.Tag, '\0'));
        QVERIFY(lrMsg.Time >= lnBeforeS && lrMsg.Time <= lnAfterS);
        QVERIFY(lrMsg.Millis >= 0 && lrMsg.Millis < 1000);
    }

    void ErrorTextsAreCutAndTerminated_data()
    {
        QTest::addColumn<bool>("noText");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("none") << true << 0 << QByteArray("NULL");
        QTest::newRow("empty") << false << 0 << QByteArray();
        QTest::newRow("255") << false << 255 << QByteArray(255, 'x');
        QTest::newRow("256") << false << 256 << QByteArray(255, 'x');
        QTest::newRow("300") << false << 300 << QByteArray(255, 'x');
    }

    void ErrorTextsAreCutAndTerminated()
    {
        QFETCH(bool, noText);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        const std::string lcText(size_t(length), 'x');
        SendError(-1, 2, 0, noText ? nullptr : lcText.c_str());
        QTRY_COMPARE(mpCatcher->Records.size(), 1);
        const tcLogMsg& lrMsg = mpCatcher->Records.front();
        QCOMPARE(lrMsg.Text[TCLOG_TEXT_BYTES - 1], '\0');
        QCOMPARE(QByteArray(lrMsg.Text), expected);
    }

    // Messages of the current camera and library-wide ones (-1) pass; other cameras' do not.
    // Heartbeats and images pass only for the current handle.
    void OnlyTheCurrentHandlePasses()
    {
        const tsHeartBeatData lsBeat = MakeHeartBeat(1, -200, 0.5f, 0);
        for (int lnHandle : {kOtherHandle, -1, kFakeHandle})
        {
            const QByteArray lcText = QByteArray::number(lnHandle);
            SendError(lnHandle, 1, 0, lcText.constData());
            OnReceiveThread(
                [&]
                {
                    tsHeartBeatData lsCopy = lsBeat;
                    lsCopy.exposureRemaining = uint32_t(lnHandle);
                    tcCallbackHandler::HeartBeatCallback(lnHandle, &lsCopy);
                });
        }
        QTRY_COMPARE(mpCatcher->Records.size(), 2);
        QTRY_COMPARE(mpCatcher->HeartBeats.size(), 1);
        QTest::qWait(kSettleMs);
        QCOMPARE(mpCatcher->Records.size(), 2);
        QCOMPARE(QByteArray(mpCatcher->Records.at(0).Text), QByteArray("-1"));
        QCOMPARE(QByteArray(mpCatcher->Records.at(1).Text), QByteArray("10"));
        QCOMPARE(mpCatcher->HeartBeats.size(), 1);
        QCOMPARE(mpCatcher->HeartBeats.front().exposureRemaining, uint32_t(kFakeHandle));

        // Detached: only library-wide messages.
        mpBridge->SetHandle(-1);
        SendError(kFakeHandle, 1, 0, "gone");
        SendError(-1, 1, 0, "discovery");
        OnReceiveThread(
            [&]
            {
                tsHeartBeatData lsCopy = lsBeat;
                tcCallbackHandler::HeartBeatCallback(kFakeHandle, &lsCopy);
            });
        QTRY_COMPARE(mpCatcher->Records.size(), 3);
        QTest::qWait(kSettleMs);
        QCOMPARE(QByteArray(mpCatcher->Records.at(2).Text), QByteArray("discovery"));
        QCOMPARE(mpCatcher->HeartBeats.size(), 1);
    }

    // The heartbeat is copied whole before the callback returns; the library reuses its record.
    void HeartBeatsAreCopiedWhole()
    {
        const tsHeartBeatData lsSent = MakeHeartBeat(0x05, -153, 0.75f, 1234);
        OnReceiveThread(
            [&]
            {
                tsHeartBeatData lsRecord = lsSent;
                tcCallbackHandler::HeartBeatCallback(kFakeHandle, &lsRecord);
                memset(&lsRecord, 0xA5, sizeof lsRecord);
            });
        QTRY_COMPARE(mpCatcher->HeartBeats.size(), 1);
        const tsHeartBeatData& lrGot = mpCatcher->HeartBeats.front();
        QCOMPARE(memcmp(&lrGot, &lsSent, sizeof lsSent), 0);
        QCOMPARE(lrGot.cameraFlags & 0x01, 1); // cooling on
        QCOMPARE(lrGot.cameraFlags & 0x04, 4); // exposure running
        QCOMPARE(lrGot.CCDTemp, int16_t(-153));
        QCOMPARE(lrGot.coolingUsed, 0.75f);
        QCOMPARE(lrGot.exposureRemaining, 1234u);
    }

    // The record carries the source name it was made under: attached to a camera whose hardware
    // record cannot be read, the handle in 8 hexadecimal digits; after a detach "Unattached".
    void RecordsCarryTheSourceName()
    {
        QCOMPARE(mpBridge->SourceName(), QStringLiteral("CamHdl 0000000A"));
        SendError(kFakeHandle, 2, 1, "attached");
        QTRY_COMPARE(mpCatcher->Sources.size(), 1);

        mpBridge->SetHandle(-1);
        QCOMPARE(mpBridge->SourceName(), QStringLiteral("Unattached"));
        SendError(-1, 1, 0, "detached");
        QTRY_COMPARE(mpCatcher->Sources.size(), 2);

        mpBridge->SetHandle(0x7ABCDEF0);
        QCOMPARE(mpBridge->SourceName(), QStringLiteral("CamHdl 7ABCDEF0"));

        QCOMPARE(mpCatcher->Sources, (QStringList{"CamHdl 0000000A", "Unattached"}));
        QCOMPARE(mpCatcher->SourcedTexts, (QStringList{"attached", "detached"}));
        // The plain record comes with every sourced one.
        QCOMPARE(mpCatcher->Records.size(), 2);
    }

    // A camera whose hardware record cannot be read gives no CameraInfo.
    void FailedHardwareReadEmitsNoCameraInfo()
    {
        QSignalSpy lcInfo(mpBridge, SIGNAL(CameraInfo(TVXCameraHardware)));
        mpBridge->SetHandle(kOtherHandle);
        QCOMPARE(lcInfo.size(), 0);
        QCOMPARE(mpBridge->SourceName(), QStringLiteral("CamHdl 0000000B"));
    }

    // A message from the GUI thread itself (a discovery run there) is relayed at once.
    void MessageOnTheGuiThreadIsRelayedAtOnce()
    {
        tcCallbackHandler::ErrorCallback(-1, 1, 0, "progress");
        QCOMPARE(mpCatcher->Records.size(), 1);
        QCOMPARE(mpCatcher->Sources, QStringList{"CamHdl 0000000A"});
    }

    // Records and copies still on their way when the bridge goes are freed with it (the sanitizer
    // build sees a leak), and callbacks after that reach nothing: neither those on their way nor
    // later ones are delivered, to the old bridge's listeners or to a new bridge's.
    void DestroyedBridgeTakesPendingRecordsAlong()
    {
        SendError(-1, 2, 0, "pending");
        OnReceiveThread(
            [&]
            {
                tsHeartBeatData lsRecord = MakeHeartBeat(0, 0, 0.0f, 0);
                tcCallbackHandler::HeartBeatCallback(kFakeHandle, &lsRecord);
            });
        tcCallbackHandler::DestroyInstance();
        SendError(-1, 2, 0, "nobody listens");
        tcFakeFrame lcFrame(1);
        OnReceiveThread([&] { tcCallbackHandler::ImageDataCallback(kFakeHandle, lcFrame.Record()); });
        QTest::qWait(kSettleMs);
        QVERIFY(mpCatcher->Records.isEmpty());
        QVERIFY(mpCatcher->HeartBeats.isEmpty());

        tcCallbackHandler* lpNext = tcCallbackHandler::Instance();
        lpNext->SetHandle(kFakeHandle);
        tcMessageCatcher lcNext(lpNext);
        tcImageCatcher lcNextImages(lpNext);
        QTest::qWait(kSettleMs);
        QVERIFY(lcNext.Records.isEmpty());
        QVERIFY(lcNext.HeartBeats.isEmpty());
        QVERIFY(lcNextImages.Images.isEmpty());
    }

private:
    tcCallbackHandler* mpBridge = nullptr;
    std::unique_ptr<tcMessageCatcher> mpCatcher;
};

QTEST_MAIN(tcBridgeMessagesTest)
#include "bridge_messages_test.moc"
