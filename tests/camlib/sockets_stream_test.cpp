// TCP through the socket object on loopback: connect by the three address forms, accept with a
// time-out, timed receives, whole and partial sends, readiness over several sockets, and connect
// attempts that fail, time out or are cancelled.
#include "ClosedPort.h"
#include "sockets/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono;
// Time limit in milliseconds for Accept when a client has already connected.
constexpr int kAcceptMs = 2000;

// Answers the bound port in host order, or 0 when getsockname fails, which SetUp rejects.
uint16_t LocalPort(int anFd)
{
    sockaddr_in lsAddress;
    socklen_t lnLength = sizeof lsAddress;
    if (getsockname(anFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) != 0) return 0;
    return ntohs(lsAddress.sin_port);
}

// Answers SO_RCVBUF as the system reports it, or 0 when getsockopt fails.
int ReceiveBufferBytes(int anFd)
{
    int lnBytes = 0;
    socklen_t lnLength = sizeof lnBytes;
    getsockopt(anFd, SOL_SOCKET, SO_RCVBUF, &lnBytes, &lnLength);
    return lnBytes;
}

// A listening socket on 127.0.0.1 and an ephemeral port.
class SocketStream : public ::testing::Test
{
  protected:
    // Binding to port 0 lets the system choose the port, so it is read back afterwards for clients
    // to connect to; Listen must follow Create.
    void SetUp() override
    {
        ASSERT_TRUE(mListener.Create(0, teSocketType::Stream, "127.0.0.1"));
        ASSERT_TRUE(mListener.Listen(4));
        mPort = LocalPort(mListener.GetFd());
        ASSERT_NE(mPort, 0);
    }

    // Connects a client and accepts it into mServer.
    void ConnectPair(HSocket& arClient, HSocket& arServer)
    {
        // The accepted end goes into arServer; Connect returns after the handshake, so the client
        // is already queued when Accept waits.
        ASSERT_TRUE(arClient.Connect("127.0.0.1", mPort));
        ASSERT_TRUE(mListener.Accept(&arServer, kAcceptMs));
    }

    HSocket mListener;
    uint16_t mPort = 0;
};
} // namespace

