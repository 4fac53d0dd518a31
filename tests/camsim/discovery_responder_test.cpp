// The discovery responder: probes answered from the camera's state at the time of the probe,
// everything else unanswered, a port in use refused; and the camsim option that runs it.
#include "SimCommandLine.h"
#include "SimDiscoveryResponder.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kAddress = "127.0.0.1";
// These limits only bound waits. Answered probes arrive long before the answer limit; the silence
// wait is how long the test listens before treating a datagram as unanswered.
constexpr int kAnswerLimitMs = 5000; // generous: only a hung responder misses it
constexpr int kSilenceMs = 100;      // how long an unanswered datagram is waited for

// A UDP socket on 127.0.0.1 that sends to the responder and reads its answers.
class tcProbeClient
{
public:
    explicit tcProbeClient(uint16_t anResponderPort)
    {
        mFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in lsLocal{};
        lsLocal.sin_family = AF_INET;
        inet_pton(AF_INET, kAddress, &lsLocal.sin_addr);
        bind(mFd, reinterpret_cast<const sockaddr*>(&lsLocal), sizeof lsLocal);
        // The responder's address is copied from the local one, which reuses the family and
        // address so only the port has to change.
        mResponder = lsLocal;
        mResponder.sin_port = htons(anResponderPort);
    }
    ~tcProbeClient() { close(mFd); }

    void Send(const std::vector<uint8_t>& arBytes)
    {
        sendto(mFd, arBytes.data(), arBytes.size(), 0, reinterpret_cast<const sockaddr*>(&mResponder),
               sizeof mResponder);
    }
    // The next datagram within the limit, and who sent it; empty when none came.
    std::vector<uint8_t> Receive(int anLimitMs, sockaddr_in* apSender = nullptr)
    {
        pollfd lsFd{mFd, POLLIN, 0};
        if (poll(&lsFd, 1, anLimitMs) != 1) return {};
        std::vector<uint8_t> lcData(64);
        sockaddr_in lsSender{};
        socklen_t lnLength = sizeof lsSender;
        const ssize_t lnBytes =
            recvfrom(mFd, lcData.data(), lcData.size(), 0, reinterpret_cast<sockaddr*>(&lsSender), &lnLength);
        lcData.resize(lnBytes > 0 ? static_cast<size_t>(lnBytes) : 0);
        if (apSender != nullptr) *apSender = lsSender;
        return lcData;
    }

private:
    int mFd = -1;
    sockaddr_in mResponder{};
};

// The probe is `kSimProbeBytes` long: the two probe words little-endian at offsets 0 and 4, and
// zeros after them.
std::vector<uint8_t> Probe()
{
    std::vector<uint8_t> lcProbe(kSimProbeBytes);
    PutU32LE(lcProbe.data(), 0, kSimProbeFirstWord);
    PutU32LE(lcProbe.data(), 4, kSimProbeSecondWord);
    return lcProbe;
}

// Only the serial number is set; every other field keeps the default from `tsSimCameraConfig`.
tsSimCameraConfig Serial(uint16_t anSerial)
{
    tsSimCameraConfig lsConfig;
    lsConfig.SerialNumber = anSerial;
    return lsConfig;
}
} // namespace

