// ClosedPort.cpp - a port taken from the system and given back, so nothing listens on it.
#include "ClosedPort.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

uint16_t ClosedPort()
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
