// ClosedPort.h - a loopback port for connections that must be refused, for the library's and the
// end-to-end tests.
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

// A port on 127.0.0.1 where nothing listens: taken from the system, bound, never listened on, and
// given back.
inline uint16_t ClosedPort()
{
    const int lnFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lnLength = sizeof lsAddress;
    bind(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress);
    getsockname(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength);
    close(lnFd);
    return ntohs(lsAddress.sin_port);
}