TEST(DiscoveryResponder, AnswersEachProbeWithTheCamerasCurrentRecord)
{
    tcSimCamera lcCamera(Serial(4321));
    // The endpoint is set before the probe is sent, so the reply already carries TCP port 19321.
    ASSERT_TRUE(SetSimNetworkEndpoint(lcCamera, kAddress, 19321));
    // Port 0 lets the responder bind a free port, which `Port()` then reports to the client.
    tcSimDiscoveryResponder lcResponder(lcCamera, kAddress, 0);
    lcResponder.SetInfoWord(0xCAFEF00D);
    tcProbeClient lcClient(lcResponder.Port());

    lcClient.Send(Probe());
    sockaddr_in lsSender{};
    const std::vector<uint8_t> lcReply = lcClient.Receive(kAnswerLimitMs, &lsSender);
    ASSERT_EQ(lcReply.size(), kSimDiscoveryReplyBytes);
    // The reply swaps the two probe words, putting the second word first; the test below refuses a
    // probe that arrives already swapped.
    EXPECT_EQ(GetU32LE(lcReply.data(), 0), kSimProbeSecondWord);
    EXPECT_EQ(GetU32LE(lcReply.data(), 4), kSimProbeFirstWord);
    EXPECT_EQ(GetU16LE(lcReply.data(), kSimReplyTcpPortOffset), 19321);
    EXPECT_EQ(GetU32LE(lcReply.data(), kSimReplySerialOffset), 4321u);
    EXPECT_EQ(GetU32LE(lcReply.data(), kSimReplyInfoOffset), 0xCAFEF00Du);
    // The answer comes from the responder's own port, not from some other socket.
    EXPECT_EQ(ntohs(lsSender.sin_port), lcResponder.Port());

    // The network record says where the camera is served: the endpoint lands in it.
    const tsSimState lsState = lcCamera.State();
    EXPECT_EQ(GetU16LE(lsState.Network.data(), 0), 19321);
    EXPECT_EQ(lsState.Network[8], 127);
    EXPECT_EQ(lsState.Network[11], 1);

    // A camera served elsewhere answers with its new port from then on.
    ASSERT_TRUE(SetSimNetworkEndpoint(lcCamera, kAddress, 19400));
    lcClient.Send(Probe());
    const std::vector<uint8_t> lcSecond = lcClient.Receive(kAnswerLimitMs);
    ASSERT_EQ(lcSecond.size(), kSimDiscoveryReplyBytes);
    EXPECT_EQ(GetU16LE(lcSecond.data(), kSimReplyTcpPortOffset), 19400);
    EXPECT_EQ(lcResponder.ProbesAnswered(), 2u);
}

TEST(DiscoveryResponder, LeavesEverythingButProbesUnanswered)
{
    tcSimCamera lcCamera;
    tcSimDiscoveryResponder lcResponder(lcCamera, kAddress, 0);
    tcProbeClient lcClient(lcResponder.Port());

    // Three datagrams are sent: one a byte too short, one with the words swapped, and one of all
    // zeros. None of them may be answered or counted.
    std::vector<uint8_t> lcShort = Probe();
    lcShort.pop_back();
    std::vector<uint8_t> lcSwapped(kSimProbeBytes);
    PutU32LE(lcSwapped.data(), 0, kSimProbeSecondWord);
    PutU32LE(lcSwapped.data(), 4, kSimProbeFirstWord);
    for (const std::vector<uint8_t>& lrDatagram :
         {lcShort, lcSwapped, std::vector<uint8_t>(kSimProbeBytes, 0)})
        lcClient.Send(lrDatagram);
    EXPECT_TRUE(lcClient.Receive(kSilenceMs).empty());
    EXPECT_EQ(lcResponder.ProbesAnswered(), 0u);
    // An address that does not parse makes `SetSimNetworkEndpoint` return false.
    EXPECT_FALSE(SetSimNetworkEndpoint(lcCamera, "no address", 1));
}

TEST(DiscoveryResponder, RefusesAPortInUse)
{
    tcSimCamera lcCamera;
    tcSimDiscoveryResponder lcFirst(lcCamera, kAddress, 0);
    // The constructor throws `std::runtime_error` when its port is already bound, and also when
    // its address does not parse.
    EXPECT_THROW(tcSimDiscoveryResponder(lcCamera, kAddress, lcFirst.Port()), std::runtime_error);
    EXPECT_THROW(tcSimDiscoveryResponder(lcCamera, "not an address", 0), std::runtime_error);
}

// Discovery is off unless `--discovery` is given, and the option may come before `--camera`.
TEST(DiscoveryResponder, CamsimRunsItOnRequest)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "address=127.0.0.2"}, lcLine, lcError));
    EXPECT_FALSE(lcLine.Discovery);
    ASSERT_TRUE(ParseSimCommandLine({"--discovery", "--camera", "address=127.0.0.2"}, lcLine, lcError))
        << lcError;
    EXPECT_TRUE(lcLine.Discovery);
    ASSERT_EQ(lcLine.Cameras.size(), 1u);
}
