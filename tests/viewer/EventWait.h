// EventWait.h - how long the viewer tests wait for what another thread or the loopback network
// brings: generous for a loaded machine, reached only when the test fails.
#pragma once

constexpr int kWaitMs = 10000;
