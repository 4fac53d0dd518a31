// LogUdp.cpp - log records as UDP datagrams over plain POSIX sockets.
#include "sinks/LogUdp.h"

#include "logging/LogLine.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Dotted address or host name to an IPv4 address.
bool ResolveIpv4(const std::string& acHost, in_addr& arAddress)
{
    if (inet_pton(AF_INET, acHost.c_str(), &arAddress) == 1) return true;
    addrinfo lsHints;
    memset(&lsHints, 0, sizeof lsHints);
    lsHints.ai_family = AF_INET;
    lsHints.ai_socktype = SOCK_DGRAM;
    addrinfo* lpResult = nullptr;
    if (getaddrinfo(acHost.c_str(), nullptr, &lsHints, &lpResult) != 0 || lpResult == nullptr) return false;
    // The AF_INET hint limits results to IPv4, so ai_addr holds a sockaddr_in.
    arAddress = reinterpret_cast<const sockaddr_in*>(lpResult->ai_addr)->sin_addr;
    freeaddrinfo(lpResult);
    return true;
}

std::string DottedText(const in_addr& arAddress)
{
    char lcText[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &arAddress, lcText, sizeof lcText);
    return lcText;
}
} // namespace

tcLogUdp::tcLogUdp(const std::string& acHost, int anPort, bool abBinary, const std::string& acInterface)
    : mbBinary(abBinary)
{
    const std::string lcHost = acHost.empty() ? kDefaultHost : acHost;
    // An out-of-range port becomes 0; for example, 70000 and -1 both give 0. The description and
    // parameters show this clamped value.
    const int lnPort = (anPort < 0 || anPort > kMaxPort) ? 0 : anPort;
    mDestination.sin_family = AF_INET;
    mDestination.sin_port = htons(static_cast<uint16_t>(lnPort));
    const bool lbResolved = ResolveIpv4(lcHost, mDestination.sin_addr);
    // An unresolved host is shown as given.
    const std::string lcAddress = lbResolved ? DottedText(mDestination.sin_addr) : lcHost;

    std::string lcDescription =
        std::string("UDP/") + (mbBinary ? "bin" : "txt") + " to " + lcAddress + ":" + std::to_string(lnPort);
    mParameters = "," + lcAddress + "," + std::to_string(lnPort);
    if (!acInterface.empty())
    {
        lcDescription += " via " + acInterface;
        mParameters += "," + acInterface;
    }
    SetDescription(lcDescription);
    // An unresolved destination leaves mSocket at -1, so Write sends nothing while the description
    // still names the host.
    if (!lbResolved) return;

    mSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Without an interface the socket stays unbound, and the system picks the source address at
    // the first send.
    if (mSocket < 0 || acInterface.empty()) return;
    sockaddr_in lsLocal;
    memset(&lsLocal, 0, sizeof lsLocal);
    lsLocal.sin_family = AF_INET;
    // Port 0 lets the system choose the source port; only the source address is fixed.
    lsLocal.sin_port = 0;
    // Records must not leave through another interface than the one asked for.
    if (!ResolveIpv4(acInterface, lsLocal.sin_addr) ||
        bind(mSocket, reinterpret_cast<const sockaddr*>(&lsLocal), sizeof lsLocal) != 0)
    {
        // A failed resolve or bind closes the socket, so the sink sends nothing rather than
        // sending from another interface.
        close(mSocket);
        mSocket = -1;
    }
}

tcLogUdp::~tcLogUdp()
{
    if (mSocket >= 0) close(mSocket);
}

void tcLogUdp::Write(const tcLogMsg& arMsg)
{
    if (mSocket < 0) return;
    const sockaddr* lpTo = reinterpret_cast<const sockaddr*>(&mDestination);
    if (mbBinary)
    {
        // Binary mode sends the raw record bytes as one datagram. MSG_DONTWAIT drops the record
        // instead of blocking, and MSG_NOSIGNAL keeps SIGPIPE out of the process.
        sendto(mSocket, &arMsg, sizeof arMsg, MSG_NOSIGNAL | MSG_DONTWAIT, lpTo, sizeof mDestination);
        return;
    }
    const std::string lcLine = FormatLogLine(arMsg) + '\n';
    sendto(mSocket, lcLine.data(), lcLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT, lpTo, sizeof mDestination);
}
