// The TCP server: requests over a real loopback connection, image streams to a slow reader, one
// connection at a time, and the connection faults (drop, drop mid-image, refusing connections).
#include "DestroyedWithin.h"
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"
#include "SimTcpClient.h"
#include "SimTcpServer.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Small enough that a stream fills it at once, so the server's sends block.
constexpr int kSlowReaderBufferBytes = 4096;
// How long a test stops reading so the server's sends have time to block.
constexpr std::chrono::milliseconds kStallMs(100);
// Pause between connect attempts while waiting for the listener to come back.
constexpr std::chrono::milliseconds kConnectRetryMs(10);
// Length of the refusal period, in milliseconds.
constexpr uint32_t kRefusalMs = 200;

// A server whose stream holds only what a test asks for: no heartbeats.
std::unique_ptr<tcSimTcpServer> MakeQuietTcpServer(const tsSimCameraConfig& arConfig = SmallSensor())
{
    auto lpServer = std::make_unique<tcSimTcpServer>(arConfig);
    // Set before any client connects, so no heartbeat frame is ever in the stream ahead of a
    // reply.
    lpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
    return lpServer;
}

// Counts the replies already received and waits for one more. This keeps the helper correct when
// it is called repeatedly on the same client; for example, with one reply already cut, it waits
// for the second.
bool AskHardware(tcSimTcpClient& arClient)
{
    const size_t lnBefore = arClient.Cutter().FramesWithId(kSimHardwareReply).size();
    return arClient.SendRequest(kSimGetHardwareInfo) && arClient.WaitFrames(kSimHardwareReply, lnBefore + 1);
}

// One 16-bit area packet on the wire: the frame header, the packet header, and 2 bytes per column.
size_t Area16PacketBytes(uint16_t anCols)
{
    return kCamHeaderBytes + kSimPacketHeaderBytes + 2u * anCols;
}
} // namespace

TEST(TcpServer, HardwareRequestOverLoopbackGetsTheHardwareReply)
{
    tsSimCameraConfig lcConfig = SmallSensor();
    // A serial number other than the default makes the reply check show that the record comes from
    // this configuration.
    lcConfig.SerialNumber = 17;
    auto lpServer = MakeQuietTcpServer(lcConfig);
    EXPECT_EQ(lpServer->Address(), "127.0.0.1");
    // A non-zero port shows the listener is bound before the client connects.
    ASSERT_NE(lpServer->Port(), 0);

    tcSimTcpClient lcClient;
    ASSERT_TRUE(lcClient.Connect(lpServer->Port()));
    ASSERT_TRUE(AskHardware(lcClient));
    const tsCutFrame lcReply = lcClient.Cutter().FramesWithId(kSimHardwareReply).front();
    const tmSimHardwareRecord lcExpected = MakeSimHardwareRecord(lcConfig);
    EXPECT_EQ(lcReply.Payload, tmBytes(lcExpected.begin(), lcExpected.end()));
    // Zero skipped bytes means the cutter found nothing between frames that did not parse as a
    // frame.
    EXPECT_EQ(lcClient.Cutter().BytesSkipped(), 0u);
    EXPECT_EQ(lpServer->Camera().ReceivedCount(kSimGetHardwareInfo), 1u);
}

// Pixel data alone is 256 × 1024 × 2 × 12 = 6,291,456 bytes, which is well over the 4,194,304
// bytes of 4 MiB.
TEST(TcpServer, AreaReadStreamsEveryPacketToAReaderTooSlowForIt)
{
    // More than the send buffer can grow to (4 MiB on Linux), so the server must wait for the reader.
    constexpr uint16_t kRows = 256;
    constexpr uint16_t kCols = 1024;
    constexpr uint16_t kImages = 12;
    auto lpServer = MakeQuietTcpServer(SmallSensor(kRows, kCols));
    tcSimTcpClient lcClient;
    ASSERT_TRUE(lcClient.Connect(lpServer->Port(), kSlowReaderBufferBytes));
    ASSERT_TRUE(lcClient.SendRequest(kSimReadCcdArea, AreaRead(kRows, kCols, kImages)));
    std::this_thread::sleep_for(kStallMs); // the server's sends block meanwhile

    // 256 rows × 12 images gives 3072 packets, one per row per image.
    ASSERT_TRUE(lcClient.WaitFrames(kSimImage16, size_t(kRows) * kImages));
    const std::vector<tsCutFrame> lcPackets = lcClient.Cutter().FramesWithId(kSimImage16);
    ASSERT_EQ(lcPackets.size(), size_t(kRows) * kImages);
    EXPECT_EQ(lcClient.Cutter().BytesSkipped(), 0u);
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        const uint8_t* lpPayload = lcPackets[i].Payload.data();
        ASSERT_EQ(lcPackets[i].Payload.size(), kSimPacketHeaderBytes + 2u * kCols);
        const uint16_t lnImageNo = GetU16LE(lpPayload, kSimPacketAuxOffset);
        const uint16_t lnRow = GetU16LE(lpPayload, kSimPacketRowOffset);
        // Image and packet numbers both count from 1. Packet 300 is image 300/256 + 1 = 2 and
        // packet 300 % 256 + 1 = 45.
        ASSERT_EQ(lnImageNo, i / kRows + 1) << "packet " << i;
        ASSERT_EQ(GetU16LE(lpPayload, kSimPacketNumberOffset), i % kRows + 1) << "packet " << i;
        // The last pixel is checked against the pattern, so a truncated payload or a packet from
        // the wrong row or image is caught.
        ASSERT_EQ(GetU16LE(lpPayload, kSimPacketHeaderBytes + 2u * (kCols - 1)),
                  SimPixel16(lnImageNo, lnRow, kCols - 1))
            << "packet " << i;
    }
}

