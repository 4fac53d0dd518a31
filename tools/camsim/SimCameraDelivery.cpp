// SimCameraDelivery.cpp - handing the camera's output over: to the output callback, in chunks
// when the faults ask for them, or to the output queue.
#include "SimCamera.h"

#include <algorithm>
#include <random>

void tcSimCamera::SetOutput(tfOutput afOutput)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mfOutput = std::move(afOutput);
}

std::vector<uint8_t> tcSimCamera::TakeOutput()
{
    std::lock_guard<std::mutex> lLock(mLock);
    std::vector<uint8_t> lcBytes;
    lcBytes.swap(mcOutputQueue);
    return lcBytes;
}

void tcSimCamera::Flush()
{
    for (;;)
    {
        std::vector<uint8_t> lcBytes;
        std::vector<size_t> lcChunks;
        tfOutput lfOutput;
        {
            std::lock_guard<std::mutex> lLock(mLock);
            // Another delivery is running (on another thread, or further up this one when the
            // callback called back into the camera): it sends these bytes after its own.
            if (mbDelivering) return;
            lcBytes = mOutput.TakeReady();
            if (lcBytes.empty()) return;
            if (!mfOutput)
            {
                mcOutputQueue.insert(mcOutputQueue.end(), lcBytes.begin(), lcBytes.end());
                return;
            }
            lfOutput = mfOutput;
            lcChunks = ChunkSizes(lcBytes.size());
            mbDelivering = true;
        }
        // The flag is cleared even when the callback throws, or output would stop for good.
        struct tsDeliveryEnd
        {
            tcSimCamera& mrCamera;
            ~tsDeliveryEnd()
            {
                std::lock_guard<std::mutex> lLock(mrCamera.mLock);
                mrCamera.mbDelivering = false;
            }
        } lcEnd{*this};
        size_t lnOffset = 0;
        for (size_t lnChunk : lcChunks)
        {
            lfOutput(lcBytes.data() + lnOffset, lnChunk);
            lnOffset += lnChunk;
        }
    }
}

std::vector<size_t> tcSimCamera::ChunkSizes(size_t anBytes)
{
    if (mFaults.MaxChunkBytes == 0) return {anBytes};
    std::vector<size_t> lcChunks;
    std::uniform_int_distribution<size_t> lcSize(1, mFaults.MaxChunkBytes);
    for (size_t lnLeft = anBytes; lnLeft > 0;)
    {
        const size_t lnChunk = std::min(lcSize(mChunkRandom), lnLeft);
        lcChunks.push_back(lnChunk);
        lnLeft -= lnChunk;
    }
    return lcChunks;
}
