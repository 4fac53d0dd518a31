// Malformed frames off the wire: each is dropped and counted, writes nothing outside the buffers
// it could reach (the buffers here are sized exactly, so the address sanitizer sees any overrun),
// and a request it was meant to answer ends as a failure rather than with stale data.
#include "CannedReplies.h"
#include "ImageFrames.h"
#include "PayloadBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The cases are armed against a sensor of 3 rows by 4 columns, so valid rows are 0 to 2 and valid
// columns 0 to 3. Several cases use kAreaRows or kAreaCols themselves as the first index past the
// end.
constexpr uint16_t kAreaRows = 3;
constexpr uint16_t kAreaCols = 4;

// The test expects DroppedFrames to equal Frames.size(), so every frame listed in a case must be
// one the dispatcher drops.
struct tsMalformedCase
{
    const char* Name;
    // Arms whatever the frames are meant for; returns the entry a waiter would be waiting on, or -1.
    std::function<int(tcLoopCamera&, std::vector<uint8_t>& arBuffer)> Arm;
    std::vector<tmBytes> Frames;
};

// Count and Number both take anCount. The "zero packets per image" case passes 0 for both, and the
// dropped-packet test passes 3.
tsPacketHead Head(uint16_t anRow, uint16_t anFirst, uint16_t anLast, uint16_t anCount = 1)
{
    tsPacketHead lsHead;
    lsHead.Row = anRow;
    lsHead.First = anFirst;
    lsHead.Last = anLast;
    lsHead.Count = anCount;
    lsHead.Number = anCount;
    lsHead.LastImage = true;
    return lsHead;
}