// What ends the first connection: a new connection, or the server dropping it.
struct tsConnectionEnd
{
    const char* Name;
    // Runs after the first client has its reply.
    std::function<void(tcSimTcpServer&, tcSimTcpClient&)> End; // leaves the second client connected
};

class ConnectionEnd : public ::testing::TestWithParam<tsConnectionEnd>
{
};

TEST_P(ConnectionEnd, TheOldClientSeesTheEndAndARequestCutOffWithItDoesNotSwallowTheNextOne)
{
    auto lpServer = MakeQuietTcpServer();
    tcSimTcpClient lcFirst;
    ASSERT_TRUE(lcFirst.Connect(lpServer->Port()));
    // A whole request and, in the same write, the header of one whose payload never comes.
    const tmBytes lcCutOff = MakeRequest(kSimSetExposure, U32s({250}));
    // The hardware request is whole. The exposure request is cut after its header, so the server
    // holds a header waiting for payload when the connection ends. If that pending header were
    // kept, the second connection's first bytes would be taken as its payload.
    ASSERT_TRUE(lcFirst.Send(Cat(
        {MakeRequest(kSimGetHardwareInfo), tmBytes(lcCutOff.begin(), lcCutOff.begin() + kCamHeaderBytes)})));
    // The reply shows the server has read this write before the connection is ended.
    ASSERT_TRUE(lcFirst.WaitFrames(kSimHardwareReply));

    tcSimTcpClient lcSecond;
    GetParam().End(*lpServer, lcSecond);
    // The first client must see the server close its end.
    EXPECT_TRUE(lcFirst.ReadToEnd());
    ASSERT_TRUE(AskHardware(lcSecond)) << "the first request of the new connection was answered";
    EXPECT_EQ(lpServer->Camera().ReceivedCount(kSimGetHardwareInfo), 2u);
    // The cut-off exposure request must never count as received, on either connection.
    EXPECT_EQ(lpServer->Camera().ReceivedCount(kSimSetExposure), 0u);
}

// The name generator makes the test names read NewConnection and DropConnection.
INSTANTIATE_TEST_SUITE_P(
    TcpServer, ConnectionEnd,
    ::testing::Values(tsConnectionEnd{"NewConnection", [](tcSimTcpServer& arServer, tcSimTcpClient& arSecond)
                                      { ASSERT_TRUE(arSecond.Connect(arServer.Port())); }},
                      tsConnectionEnd{"DropConnection",
                                      [](tcSimTcpServer& arServer, tcSimTcpClient& arSecond)
                                      {
                                          arServer.DropConnection();
                                          ASSERT_TRUE(arSecond.Connect(arServer.Port()));
                                      }}),
    [](const ::testing::TestParamInfo<tsConnectionEnd>& arInfo) { return std::string(arInfo.param.Name); });

