// Waiting.h - the library tests' wait (WaitUntil) and the end-to-end tests' completion limit.
#pragma once

#include "../../camlib/support/WaitUntil.h"

// VXWaitCompletion's limit where the camera has already sent everything.
constexpr int kCompletionLimitMs = 2000;
