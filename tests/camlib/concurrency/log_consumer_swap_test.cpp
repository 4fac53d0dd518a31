// Replacing a logger's consumer while many threads log through it.
#include "CaptureConsumer.h"
#include "logging/Log.h"
#include "sinks/LogBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
constexpr int kLoggingThreads = 8;
constexpr int kRecordsPerThread = 2000;
constexpr int kTestLevel = 1;
// The buffer keeps this many lines; the second test's 8 threads × 500 records = 4000 writes
// overrun it many times, so the final dump should hold exactly 64.
constexpr int kBufferLines = 64;
// Every logged text starts with this, so a dumped record without it shows a text read while it was
// being written or replaced.
constexpr const char* kTextPrefix = "thread ";
} // namespace

TEST(LogConsumerSwapTest, EveryRecordReachesExactlyOneConsumer)
{
    tcLog lcLog("SWAPTEST", kTestLevel);
    std::vector<std::shared_ptr<tcCaptureConsumer>> lcConsumers{std::make_shared<tcCaptureConsumer>()};
    // The first consumer is in place before any writer starts, so records from before the first
    // swap land in lcConsumers[0].
    lcLog.SetConsumer(lcConsumers.back());

    std::atomic<int> lnFinished{0};
    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kLoggingThreads; ++lnThread)
        lcThreads.emplace_back(
            [&lcLog, &lnFinished, lnThread]
            {
                for (int lnIndex = 0; lnIndex < kRecordsPerThread; ++lnIndex)
                    lcLog.logDebug(kTestLevel, "thread %d record %d", lnThread, lnIndex);
                // Counted only after a thread's last record, so once all 8 have finished no record
                // can still be on its way.
                ++lnFinished;
            });

    // Swap while the writers run, and at least a few times whatever the scheduling.
    constexpr int kMinimumSwaps = 20;
    // Stops only when every writer is done and at least 20 consumers exist, so the swaps are not
    // bypassed when the writers finish early.
    while (lnFinished.load() < kLoggingThreads || static_cast<int>(lcConsumers.size()) < kMinimumSwaps)
    {
        lcConsumers.push_back(std::make_shared<tcCaptureConsumer>());
        const tcLogConsumerPtr lpPrevious = lcLog.SetConsumer(lcConsumers.back());
        // Only this thread swaps, so the consumer handed back must be the one installed just
        // before; anything else means a swap was lost.
        EXPECT_EQ(lpPrevious, lcConsumers[lcConsumers.size() - 2]);
        std::this_thread::yield();
    }
    for (std::thread& lrThread : lcThreads)
        lrThread.join();

    // Each record once, in exactly one consumer.
    std::vector<std::vector<int>> lcSeen(kLoggingThreads, std::vector<int>(kRecordsPerThread, 0));
    size_t lnTotal = 0;
    for (const auto& lpConsumer : lcConsumers)
        for (const tcLogMsg& lrMsg : lpConsumer->Records())
        {
            int lnThread = -1;
            int lnIndex = -1;
            // Each record is parsed back into its thread and record numbers, which index the 8 ×
            // 2000 grid of counts.
            ASSERT_EQ(sscanf(lrMsg.Text, "thread %d record %d", &lnThread, &lnIndex), 2) << lrMsg.Text;
            ASSERT_TRUE(lnThread >= 0 && lnThread < kLoggingThreads && lnIndex >= 0 &&
                        lnIndex < kRecordsPerThread);
            ++lcSeen[static_cast<size_t>(lnThread)][static_cast<size_t>(lnIndex)];
            ++lnTotal;
        }
    // 16000 records in total, with every cell exactly 1, rules out both lost and duplicated
    // records.
    EXPECT_EQ(lnTotal, static_cast<size_t>(kLoggingThreads) * kRecordsPerThread);
    for (const auto& lrThreadSeen : lcSeen)
        for (int lnCount : lrThreadSeen)
            ASSERT_EQ(lnCount, 1);
    lcLog.SetConsumer(nullptr);
}

TEST(LogConsumerSwapTest, BufferDumpRunsBesideWriters)
{
    // The debug daemon dumps a buffer on its own thread while loggers write into it.
    tcLog lcLog("SWAPDUMP", kTestLevel);
    auto lpBuffer = std::make_shared<tcLogBuffer>(kBufferLines);
    lcLog.SetConsumer(lpBuffer);
    std::atomic<bool> lbStop{false};
    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kLoggingThreads; ++lnThread)
        lcThreads.emplace_back(
            [&lcLog, lnThread]
            {
                // 2000 / 4 = 500 records per thread.
                for (int lnIndex = 0; lnIndex < kRecordsPerThread / 4; ++lnIndex)
                    lcLog.logDebug(kTestLevel, "thread %d record %d", lnThread, lnIndex);
            });
    std::thread lcDumper(
        [&lpBuffer, &lbStop]
        {
            while (!lbStop)
            {
                tcCaptureConsumer lcCapture;
                std::ostringstream lcUnused;
                // Only the records delivered to the capture are checked; the stream's text is
                // ignored.
                lpBuffer->Dump(lcUnused, &lcCapture);
                for (const tcLogMsg& lrMsg : lcCapture.Records())
                    ASSERT_EQ(strncmp(lrMsg.Text, kTextPrefix, strlen(kTextPrefix)), 0);
            }
        });
    for (std::thread& lrThread : lcThreads)
        lrThread.join();
    // The dumper is stopped only after all writers have joined, so it runs through the whole of
    // the writing.
    lbStop = true;
    lcDumper.join();

    tcCaptureConsumer lcFinal;
    std::ostringstream lcUnused;
    lpBuffer->Dump(lcUnused, &lcFinal);
    EXPECT_EQ(lcFinal.Records().size(), static_cast<size_t>(kBufferLines));
    lcLog.SetConsumer(nullptr);
}