TEST(TcpServer, DropAfterBytesClosesMidImageOnceAndTheNextConnectionGetsWholeImages)
{
    auto lpServer = MakeQuietTcpServer();
    const size_t lnPacketBytes = Area16PacketBytes(kTestCols);
    // The first client should get three whole packets plus 7 bytes of the fourth, which the cutter
    // cannot complete.
    const size_t lnDropAfter = 3 * lnPacketBytes + 7; // inside the fourth packet
    lpServer->DropAfterBytes(lnDropAfter);

    tcSimTcpClient lcFirst;
    ASSERT_TRUE(lcFirst.Connect(lpServer->Port()));
    ASSERT_TRUE(lcFirst.SendRequest(kSimReadCcdArea, AreaRead(kTestRows, kTestCols, 1)));
    ASSERT_TRUE(lcFirst.ReadToEnd());
    // Exactly the drop count arrives, no more and no less, before the close.
    EXPECT_EQ(lcFirst.BytesRead(), lnDropAfter);
    EXPECT_EQ(lcFirst.Cutter().FramesWithId(kSimImage16).size(), 3u);

    tcSimTcpClient lcSecond;
    ASSERT_TRUE(lcSecond.Connect(lpServer->Port()));
    ASSERT_TRUE(lcSecond.SendRequest(kSimReadCcdArea, AreaRead(kTestRows, kTestCols, 1)));
    // The drop does not apply to the second connection, which gets all kTestRows packets.
    ASSERT_TRUE(lcSecond.WaitFrames(kSimImage16, kTestRows));
    ASSERT_TRUE(AskHardware(lcSecond)) << "still open after a whole image";
    EXPECT_FALSE(lcSecond.Closed());
    // The byte total is exactly one whole image plus one hardware reply frame, which shows no
    // second drop cut the stream.
    EXPECT_EQ(lcSecond.BytesRead(), kTestRows * lnPacketBytes + kCamHeaderBytes + kSimHardwareBytes);
}

TEST(TcpServer, RefuseConnectionsRefusesThenListensAgainOnTheSamePortAndKeepsTheCurrentConnection)
{
    auto lpServer = MakeQuietTcpServer();
    tcSimTcpClient lcCurrent;
    ASSERT_TRUE(lcCurrent.Connect(lpServer->Port()));
    ASSERT_TRUE(AskHardware(lcCurrent));

    lpServer->RefuseConnections(kRefusalMs);
    tcSimTcpClient lcLater;
    // errno is saved right after Connect, before any assertion macro can overwrite it.
    const bool lbConnectedDuringRefusal = lcLater.Connect(lpServer->Port());
    const int lnConnectError = errno;
    EXPECT_FALSE(lbConnectedDuringRefusal);
    EXPECT_EQ(lnConnectError, ECONNREFUSED);
    EXPECT_TRUE(AskHardware(lcCurrent)) << "the current connection stays";

    bool lbConnected = false;
    // The listener reopens on the same port after the refusal period. The loop retries until the
    // liveness limit runs out.
    const auto lnDeadline = std::chrono::steady_clock::now() + kSimTcpLivenessLimit;
    while (!lbConnected && std::chrono::steady_clock::now() < lnDeadline)
    {
        lbConnected = lcLater.Connect(lpServer->Port());
        if (!lbConnected) std::this_thread::sleep_for(kConnectRetryMs);
    }
    ASSERT_TRUE(lbConnected);
    EXPECT_TRUE(AskHardware(lcLater));
    // Accepting the later client closes the current one, because the server keeps one connection
    // at a time.
    EXPECT_TRUE(lcCurrent.ReadToEnd()) << "replaced by the new connection";
}

// How the client stands when the server goes away.
struct tsClientAtDestruction
{
    const char* Name;
    bool Stalled; // stopped reading in the middle of a continuous read: the server's send blocks
};

class DestructionWithClient : public ::testing::TestWithParam<tsClientAtDestruction>
{
};

TEST_P(DestructionWithClient, ReturnsAndClosesTheConnection)
{
    // Images large enough to fill the send buffer's 4 MiB during the stall.
    constexpr uint16_t kRows = 256;
    constexpr uint16_t kCols = 1024;
    auto lpServer = MakeQuietTcpServer(SmallSensor(kRows, kCols));
    tcSimTcpClient lcClient;
    ASSERT_TRUE(lcClient.Connect(lpServer->Port(), kSlowReaderBufferBytes));
    ASSERT_TRUE(AskHardware(lcClient));
    if (GetParam().Stalled)
    {
        ASSERT_TRUE(lcClient.SendRequest(kSimReadCcdArea, AreaRead(kRows, kCols, 0)));
        // Waiting for the first packet shows the stream has started before the client stops
        // reading.
        ASSERT_TRUE(lcClient.WaitFrames(kSimImage16));
        std::this_thread::sleep_for(kStallMs);
    }

    // Ownership passes to DestroyedWithin, which requires the server's destructor to return within
    // the liveness limit even while a send is blocked.
    ASSERT_TRUE(DestroyedWithin(std::move(lpServer), kSimTcpLivenessLimit))
        << "the destructor did not return";
    // The client must see the connection closed by the destroyed server.
    EXPECT_TRUE(lcClient.ReadToEnd());
}

INSTANTIATE_TEST_SUITE_P(TcpServer, DestructionWithClient,
                         ::testing::Values(tsClientAtDestruction{"Idle", false},
                                           tsClientAtDestruction{"StalledMidStream", true}),
                         [](const ::testing::TestParamInfo<tsClientAtDestruction>& arInfo)
                         { return std::string(arInfo.param.Name); });
