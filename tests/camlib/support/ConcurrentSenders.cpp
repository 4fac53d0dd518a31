// ConcurrentSenders.cpp - pattern frames sent from several threads at once.
#include "ConcurrentSenders.h"

#include "camera/VXCamera.h"
#include "vxcamlib3.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Sizes differ by more than a socket or ring chunk between senders, so interleaving would show.
constexpr int kFirstSenderPayloadBytes = 4;
// Sender n uses 4 + 700 × n payload bytes: 4, 704 and 1404 for the first three threads.
constexpr int kPayloadStepBytes = 700;
} // namespace

tcRequestFrame PatternFrame(uint32_t anMsgId, int anPayloadBytes)
{
    // Every payload byte gets the id truncated to 8 bits, so id 0xC1 fills the payload with 0xC1.
    tcRequestFrame lcFrame(anMsgId, anPayloadBytes);
    for (int lnByte = 0; lnByte < anPayloadBytes; ++lnByte)
        lcFrame.PutU8(lnByte, static_cast<uint8_t>(anMsgId));
    return lcFrame;
}

int SenderPayloadBytes(int anThread)
{
    return kFirstSenderPayloadBytes + kPayloadStepBytes * anThread;
}

int SendFromThreads(tcVXCamera& arCamera, int anThreads, int anFramesPerThread, uint32_t anFirstMsgId)
{
    std::vector<std::thread> lcThreads;
    std::atomic<int> lnFailed{0};
    for (int lnThread = 0; lnThread < anThreads; ++lnThread)
        lcThreads.emplace_back(
            [&, lnThread]
            {
                for (int lnFrame = 0; lnFrame < anFramesPerThread; ++lnFrame)
                {
                    tcRequestFrame lcFrame =
                        PatternFrame(anFirstMsgId + lnThread, SenderPayloadBytes(lnThread));
                    // The counter is atomic because every thread increments it concurrently.
                    if (arCamera.SendMessage(lcFrame.Data()) != VXRC_OK) ++lnFailed;
                }
            });
    for (std::thread& lrThread : lcThreads)
        lrThread.join();
    return lnFailed.load();
}