// 3 * 4 * 2 = 24 bytes, one 16-bit word per pixel and nothing more, so a packet that writes past
// row 2 or column 3 lands outside the vector. A result of -100 fails the test's ASSERT_GE(lnEntry,
// -1), which keeps a failed arm from passing as a case with no waiter.
int ArmArea(tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
{
    arBuffer.assign(kAreaRows * kAreaCols * 2, 0);
    return arCamera.ReadCCDArea(arBuffer.data(), 1, 0) == VXRC_OK ? kPendAreaRead : -100;
}

// 3 * 4 * 4 = 48 bytes for 32-bit binned values. No maximum is asked for here, so the second
// destination is nullptr.
int ArmBinned(tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
{
    arBuffer.assign(kAreaRows * kAreaCols * 4, 0);
    return arCamera.ReadCCDBinned(arBuffer.data(), nullptr, 1, 0) == VXRC_OK ? kPendBinnedRead : -100;
}

// One byte per pixel: 12 bytes for the 3-by-4 sensor.
int ArmEight(tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
{
    arBuffer.assign(kAreaRows * kAreaCols, 0);
    return arCamera.ArmImageRead8(arBuffer.data(), 1) == VXRC_OK ? kPendRead8 : -100;
}

// A reply destination the size the getter would give, armed as the getter would arm it.
std::function<int(tcLoopCamera&, std::vector<uint8_t>&)> ArmReply(int anEntry, size_t anBytes,
                                                                  intptr_t anDest3 = 0)
{
    // The block gets anBytes, with one int after it that is passed as the second destination. A
    // reply written past the block would change that trailing word, which the test compares
    // against its copy taken after arming. anDest3 goes through as a plain integer; the mask case
    // passes 4.
    return [anEntry, anBytes, anDest3](tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
    {
        arBuffer.assign(anBytes + sizeof(int), 0);
        void* lpSecond = arBuffer.data() + anBytes; // a word after the block
        return arCamera.ArmRequest(anEntry, 1, arBuffer.data(), lpSecond, anDest3) == VXRC_OK ? anEntry
                                                                                              : -100;
    };
}

// -1 means no waiter, so for these cases the test checks only the drop count, the unchanged
// (empty) buffer and the absence of callbacks.
int ArmNothing(tcLoopCamera&, std::vector<uint8_t>&)
{
    return -1;
}

std::vector<tsMalformedCase> MalformedCases()
{
    // Four values exactly fill one row of 4 columns, so in the cases that use kFour the header,
    // not the payload length, is what is wrong.
    const std::vector<uint16_t> kFour = {1, 2, 3, 4};
    return {
        {"row out of range", ArmArea, {Packet16(Head(kAreaRows, 0, 3), kFour)}},
        {"row far out of range", ArmArea, {Packet16(Head(0xFFFF, 0, 0), {1})}},
        {"last column out of range", ArmArea, {Packet16(Head(0, 1, kAreaCols), kFour)}},
        {"last below first", ArmArea, {Packet16(Head(0, 3, 1), {1, 2, 3})}},
        {"first out of range, last below it", ArmArea, {Packet16(Head(0, 0xFFFF, 0), {1})}},
        {"payload short of its pixels", ArmArea, {Packet16(Head(1, 0, 3), {1, 2, 3})}},
        {"payload short of its head", ArmArea, {MakeFrame(0x66, tmBytes(10, 0))}},
        {"zero packets per image", ArmArea, {Packet16(Head(0, 0, 0, 0), {1})}},
        {"32-bit short of its pixels", ArmBinned, {Packet32(Head(0, 0, 3), {1, 2, 3})}},
        {"32-bit short of its bin sets", ArmBinned, {MakeFrame(0x67, tmBytes(18, 0))}},
        {"32-bit row out of range", ArmBinned, {Packet32(Head(kAreaRows, 0, 0), {1})}},
        {"8-bit column out of range", ArmEight, {Packet8(Head(0, 2, kAreaCols), {1, 2, 3})}},
        {"8-bit short of its pixels", ArmEight, {Packet8(Head(0, 0, 3), {1, 2})}},
        {"packet after an abort",
         [](tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
         {
             // The area read is armed and then aborted before the packet arrives, so the packet
             // has no read to land in. Returning -1 skips the waiter check, but the buffer must
             // still read as it did after arming.
             ArmArea(arCamera, arBuffer);
             arCamera.AbortRead();
             return -1;
         },
         {Packet16(Head(0, 0, 3), kFour)}},
        {"bin set of 16000 bytes",
         ArmReply(kPendVerticalBinSet, 2056),
         {MakeFrame(0x63, tmBytes(16000, 0xAB))}},
        {"horizontal bin set of 2057 bytes",
         ArmReply(kPendHorizontalBinSet, 2056),
         {MakeFrame(0x80, tmBytes(2057, 0xAB))}},
        {"exposure reply of 2 bytes", ArmReply(kPendExposure, 4), {MakeFrame(0x60, {1, 2})}},
        {"network record of 21 bytes", ArmReply(kPendNetworkConfig, 22), {MakeFrame(0x76, tmBytes(21, 1))}},
        {"timing block of 4355 bytes", ArmReply(kPendTimingData, 4356), {MakeFrame(0x7D, tmBytes(4355, 1))}},
        {"region block of 257 bytes", ArmReply(kPendAreaEx, 258), {MakeFrame(0x8A, tmBytes(257, 1))}},
        {"gain record of 23 bytes", ArmReply(kPendGainConfig, 24), {MakeFrame(0x84, tmBytes(23, 1))}},
        {"mask half row of 300 bytes", ArmReply(kPendBinMask, 512, 4), {MakeFrame(0x77, tmBytes(300, 1))}},
        {"parameter reply of 4 bytes", ArmReply(kPendParameter, 16), {MakeFrame(0x8D, tmBytes(4, 0))}},
        {"loopback reply of 8 bytes",
         [](tcLoopCamera& arCamera, std::vector<uint8_t>& arBuffer)
         {
             // The buffer is exactly one tsLoopbackTest, armed with a single destination.
             arBuffer.assign(sizeof(tsLoopbackTest), 0);
             return arCamera.ArmRequest(kPendLoopback, 1, arBuffer.data()) == VXRC_OK ? kPendLoopback : -100;
         },
         {MakeFrame(0x74, tmBytes(8, 1))}},
        {"heartbeat of 10 bytes", ArmNothing, {MakeFrame(0x69, tmBytes(10, 1))}},
        {"unterminated error text",
         ArmNothing,
         {MakeFrame(0x75, tcPayload().U8(1).U8(2).Bytes("ABCDEF", 6))}},
        {"error message without text", ArmNothing, {MakeFrame(0x75, {1, 2})}},
        {"interface version 0", ArmNothing, {MakeFrame(0x60, tmBytes(4, 1), 0, 0)}},
    };
}
} // namespace

// Each case builds its own camera and buffer, so drop counts and recorded callbacks never carry
// over from one case to the next.
TEST(MalformedFrames, AreDroppedCountedAndFailTheirRequest)
{
    const TVXCameraHardware lsSensor = MakeHardware(kAreaRows, kAreaCols);
    for (const tsMalformedCase& lrCase : MalformedCases())
    {
        SCOPED_TRACE(lrCase.Name);
        auto lpCamera = std::make_unique<tcLoopCamera>();
        ASSERT_TRUE(InitializeWithSensor(*lpCamera, lsSensor));
        CallbackRecorder::Attach(*lpCamera);
        // Exactly sized: a write past its end is caught by the address sanitizer.
        auto lpBuffer = std::make_unique<std::vector<uint8_t>>();
        // The buffer is copied only after arming, so lcBefore already holds whatever arming wrote.
        // Any difference found later can only come from the injected frames.
        const int lnEntry = lrCase.Arm(*lpCamera, *lpBuffer);
        ASSERT_GE(lnEntry, -1);
        const std::vector<uint8_t> lcBefore = *lpBuffer;

        for (const tmBytes& lrFrame : lrCase.Frames)
            lpCamera->Inject(lrFrame);
        // Draining after all injects makes sure every frame has been dispatched before the counts
        // and buffer are checked.
        lpCamera->Drain();
        EXPECT_EQ(lpCamera->DroppedFrames(), static_cast<int>(lrCase.Frames.size()));
        EXPECT_EQ(*lpBuffer, lcBefore);
        EXPECT_TRUE(CallbackRecorder::Images(lpCamera->Handle()).empty());
        EXPECT_TRUE(CallbackRecorder::Errors(lpCamera->Handle()).empty());
        EXPECT_TRUE(CallbackRecorder::HeartBeats(lpCamera->Handle()).empty());
        // Image reads are left out of the waiter check below, so only reply entries are expected
        // to end in VXRC_FAILED.
        const bool lbImageRead =
            lnEntry == kPendAreaRead || lnEntry == kPendBinnedRead || lnEntry == kPendRead8;
        if (lnEntry >= 0 && !lbImageRead)
        {
            // The waiter is released with a failure, not with what the block held before.
            EXPECT_EQ(lpCamera->WaitForEntry(lnEntry), VXRC_FAILED);
            // After the failure the entry's first destination is cleared, so nothing later can
            // write through the pointer into the case's buffer.
            EXPECT_EQ(lpCamera->Entry(lnEntry).Dest1, nullptr);
        }
        lpCamera->WaitCompletion(0);
        // The camera is destroyed before the buffer, so it never outlives memory it was armed to
        // write into.
        lpCamera.reset();
        lpBuffer.reset();
    }
}

TEST(MalformedFrames, ReadGoesOnAfterADroppedPacket)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kAreaRows, kAreaCols)));
    CallbackRecorder::Attach(lcCamera);
    std::vector<uint16_t> lcPixels(kAreaRows * kAreaCols, 0);
    ASSERT_EQ(lcCamera.ReadCCDArea(lcPixels.data(), 1, 0), VXRC_OK);
    // Row 7 is past the 3 rows. This packet must be dropped without ending the read, so that image
    // 2, injected next, still completes it. The check on the last pixel, at row 2, column 3, shows
    // the whole image arrived.
    lcCamera.Inject(Packet16(Head(7, 0, 0, 3), {1}));
    for (const tmBytes& lrPacket : Image16(2, kAreaRows, kAreaCols, true))
        lcCamera.Inject(lrPacket);
    lcCamera.Drain();
    EXPECT_EQ(lcCamera.DroppedFrames(), 1);
    EXPECT_EQ(CallbackRecorder::Images(lcCamera.Handle()).size(), 1u);
    EXPECT_EQ(lcPixels[kAreaRows * kAreaCols - 1], TestPixel(2, kAreaRows - 1, kAreaCols - 1));
    // Nothing stays pending: the one completed image ended the read that was armed for a single
    // image.
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}
