// DbgdTestSupport.h - debug daemons for tests: settings that keep every socket on loopback (a
// daemon aimed elsewhere is refused), and waiting until a daemon listens.
#pragma once

#include "DbgdClient.h"
#include "WaitUntil.h"
#include "daemon/DbgdSettings.h"
#include "vxdbgd.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// Quick periods for tests: announcements, busy-port retries, silent clients.
constexpr int kTestAnnouncePeriodMs = 100;
constexpr int kTestRetryStartMs = 100;
constexpr int kTestClientLimitMs = 3000;
// Upper bound for things that happen within milliseconds; only a failure reaches it.
constexpr auto kDbgdSettleLimit = kSettleLimit;

// Port 0 on 127.0.0.1, announcing to 127.0.0.1:anAnnouncePort, files in acLogFolder.
tsDbgdSettings LoopbackDbgdSettings(uint16_t anAnnouncePort, const std::string& acLogFolder);
// True when the address text is in 127.0.0.0/8.
bool IsLoopbackText(const std::string& acAddress);
// Makes the daemon only when it listens and announces on loopback (a test failure otherwise), and
// waits until it listens.
std::unique_ptr<tcDbgd> StartLoopbackDaemon(const tsDbgdSettings& arSettings);
// Waits until the daemon listens; its port, or 0.
uint16_t WaitForDbgdPort(const tcDbgd& arDaemon);
