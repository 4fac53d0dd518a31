// The packet hold: an image stops after packet N and the rest waits for the release while
// heartbeats go on; the read's next image waits behind the kept packets; an abort or a new read
// forgets them; a hold at or beyond the packet count, or none, sends images whole.
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32_t kHoldHeartbeatPeriodMs = 100;
constexpr uint16_t kImageRows = 6; // packets per image of the reads below
constexpr uint8_t kLastImageFlag = 1;

// An area read of rows 0..5, columns 0..7, anFrames images (0: until aborted).
tmBytes SixRowRead(uint16_t anFrames)
{
    return U16s({0, 0, kImageRows, 8, anFrames, 0});
}

struct tsPacketSeen
{
    uint16_t Number = 0;
    uint16_t ImageNo = 0;
    bool LastImage = false;
};

// The image packets among the frames, in order; other frames are counted in arOthers.
std::vector<tsPacketSeen> Packets(const std::vector<tsCutFrame>& arFrames, std::vector<uint32_t>* apOthers = nullptr)
{
    std::vector<tsPacketSeen> lcPackets;
    for (const tsCutFrame& lrFrame : arFrames)
    {
        if (lrFrame.MsgId != kSimImage16)
        {
            if (apOthers) apOthers->push_back(lrFrame.MsgId);
            continue;
        }
        const uint8_t* lpPayload = lrFrame.Payload.data();
        lcPackets.push_back({GetU16LE(lpPayload, kSimPacketNumberOffset), GetU16LE(lpPayload, kSimPacketAuxOffset),
                             lpPayload[kSimPacketLastImageOffset] == kLastImageFlag});
    }
    return lcPackets;
}

std::vector<uint16_t> Numbers(const std::vector<tsPacketSeen>& arPackets)
{
    std::vector<uint16_t> lcNumbers;
    for (const tsPacketSeen& lrPacket : arPackets)
        lcNumbers.push_back(lrPacket.Number);
    return lcNumbers;
}
} // namespace

TEST(PacketHold, TheImageWaitsAfterPacketNWhileHeartbeatsGoOnUntilReleased)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = kHoldHeartbeatPeriodMs; });
    lcSim.Camera().HoldImagePackets(2);
    lcSim.Send(kSimReadCcdArea, SixRowRead(2));
    lcSim.Camera().Advance(0);
    EXPECT_EQ(Numbers(Packets(lcSim.Take())), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(lcSim.Camera().HeldPacketCount(), 4u);

    // Three heartbeats meet the half-read image; neither its packets nor the next image go out.
    std::vector<uint32_t> lcOthers;
    for (int i = 0; i < 3; ++i)
        lcSim.Camera().Advance(kHoldHeartbeatPeriodMs);
    EXPECT_TRUE(Packets(lcSim.Take(), &lcOthers).empty());
    EXPECT_EQ(lcOthers, (std::vector<uint32_t>{kSimHeartbeat, kSimHeartbeat, kSimHeartbeat}));
    EXPECT_TRUE(lcSim.Camera().StreamActive());

    // The release sends the rest of image 1, in order, and nothing else.
    EXPECT_EQ(lcSim.Camera().ReleaseHeldPackets(), 4u);
    const std::vector<tsPacketSeen> lcRest = Packets(lcSim.Take());
    EXPECT_EQ(Numbers(lcRest), (std::vector<uint16_t>{3, 4, 5, 6}));
    for (const tsPacketSeen& lrPacket : lcRest)
        EXPECT_EQ(lrPacket.ImageNo, 1);
    EXPECT_EQ(lcSim.Camera().HeldPacketCount(), 0u);

    // The hold stays set: the last image stops at packet 2 too, and its release carries the flag.
    lcSim.Camera().Advance(0);
    const std::vector<tsPacketSeen> lcSecond = Packets(lcSim.Take());
    EXPECT_EQ(Numbers(lcSecond), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(lcSecond.front().ImageNo, 2);
    EXPECT_FALSE(lcSecond.back().LastImage);
    EXPECT_EQ(lcSim.Camera().ReleaseHeldPackets(), 4u);
    const std::vector<tsPacketSeen> lcEnd = Packets(lcSim.Take());
    ASSERT_EQ(lcEnd.size(), 4u);
    EXPECT_TRUE(lcEnd.back().LastImage);
    EXPECT_FALSE(lcSim.Camera().StreamActive());
    EXPECT_EQ(lcSim.Camera().ReleaseHeldPackets(), 0u) << "nothing kept, nothing sent";
    EXPECT_TRUE(lcSim.Take().empty());
}

TEST(PacketHold, APacedReadWaitsBehindTheKeptPacketsThenGoesOn)
{
    constexpr uint32_t kFramePeriodMs = 50;
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.FramePeriodMs = kFramePeriodMs; });
    lcSim.Camera().HoldImagePackets(3);
    lcSim.Send(kSimReadCcdArea, SixRowRead(0));
    lcSim.Camera().Advance(kFramePeriodMs);
    EXPECT_EQ(Numbers(Packets(lcSim.Take())), (std::vector<uint16_t>{1, 2, 3}));
    lcSim.Camera().Advance(5 * kFramePeriodMs);
    EXPECT_TRUE(lcSim.Take().empty()) << "no image overtakes the kept packets";

    lcSim.Camera().ReleaseHeldPackets();
    lcSim.Camera().HoldImagePackets(0);
    EXPECT_EQ(Numbers(Packets(lcSim.Take())), (std::vector<uint16_t>{4, 5, 6}));
    // The image that fell due meanwhile goes out at once, whole; the next one a period later.
    for (uint16_t lnImage : {2, 3})
    {
        lcSim.Camera().Advance(lnImage == 2 ? 0 : kFramePeriodMs);
        const std::vector<tsPacketSeen> lcNext = Packets(lcSim.Take());
        EXPECT_EQ(Numbers(lcNext), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6})) << "the hold off: whole images";
        ASSERT_FALSE(lcNext.empty());
        EXPECT_EQ(lcNext.front().ImageNo, lnImage);
    }
}

