// DestroyedWithin.h - destroys an object on a thread of its own and answers whether its destructor
// returned within a limit. A destructor that hangs is left behind on its thread, so the test fails
// instead of hanging its program (a std::async future would wait for it in its own destructor).
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>

template <typename tObject>
bool DestroyedWithin(std::unique_ptr<tObject> apObject, std::chrono::steady_clock::duration anLimit)
{
    std::promise<void> lcDestroyed;
    std::future<void> lcDone = lcDestroyed.get_future();
    // The thread owns what it uses, so it can be left behind.
    std::thread lcDestroyer(
        [lpOwned = std::move(apObject), lcSignal = std::move(lcDestroyed)]() mutable
        {
            lpOwned.reset();
            lcSignal.set_value();
        });
    if (lcDone.wait_for(anLimit) != std::future_status::ready)
    {
        lcDestroyer.detach();
        return false;
    }
    lcDestroyer.join();
    return true;
}
