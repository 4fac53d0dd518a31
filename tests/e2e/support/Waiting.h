// Waiting.h - polling for things that happen on other threads, with an upper bound that only a
// failure ever reaches.
#pragma once

#include <chrono>
#include <thread>

// Upper bound for things that normally happen within milliseconds.
constexpr std::chrono::seconds kSettleLimit(5);
constexpr std::chrono::milliseconds kSettlePollMs(2);
// VXWaitCompletion's limit where the camera has already sent everything.
constexpr int kCompletionLimitMs = 2000;

template <typename tfCondition>
bool WaitUntil(tfCondition afCondition, std::chrono::steady_clock::duration anLimit = kSettleLimit)
{
    const auto lnDeadline = std::chrono::steady_clock::now() + anLimit;
    while (!afCondition())
    {
        if (std::chrono::steady_clock::now() > lnDeadline) return false;
        std::this_thread::sleep_for(kSettlePollMs);
    }
    return true;
}