TEST(PacketHold, AnAbortOrANewReadForgetsTheKeptPackets)
{
    for (const uint32_t lnEnd : {kSimAbortRead, kSimReadCcdArea})
    {
        SCOPED_TRACE(lnEnd);
        tcSimHarness lcSim;
        lcSim.Camera().HoldImagePackets(1);
        lcSim.Send(kSimReadCcdArea, SixRowRead(1));
        lcSim.Camera().Advance(0);
        EXPECT_EQ(Packets(lcSim.Take()).size(), 1u);
        lcSim.Send(lnEnd, lnEnd == kSimReadCcdArea ? SixRowRead(1) : tmBytes{});
        EXPECT_EQ(lcSim.Camera().HeldPacketCount(), 0u);
        EXPECT_EQ(lcSim.Camera().ReleaseHeldPackets(), 0u);
        lcSim.Camera().Advance(0);
        // After an abort nothing comes; a new read's first image stops at the hold again.
        const std::vector<tsPacketSeen> lcAfter = Packets(lcSim.Take());
        EXPECT_EQ(lcAfter.size(), lnEnd == kSimAbortRead ? 0u : 1u);
        for (const tsPacketSeen& lrPacket : lcAfter)
            EXPECT_EQ(lrPacket.ImageNo, 1);
    }
}

TEST(PacketHold, AHoldAtOrBeyondThePacketCountSendsTheImageWhole)
{
    for (const uint16_t lnHold : {uint16_t(0), kImageRows, uint16_t(kImageRows + 1)})
    {
        SCOPED_TRACE(lnHold);
        tcSimHarness lcSim;
        lcSim.Camera().HoldImagePackets(lnHold);
        lcSim.Send(kSimReadCcdArea, SixRowRead(1));
        lcSim.Camera().Advance(0);
        const std::vector<tsPacketSeen> lcPackets = Packets(lcSim.Take());
        EXPECT_EQ(lcPackets.size(), size_t(kImageRows));
        ASSERT_FALSE(lcPackets.empty());
        EXPECT_TRUE(lcPackets.back().LastImage);
        EXPECT_EQ(lcSim.Camera().HeldPacketCount(), 0u);
    }
}
