// HandleMap.cpp - handle counter and map, under one mutex.
#include "camera/HandleMap.h"

#include <atomic>
#include <map>
#include <mutex>

namespace
{
struct tsHandleMap
{
    std::mutex Lock;
    std::map<unsigned, std::shared_ptr<tcVXCamera>> Cameras;
};

tsHandleMap& Map()
{
    static tsHandleMap* gpMap = new tsHandleMap; // never freed: exports may run during exit
    return *gpMap;
}

// Handles start at 0 and count up. The atomic post-increment gives each caller a distinct value
// without taking the map lock.
std::atomic<int> gnNextHandle{0};
} // namespace

namespace HandleMap
{
int ReserveHandle()
{
    return gnNextHandle++;
}

void Insert(int anHandle, std::shared_ptr<tcVXCamera> apCamera)
{
    std::lock_guard<std::mutex> lcGuard(Map().Lock);
    // Keys are stored as unsigned; a camera already under the same handle is replaced.
    Map().Cameras[static_cast<unsigned>(anHandle)] = std::move(apCamera);
}

std::shared_ptr<tcVXCamera> Find(int anHandle)
{
    // Negative handles, -1 included, are refused before the cast to unsigned, which would
    // otherwise turn them into large keys.
    if (anHandle < 0) return nullptr;
    std::lock_guard<std::mutex> lcGuard(Map().Lock);
    auto lcIt = Map().Cameras.find(static_cast<unsigned>(anHandle));
    return lcIt == Map().Cameras.end() ? nullptr : lcIt->second;
}

std::shared_ptr<tcVXCamera> Remove(int anHandle)
{
    if (anHandle < 0) return nullptr;
    std::lock_guard<std::mutex> lcGuard(Map().Lock);
    auto lcIt = Map().Cameras.find(static_cast<unsigned>(anHandle));
    if (lcIt == Map().Cameras.end()) return nullptr;
    // The camera is moved out before the erase, so the caller receives the map's reference instead
    // of it being dropped under the lock.
    std::shared_ptr<tcVXCamera> lpCamera = std::move(lcIt->second);
    Map().Cameras.erase(lcIt);
    return lpCamera;
}
} // namespace HandleMap
