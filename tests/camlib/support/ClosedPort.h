// ClosedPort.h - a loopback port for connections that must fail.
#pragma once

#include <cstdint>

// A port on 127.0.0.1 where nothing listens.
uint16_t ClosedPort();