TEST_F(SocketStream, ConnectsByDottedTextHostNameAndAnyAddress)
{
    // A null host connects to the any address, which reaches the loopback listener, so both ends
    // still report 127.0.0.1.
    for (const char* lcHost : {"127.0.0.1", "localhost", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(lcHost ? lcHost : "(none)");
        HSocket lcClient;
        HSocket lcServer;
        ASSERT_TRUE(lcClient.Connect(lcHost, mPort));
        ASSERT_TRUE(mListener.Accept(&lcServer, kAcceptMs));
        ASSERT_NE(lcClient.PeerAddress(), nullptr);
        EXPECT_STREQ(lcClient.PeerAddress(), "127.0.0.1");
        EXPECT_STREQ(lcServer.PeerAddress(), "127.0.0.1");
        // The port the server sees for its peer must equal the client's own bound port, which ties
        // the two ends together.
        EXPECT_EQ(ntohs(lcServer.Address().sin_port), LocalPort(lcClient.GetFd()));
    }
}

// With no client queued, Accept gives up after 50 ms, leaves the target unopened at -1, and a null
// target also answers false.
TEST_F(SocketStream, AcceptWithoutClientOrObjectAnswersFalse)
{
    HSocket lcServer;
    EXPECT_FALSE(mListener.Accept(&lcServer, 50));
    EXPECT_EQ(lcServer.GetFd(), -1);
    EXPECT_FALSE(mListener.Accept(nullptr, 50));
}

TEST_F(SocketStream, TimedReceiveAnswersMinusTwoThenDataThenClosed)
{
    HSocket lcClient;
    HSocket lcServer;
    ConnectPair(lcClient, lcServer);
    char lcBuffer[16];

    const auto lnStart = steady_clock::now();
    EXPECT_EQ(lcClient.Recv(lcBuffer, sizeof lcBuffer, 100, 0), HSocket::kResultTimeout);
    // The bound is 90 ms for a 100 ms wait so clock rounding does not fail the check.
    EXPECT_GE(steady_clock::now() - lnStart, milliseconds(90)); // the wait lasted its time

    ASSERT_EQ(lcServer.Send("abc", 3), 3);
    EXPECT_EQ(lcClient.Recv(lcBuffer, sizeof lcBuffer, 1000, 0), 3);
    EXPECT_EQ(memcmp(lcBuffer, "abc", 3), 0);

    // After the peer closes, Recv answers 0; after the client's own Close it answers kResultFailed
    // since no descriptor is left.
    lcServer.Close();
    EXPECT_EQ(lcClient.Recv(lcBuffer, sizeof lcBuffer, 1000, 0), 0);
    lcClient.Close();
    EXPECT_EQ(lcClient.Recv(lcBuffer, sizeof lcBuffer, 100, 0), HSocket::kResultFailed);
}

TEST_F(SocketStream, ReceiveWithoutTimeBlocksUntilData)
{
    HSocket lcClient;
    HSocket lcServer;
    ConnectPair(lcClient, lcServer);
    // A time of 0 makes Recv wait without limit; the thread sends 50 ms later, and the join keeps
    // lcServer alive until that send is done.
    std::thread lcSender(
        [&]
        {
            std::this_thread::sleep_for(milliseconds(50));
            lcServer.Send("late", 4);
        });
    char lcBuffer[8];
    EXPECT_EQ(lcClient.Recv(lcBuffer, sizeof lcBuffer, 0, 0), 4);
    lcSender.join();
}

TEST_F(SocketStream, NegativeLengthSendsTextWithoutItsNul)
{
    HSocket lcClient;
    HSocket lcServer;
    ConnectPair(lcClient, lcServer);
    // A length of -1 sends the text up to its NUL, 5 bytes here; closing afterwards lets the
    // server's loop end when Recv answers 0.
    EXPECT_EQ(lcClient.Send("hello", -1), 5);
    lcClient.Close();

    std::string lcReceived;
    char lcBuffer[16];
    int lnCount;
    // TCP may split the bytes over several reads, so they are joined until Recv answers 0 or less.
    while ((lnCount = lcServer.Recv(lcBuffer, sizeof lcBuffer, 1000, 0)) > 0)
        lcReceived.append(lcBuffer, lnCount);
    EXPECT_EQ(lcReceived, "hello");
}

TEST_F(SocketStream, ReconnectAfterCloseOpensFreshSocketWithLargeReceiveBuffer)
{
    // What the system makes of the asked size (it may double or cap it), on a plain socket.
    const int lnReference = []
    {
        const int lnFd = socket(AF_INET, SOCK_STREAM, 0);
        const int lnBytes = HSocket::kConnectReceiveBufferBytes;
        setsockopt(lnFd, SOL_SOCKET, SO_RCVBUF, &lnBytes, sizeof lnBytes);
        const int lnResult = ReceiveBufferBytes(lnFd);
        close(lnFd);
        return lnResult;
    }();

    HSocket lcClient;
    // Two rounds show that Connect after Close opens a new descriptor and applies the receive
    // buffer size again each time.
    for (int lnRound = 0; lnRound < 2; ++lnRound)
    {
        SCOPED_TRACE(lnRound);
        HSocket lcServer;
        ConnectPair(lcClient, lcServer);
        EXPECT_EQ(ReceiveBufferBytes(lcClient.GetFd()), lnReference);
        EXPECT_TRUE(lcClient.Close());
        EXPECT_EQ(lcClient.GetFd(), -1);
    }
    EXPECT_TRUE(lcClient.Close()); // nothing open: still true
}

TEST_F(SocketStream, ConnectToRefusingPortFailsAndLeavesNoDescriptor)
{
    // Both the plain connect and the time-limited form with -1 as cancel descriptor must fail and
    // leave GetFd at -1.
    const uint16_t lnPort = ClosedPort();
    ASSERT_NE(lnPort, 0);
    HSocket lcClient;
    EXPECT_FALSE(lcClient.Connect("127.0.0.1", lnPort));
    EXPECT_EQ(lcClient.GetFd(), -1);
    EXPECT_FALSE(lcClient.Connect("127.0.0.1", lnPort, 1000, -1));
    EXPECT_EQ(lcClient.GetFd(), -1);
    // An address text that converts to nothing is never connected to.
    EXPECT_FALSE(lcClient.Connect("999.1.1.1", mPort));
    EXPECT_EQ(lcClient.GetFd(), -1);
}

TEST(SocketConnect, LimitAndCancelEndAHandshakeThatNeverCompletes)
{
    // A listener that never accepts: once its queue is full, further handshakes get no answer.
    HSocket lcListener;
    ASSERT_TRUE(lcListener.Create(0, teSocketType::Stream, "127.0.0.1"));
    // Connects up to 16 clients with a 300 ms limit each, stopping at the first that fails; if
    // none fails, no handshake can be left hanging and the test is skipped.
    ASSERT_TRUE(lcListener.Listen(0));
    const uint16_t lnPort = LocalPort(lcListener.GetFd());
    std::vector<std::unique_ptr<HSocket>> lcFilling;
    bool lbQueueFull = false;
    for (int lnTry = 0; lnTry < 16 && !lbQueueFull; ++lnTry)
    {
        lcFilling.push_back(std::make_unique<HSocket>());
        lbQueueFull = !lcFilling.back()->Connect("127.0.0.1", lnPort, 300, -1);
    }
    if (!lbQueueFull) GTEST_SKIP() << "this system completes every handshake";

    HSocket lcClient;
    auto lnStart = steady_clock::now();
    // A 200 ms limit must end with errno ETIMEDOUT after at least 150 ms, and no descriptor kept.
    EXPECT_FALSE(lcClient.Connect("127.0.0.1", lnPort, 200, -1));
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_GE(steady_clock::now() - lnStart, milliseconds(150));
    EXPECT_EQ(lcClient.GetFd(), -1);

    // An eventfd created with count 1 is readable at once, so Connect must stop with ECANCELED
    // well before its 10 s limit.
    const int lnCancelFd = eventfd(1, EFD_CLOEXEC); // already signalled
    ASSERT_GE(lnCancelFd, 0);
    lnStart = steady_clock::now();
    EXPECT_FALSE(lcClient.Connect("127.0.0.1", lnPort, 10000, lnCancelFd));
    EXPECT_EQ(errno, ECANCELED);
    EXPECT_LT(steady_clock::now() - lnStart, milliseconds(5000));
    EXPECT_EQ(lcClient.GetFd(), -1);
    close(lnCancelFd);
}

TEST_F(SocketStream, SendAllStopsAtItsLimitWhenThePeerDoesNotRead)
{
    HSocket lcClient;
    HSocket lcServer;
    ConnectPair(lcClient, lcServer);
    const std::vector<uint8_t> lcSmall(1000, 0x5A);
    // 1000 bytes fit in the socket buffers, so all of them go at once.
    EXPECT_EQ(lcClient.SendAll(lcSmall.data(), static_cast<int>(lcSmall.size()), 1000), 1000);

    // Far more than the socket buffers of both ends hold.
    const std::vector<uint8_t> lcHuge(64 * 1024 * 1024, 0xA5);
    // The server never reads, so SendAll stops after 200 ms with a count above 0 but below the
    // size, and sets errno to ETIMEDOUT.
    const int lnSent = lcClient.SendAll(lcHuge.data(), static_cast<int>(lcHuge.size()), 200);
    EXPECT_GT(lnSent, 0);
    EXPECT_LT(lnSent, static_cast<int>(lcHuge.size()));
    EXPECT_EQ(errno, ETIMEDOUT);
}

TEST_F(SocketStream, SendsToAClosedPeerFailWithoutKillingTheProcess)
{
    HSocket lcClient;
    HSocket lcServer;
    ConnectPair(lcClient, lcServer);
    lcServer.Close();
    // The first writes may still be taken; once the reset is in, sends fail instead of raising SIGPIPE.
    int lnResult = 0;
    // Up to 200 tries 5 ms apart, about one second, until Send answers a negative value.
    for (int lnTry = 0; lnTry < 200 && lnResult >= 0; ++lnTry)
    {
        lnResult = lcClient.Send("x", 1);
        if (lnResult >= 0) std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_EQ(lnResult, -1);
    // Once the connection has failed, SendAll answers -1 instead of a partial count.
    EXPECT_EQ(lcClient.SendAll("xyz", 3, 100), -1);
}

TEST_F(SocketStream, SelectAnswersTheFirstReadableSocket)
{
    HSocket lcClients[3];
    HSocket lcServers[3];
    for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
        ConnectPair(lcClients[lnIndex], lcServers[lnIndex]);
    HSocket* lcSet[3] = {&lcClients[0], &lcClients[1], &lcClients[2]};

    // Select answers the lowest index whose socket is readable: 2 once only client 2 has data,
    // then 0 once client 0 has data too, since client 2's byte is never read.
    EXPECT_EQ(HSocket::Select(3, lcSet, 50), HSocket::kResultTimeout);
    ASSERT_EQ(lcServers[2].Send("!", 1), 1);
    EXPECT_EQ(HSocket::Select(3, lcSet, 1000), 2);
    ASSERT_EQ(lcServers[0].Send("!", 1), 1);
    EXPECT_EQ(HSocket::Select(3, lcSet, 1000), 0);

    // The same socket twice is waited on once, and still answers its first index.
    HSocket* lcTwice[2] = {&lcClients[2], &lcClients[2]};
    // Client 2 still holds its unread byte, so the first of the two entries, index 0, is answered.
    EXPECT_EQ(HSocket::Select(2, lcTwice, 1000), 0);

    // A null set and a socket with no descriptor both answer kResultFailed.
    EXPECT_EQ(HSocket::Select(3, nullptr, 50), HSocket::kResultFailed);
    HSocket lcUnopened;
    HSocket* lcNone[1] = {&lcUnopened};
    EXPECT_EQ(HSocket::Select(1, lcNone, 50), HSocket::kResultFailed);
}
