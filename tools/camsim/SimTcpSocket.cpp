// SimTcpSocket.cpp - listening socket set-up for the simulator's TCP server.
#include "SimTcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Fills an IPv4 socket address with the port in network byte order, and is true only when
// inet_pton accepts acAddress as dotted IPv4 text (result 1), so host names and IPv6 texts fail.
bool MakeSocketAddress(const std::string& acAddress, uint16_t anPort, sockaddr_in& arAddress)
{
    std::memset(&arAddress, 0, sizeof arAddress);
    arAddress.sin_family = AF_INET;
    arAddress.sin_port = htons(anPort);
    return inet_pton(AF_INET, acAddress.c_str(), &arAddress.sin_addr) == 1;
}

// Builds "step: reason" from errno before close runs, since close could change errno. It closes
// only a real descriptor and returns -1, so callers can return its result directly.
int FailWith(int anFd, const char* acStep, std::string& arError)
{
    arError = std::string(acStep) + ": " + std::strerror(errno);
    if (anFd >= 0) close(anFd);
    return -1;
}
} // namespace

bool IsSimTcpAddress(const std::string& acAddress)
{
    sockaddr_in lcAddress;
    // Only the parse result matters here; the port and the filled address are thrown away.
    return MakeSocketAddress(acAddress, 0, lcAddress);
}

int OpenSimTcpListener(const std::string& acAddress, uint16_t anPort, std::string& arError)
{
    sockaddr_in lcAddress;
    if (!MakeSocketAddress(acAddress, anPort, lcAddress))
    {
        arError = "not an IPv4 address";
        return -1;
    }
    // Non-blocking and close-on-exec are set in the same call that creates the socket.
    const int lnFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (lnFd < 0) return FailWith(lnFd, "socket", arError);
    const int lnOn = 1;
    // Must come before bind: the option only affects binds made after it is set.
    if (setsockopt(lnFd, SOL_SOCKET, SO_REUSEADDR, &lnOn, sizeof lnOn) != 0)
        return FailWith(lnFd, "setsockopt", arError);
    if (bind(lnFd, reinterpret_cast<const sockaddr*>(&lcAddress), sizeof lcAddress) != 0)
        return FailWith(lnFd, "bind", arError);
    if (listen(lnFd, kSimTcpListenBacklog) != 0) return FailWith(lnFd, "listen", arError);
    return lnFd;
}

uint16_t SimTcpBoundPort(int anFd)
{
    sockaddr_in lcAddress;
    socklen_t lnLength = sizeof lcAddress;
    // Asks the kernel for the port it actually bound, which is how an ephemeral port requested as
    // 0 is learned. A failed read gives 0.
    if (getsockname(anFd, reinterpret_cast<sockaddr*>(&lcAddress), &lnLength) != 0) return 0;
    return ntohs(lcAddress.sin_port);
}
