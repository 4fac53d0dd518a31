// Socket creation and binding, UDP datagrams with their senders, and the adapter list.
#include "sockets/NetworkAdapters.h"
#include "sockets/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace
{
// Reads the bound address through getsockname; port 0 there means the socket is not bound, and a
// failing call leaves the zero-initialised record, so it also reads port 0.
sockaddr_in LocalAddress(int anFd)
{
    sockaddr_in lsAddress{};
    socklen_t lnLength = sizeof lsAddress;
    getsockname(anFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength);
    return lsAddress;
}

// A failing getsockopt leaves lnOn at 0, so the answer is then false.
bool ReuseAddressSet(int anFd)
{
    int lnOn = 0;
    socklen_t lnLength = sizeof lnOn;
    getsockopt(anFd, SOL_SOCKET, SO_REUSEADDR, &lnOn, &lnLength);
    return lnOn != 0;
}
} // namespace

// With port 0, a stream socket gets SO_REUSEADDR and stays unbound, a datagram socket is bound to
// INADDR_ANY on a system-chosen port without that option, and a host text picks the address to
// bind.
TEST(SocketCreate, BindsOnlyWhenPortTypeOrHostAsksForIt)
{
    HSocket lcStream;
    ASSERT_TRUE(lcStream.Create(0, teSocketType::Stream));
    EXPECT_GE(lcStream.GetFd(), 0);
    EXPECT_TRUE(ReuseAddressSet(lcStream.GetFd()));
    EXPECT_EQ(LocalAddress(lcStream.GetFd()).sin_port, 0); // not bound

    HSocket lcDatagram;
    ASSERT_TRUE(lcDatagram.Create(0, teSocketType::Datagram));
    const sockaddr_in lsBound = LocalAddress(lcDatagram.GetFd());
    EXPECT_NE(lsBound.sin_port, 0); // bound to a port the system chose
    EXPECT_EQ(lsBound.sin_addr.s_addr, htonl(INADDR_ANY));
    EXPECT_FALSE(ReuseAddressSet(lcDatagram.GetFd()));

    HSocket lcLoopback;
    ASSERT_TRUE(lcLoopback.Create(0, teSocketType::Datagram, "127.0.0.1"));
    // The host text replaces INADDR_ANY as the bound address.
    EXPECT_EQ(LocalAddress(lcLoopback.GetFd()).sin_addr.s_addr, htonl(INADDR_LOOPBACK));

    // Creating again replaces the bound socket with a new, unbound one.
    ASSERT_TRUE(lcLoopback.Create(0, teSocketType::Stream));
    EXPECT_EQ(LocalAddress(lcLoopback.GetFd()).sin_port, 0);
}

TEST(SocketCreate, BindFailsForAnAddressOfNoLocalInterface)
{
    HSocket lcSocket;
    EXPECT_FALSE(lcSocket.Create(0, teSocketType::Datagram, "192.0.2.1")); // documentation range
}

TEST(SocketDatagram, TimedReceiveGivesTheSenderOrMinusTwo)
{
    HSocket lcReceiver;
    HSocket lcSender;
    ASSERT_TRUE(lcReceiver.Create(0, teSocketType::Datagram, "127.0.0.1"));
    ASSERT_TRUE(lcSender.Create(0, teSocketType::Datagram, "127.0.0.1"));
    // Both ports come from getsockname, so the sender's port can be matched against the sender
    // address the receiver reports.
    const uint16_t lnReceiverPort = ntohs(LocalAddress(lcReceiver.GetFd()).sin_port);
    const uint16_t lnSenderPort = ntohs(LocalAddress(lcSender.GetFd()).sin_port);

    char lcBuffer[32];
    HSockAddr lcFrom;
    // Nothing has been sent yet, so a 50 ms wait must end with kResultTimeout and not block.
    EXPECT_EQ(lcReceiver.RecvFromTimed(lcBuffer, sizeof lcBuffer, &lcFrom, 50), HSocket::kResultTimeout);

    ASSERT_EQ(lcSender.SendTo("ping", 4, HSockAddr("127.0.0.1", lnReceiverPort)), 4);
    ASSERT_EQ(lcReceiver.RecvFromTimed(lcBuffer, sizeof lcBuffer, &lcFrom, 1000), 4);
    EXPECT_EQ(std::string(lcBuffer, 4), "ping");
    EXPECT_STREQ(lcFrom.Text(), "127.0.0.1");
    EXPECT_EQ(lcFrom.Port(), lnSenderPort);

    ASSERT_EQ(lcSender.SendTo("pong!", 5, HSockAddr("127.0.0.1", lnReceiverPort)), 5);
    HSockAddr lcAgain;
    // The datagram is already queued, so the untimed RecvFrom returns at once and also fills in
    // the sender.
    EXPECT_EQ(lcReceiver.RecvFrom(lcBuffer, sizeof lcBuffer, &lcAgain), 5);
    EXPECT_EQ(lcAgain.Port(), lnSenderPort);

    // Both reserved calls answer -1 on this bound socket even with a buffer and an address given.
    EXPECT_EQ(lcReceiver.ReservedIo(lcBuffer, sizeof lcBuffer, 0, &lcFrom), -1);
    EXPECT_EQ(lcReceiver.ReservedIoNoFlags(lcBuffer, sizeof lcBuffer, &lcFrom), -1);
}

// Each adapter from GetNetworkAdapters(false) must have a name and an address inet_pton reads as
// IPv4, whose first octet in host order is not 127; an empty list passes.
TEST(NetworkAdapters, ListsNoLoopbackAndOnlyDottedAddresses)
{
    for (const tsAdapterInfo& lrAdapter : GetNetworkAdapters(false))
    {
        SCOPED_TRACE(lrAdapter.name);
        in_addr lsAddress;
        ASSERT_EQ(inet_pton(AF_INET, lrAdapter.ipAddress.c_str(), &lsAddress), 1);
        EXPECT_NE(ntohl(lsAddress.s_addr) >> 24, 127u);
        EXPECT_FALSE(lrAdapter.name.empty());
    }
}
