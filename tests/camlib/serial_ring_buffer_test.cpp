// The byte ring between the serial port's threads: one byte always stays free, writes and reads
// wrap at the end of the buffer, a whole write queues everything or nothing, and the bytes come
// out in the order they went in.
#include "transports/RingBuffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kSmallRingBytes = 8;

enum teRingOp
{
    kWrite,      // Write: as much as fits
    kWriteWhole, // WriteWhole: all or nothing; Expected is 1 (queued) or 0
    kRead
};

struct tsRingStep
{
    teRingOp Op;
    uint32_t Count;
    uint32_t Expected; // bytes copied
};

struct tsRingCase
{
    const char* Name;
    std::vector<tsRingStep> Steps;
};

// A ring with a queue beside it: every byte written carries the next value of a counter, so a
// read shows at once whether it came out in order.
class tcCheckedRing
{
public:
    explicit tcCheckedRing(uint32_t anSize) : mBuffer(anSize + kGuardBytes, kGuard)
    {
        mRing.Init(anSize > 0 ? mBuffer.data() : nullptr, anSize);
        mSize = anSize;
    }

    // Runs one step; answers the bytes copied (for a whole write: 1 when queued).
    uint32_t Run(teRingOp anOp, uint32_t anCount)
    {
        if (anOp == kRead)
        {
            std::vector<uint8_t> lcOut(anCount + kGuardBytes, kGuard);
            const uint32_t lnRead = mRing.Read(lcOut.data(), anCount);
            for (uint32_t lnIndex = 0; lnIndex < lnRead; ++lnIndex)
            {
                EXPECT_FALSE(mQueue.empty()) << "read more than was written";
                if (mQueue.empty()) break;
                EXPECT_EQ(lcOut[lnIndex], mQueue.front()) << "byte " << lnIndex << " of a read";
                mQueue.pop_front();
            }
            EXPECT_EQ(lcOut[anCount], kGuard) << "wrote past the count asked for";
            return lnRead;
        }
        std::vector<uint8_t> lcIn(anCount);
        for (uint8_t& lrByte : lcIn)
            lrByte = mNext++;
        uint32_t lnCopied = 0;
        if (anOp == kWrite)
            lnCopied = mRing.Write(lcIn.data(), anCount);
        else
            lnCopied = mRing.WriteWhole(lcIn.data(), anCount) ? anCount : 0;
        // Bytes that did not fit are not sent again: the next write carries new values.
        mQueue.insert(mQueue.end(), lcIn.begin(), lcIn.begin() + lnCopied);
        EXPECT_EQ(mBuffer[mSize], kGuard) << "wrote past the end of the buffer";
        if (anOp == kWriteWhole) return lnCopied == anCount && anCount > 0 ? 1 : 0;
        return lnCopied;
    }

    void ExpectLevels() const
    {
        EXPECT_EQ(mRing.UsedBytes(), mQueue.size());
        EXPECT_EQ(mRing.FreeBytes(), mSize == 0 ? 0 : mSize - 1 - mQueue.size());
    }

private:
    static constexpr uint8_t kGuard = 0xEE;
    static constexpr uint32_t kGuardBytes = 1;

    std::vector<uint8_t> mBuffer;
    tcRingBuffer mRing;
    uint32_t mSize = 0;
    std::deque<uint8_t> mQueue;
    uint8_t mNext = 0;
};

void PrintTo(const tsRingCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class RingCases : public ::testing::TestWithParam<tsRingCase>
{
};

const tsRingCase kRingCases[] = {
    {"FullAtSevenThenWrapsAfterARead",
     {{kWrite, 7, 7},
      {kWrite, 1, 0},
      {kRead, 3, 3},
      {kWrite, 3, 3},
      {kWrite, 1, 0},
      {kRead, 8, 7},
      {kRead, 1, 0}}},
    {"EmptyRingReadsNothing", {{kRead, 4, 0}, {kWrite, 0, 0}, {kRead, 1, 0}}},
    {"WriteSplitsAtTheEndAndReadJoinsTheParts",
     {{kWrite, 5, 5}, {kRead, 4, 4}, {kWrite, 6, 6}, {kWrite, 1, 0}, {kRead, 2, 2}, {kRead, 8, 5}}},
    {"ReaderAtTheStartKeepsTheLastByteFree",
     {{kWrite, 4, 4}, {kRead, 4, 4}, {kWrite, 4, 4}, {kRead, 4, 4}, {kWrite, 9, 7}, {kRead, 7, 7}}},
    {"WriteWholeQueuesAllOrNothing",
     {{kWrite, 5, 5},
      {kWriteWhole, 3, 0},
      {kWriteWhole, 2, 1},
      {kWriteWhole, 1, 0},
      {kRead, 6, 6},
      {kWriteWhole, 6, 1},
      {kRead, 8, 7}}},
    {"WriteWholeAcrossTheEnd",
     {{kWrite, 6, 6}, {kRead, 6, 6}, {kWriteWhole, 7, 1}, {kRead, 3, 3}, {kRead, 4, 4}}},
    {"WriteWholeLargerThanTheRing", {{kWriteWhole, 8, 0}, {kWriteWhole, 7, 1}}},
};

TEST_P(RingCases, EightByteRingFollowsTheSteps)
{
    tcCheckedRing lcRing(kSmallRingBytes);
    const std::vector<tsRingStep>& lcSteps = GetParam().Steps;
    for (size_t lnStep = 0; lnStep < lcSteps.size(); ++lnStep)
    {
        SCOPED_TRACE("step " + std::to_string(lnStep));
        EXPECT_EQ(lcRing.Run(lcSteps[lnStep].Op, lcSteps[lnStep].Count), lcSteps[lnStep].Expected);
        lcRing.ExpectLevels();
    }
}

INSTANTIATE_TEST_SUITE_P(RingBuffer, RingCases, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<tsRingCase>& arInfo)
                         { return std::string(arInfo.param.Name); });

// Long mixed sequences against the queue, on rings too small to hold anything and on odd sizes.
TEST(RingBuffer, MatchesAQueueOverLongMixedSequences)
{
    constexpr uint32_t kSizes[] = {0, 1, 2, 3, 8, 13, 64};
    constexpr int kSteps = 4000;
    std::mt19937 lcRandom(7);
    for (const uint32_t lnSize : kSizes)
    {
        SCOPED_TRACE("ring of " + std::to_string(lnSize));
        tcCheckedRing lcRing(lnSize);
        std::uniform_int_distribution<uint32_t> lcCount(0, lnSize + 2);
        std::uniform_int_distribution<int> lcOp(kWrite, kRead);
        for (int lnStep = 0; lnStep < kSteps && !::testing::Test::HasFailure(); ++lnStep)
        {
            lcRing.Run(static_cast<teRingOp>(lcOp(lcRandom)), lcCount(lcRandom));
            lcRing.ExpectLevels();
        }
    }
}
} // namespace
