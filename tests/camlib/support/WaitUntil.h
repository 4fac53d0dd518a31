// WaitUntil.h - polling for what happens on other threads, with an upper bound that only a failure
// ever reaches: the one wait of every library test.
#pragma once

#include <chrono>
#include <thread>

// Upper bound for things that normally happen within milliseconds, generous for a loaded machine.
constexpr std::chrono::seconds kSettleLimit(10);
constexpr std::chrono::milliseconds kSettlePollMs(2);

// True as soon as afCondition holds; false when anLimit passes first.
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
