// SimTcpSocket.h - the socket calls of the simulator's TCP server: a listening IPv4 socket on
// exactly the address it is given, and the port it was bound to.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kSimLoopbackAddress = "127.0.0.1";
constexpr int kSimTcpListenBacklog = 4;

// Whether acAddress is a dotted IPv4 address.
bool IsSimTcpAddress(const std::string& acAddress);

// A non-blocking listening socket bound to acAddress:anPort (0: an ephemeral port), with
// SO_REUSEADDR so the same port can be bound again while old connections linger. Returns the
// descriptor, or -1 with the reason in arError.
int OpenSimTcpListener(const std::string& acAddress, uint16_t anPort, std::string& arError);

// The local port of a bound socket; 0 when it cannot be read.
uint16_t SimTcpBoundPort(int anFd);
