// ClientPolling.h - how the tests' clients of a simulated line wait for and read its output.
#pragma once

#include <cstddef>

// Short enough that a deadline is checked often, long enough not to spin.
constexpr int kPollStepMs = 50;
constexpr size_t kReadBytes = 65536;
