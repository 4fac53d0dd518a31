// Fault injection: reply faults (drop, delay, duplicate, resize, oversize length), stray bytes,
// chunked output, image packet faults, packets after an abort, and the camera's own odd messages.
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The fault applies to any request by default, with a count of 1. Its value means what the tests
// use it for: milliseconds of delay, payload bytes for a resize, and the length written for an
// oversize length.
tsSimReplyFault Fault(teSimReplyFault aeKind, uint32_t anRequestId = kSimAnyRequest, uint32_t anCount = 1,
                      uint32_t anValue = 0)
{
    tsSimReplyFault lcFault;
    lcFault.Kind = aeKind;
    lcFault.RequestId = anRequestId;
    lcFault.Count = anCount;
    lcFault.Value = anValue;
    return lcFault;
}

// A loopback request is laid out as two 16-bit words (the reply count and the data length), then
// two 32-bit zeros, then the data. For example, 20 bytes of 0x5A with 1 reply gives 4 + 8 + 20 =
// 32 bytes.
tmBytes LoopbackRequest(uint16_t anReplies, const tmBytes& arData)
{
    return Cat({U16s({anReplies, static_cast<uint16_t>(arData.size())}), U32s({0, 0}), arData});
}
} // namespace

// With a count of 2 on `kSimGetCooling`, the first two cooling replies vanish and the third goes
// out; the exposure reply is never counted against the fault.
TEST(Faults, DropLeavesOutExactlyTheCountedRepliesToTheGivenRequest)
{
    tcSimHarness lcSim;
    lcSim.Camera().AddReplyFault(Fault(teSimReplyFault::Drop, kSimGetCooling, 2));
    lcSim.Send(kSimGetExposure);
    EXPECT_EQ(lcSim.TakeOne().MsgId, kSimExposureReply) << "other requests are not touched";
    lcSim.Send(kSimGetCooling);
    lcSim.Send(kSimGetCooling);
    EXPECT_TRUE(lcSim.Take().empty());
    lcSim.Send(kSimGetCooling);
    EXPECT_EQ(lcSim.TakeOne().MsgId, kSimCoolingReply);
}

// The fault applies to any request, and the copy repeats the sequence number and payload as well
// as the id.
TEST(Faults, DuplicateSendsTheSameBytesTwice)
{
    tcSimHarness lcSim;
    lcSim.Camera().AddReplyFault(Fault(teSimReplyFault::Duplicate));
    lcSim.Send(kSimGetExposure);
    const std::vector<tsCutFrame> lcFrames = lcSim.Take();
    ASSERT_EQ(lcFrames.size(), 2u);
    EXPECT_EQ(lcFrames[0].MsgId, kSimExposureReply);
    EXPECT_EQ(lcFrames[1].MsgId, kSimExposureReply);
    EXPECT_EQ(lcFrames[0].SeqNo, lcFrames[1].SeqNo);
    EXPECT_EQ(lcFrames[0].Payload, lcFrames[1].Payload);
}

// The camera's time moves only through `Advance`. The cooling reply goes out at once, while the
// exposure reply is held until 50 ms have passed: at 49 ms nothing has come, and at 50 ms it
// appears.
TEST(Faults, DelayHoldsAReplyForItsTimeWhileLaterRepliesOvertakeIt)
{
    tcSimHarness lcSim;
    lcSim.Camera().AddReplyFault(Fault(teSimReplyFault::Delay, kSimGetExposure, 1, 50));
    lcSim.Send(kSimGetExposure);
    lcSim.Send(kSimGetCooling);
    EXPECT_EQ(lcSim.TakeOne().MsgId, kSimCoolingReply);
    lcSim.Camera().Advance(49);
    EXPECT_TRUE(lcSim.Take().empty());
    lcSim.Camera().Advance(1);
    EXPECT_EQ(lcSim.TakeOne().MsgId, kSimExposureReply);
}

namespace
{
struct tsResizeCase
{
    const char* Name;
    uint32_t RequestId;
    tmBytes Request;
    uint32_t ReplyId;
    uint32_t PayloadBytes;
};

// The cases cover a shortened reply, an empty one, one grown to 16000 bytes, and a loopback reply
// cut from 20 bytes of data to 8.
const tsResizeCase kResizeCases[] = {
    {"ShortExposureReply", kSimGetExposure, {}, kSimExposureReply, 2},
    {"EmptyHardwareReply", kSimGetHardwareInfo, {}, kSimHardwareReply, 0},
    {"BinSetReplyOf16000Bytes", kSimGetBinParam, U32s({0}), kSimBinParamReply, 16000},
    {"LoopbackReplyOf8Bytes", kSimLoopback, LoopbackRequest(1, tmBytes(20, 0x5A)), kSimLoopbackReply, 8},
};

class ResizedReply : public ::testing::TestWithParam<tsResizeCase>
{
};
} // namespace

// The resized reply must still be a well-formed frame: code 0, the expected reply id, and a length
// field that matches the payload actually sent.
TEST_P(ResizedReply, IsWellFramedWithTheGivenPayloadLength)
{
    const tsResizeCase& lrCase = GetParam();
    tcSimHarness lcSim;
    lcSim.Camera().AddReplyFault(Fault(teSimReplyFault::Resize, lrCase.RequestId, 1, lrCase.PayloadBytes));
    lcSim.Send(lrCase.RequestId, lrCase.Request);
    const tsCutFrame lcReply = lcSim.TakeOne();
    EXPECT_EQ(lcReply.Code, 0);
    EXPECT_EQ(lcReply.MsgId, lrCase.ReplyId);
    EXPECT_EQ(lcReply.LengthField, lrCase.PayloadBytes);
    EXPECT_EQ(lcReply.Payload.size(), lrCase.PayloadBytes);
}

// Each case's `Name` becomes its test name.
INSTANTIATE_TEST_SUITE_P(Faults, ResizedReply, ::testing::ValuesIn(kResizeCases),
                         [](const ::testing::TestParamInfo<tsResizeCase>& arInfo)
                         { return arInfo.param.Name; });

// The exposure reply's length field is written as 20000. The parser reports it as
// `PARSER_OVERSIZE` with that length and then finds the cooling reply behind it.
TEST(Faults, OversizeLengthIsRejectedByTheParserAndTheNextReplyIsStillFound)
{
    tcSimHarness lcSim;
    lcSim.Camera().AddReplyFault(Fault(teSimReplyFault::OversizeLength, kSimGetExposure, 1, 20000));
    lcSim.Send(kSimGetExposure);
    lcSim.Send(kSimGetCooling);
    const std::vector<tsCutFrame> lcFrames = lcSim.Take();
    ASSERT_EQ(lcFrames.size(), 2u);
    EXPECT_EQ(lcFrames[0].Code, PARSER_OVERSIZE);
    EXPECT_EQ(lcFrames[0].LengthField, 20000);
    EXPECT_EQ(lcFrames[1].Code, 0);
    EXPECT_EQ(lcFrames[1].MsgId, kSimCoolingReply);
}

// The ten stray bytes sent ahead of the reply show up in `BytesSkipped`, and the reply itself is
// still found.
TEST(Faults, StrayBytesBeforeASyncWordAreSkipped)
{
    tcSimHarness lcSim;
    lcSim.Camera().SendStrayBytes(10);
    lcSim.Send(kSimGetExposure);
    EXPECT_EQ(lcSim.TakeOne().MsgId, kSimExposureReply);
    EXPECT_EQ(lcSim.BytesSkipped(), 10u);
}

TEST(Faults, ChunkingSplitsTheSameBytesIntoSeededRandomChunks)
{
    // Each run records the size of every output call along with the bytes joined in order, so a
    // chunked run can be compared with an unchunked one.
    auto lfRun = [](uint32_t anMaxChunk, uint32_t anSeed, std::vector<size_t>& arChunks)
    {
        tcSimHarness lcSim;
        tmBytes lcBytes;
        lcSim.Camera().SetOutput(
            [&](const uint8_t* apData, size_t anBytes)
            {
                arChunks.push_back(anBytes);
                lcBytes.insert(lcBytes.end(), apData, apData + anBytes);
            });
        tsSimFaults lcFaults;
        lcFaults.MaxChunkBytes = anMaxChunk;
        lcFaults.ChunkSeed = anSeed;
        lcSim.Camera().SetFaults(lcFaults);
        lcSim.Send(kSimGetHardwareInfo);
        lcSim.Send(kSimReadCcdArea, U16s({0, 0, 2, 8, 1, 0}));
        // `Advance(0)` lets the queued image packets go out without moving the clock, as the other
        // image tests below also do.
        lcSim.Camera().Advance(0);
        return lcBytes;
    };
    std::vector<size_t> lcWhole, lcChunks, lcAgain, lcOtherSeed;
    // A maximum chunk of 0 leaves the output whole, giving two calls: one for the hardware reply
    // and one for the image.
    const tmBytes lcPlain = lfRun(0, 1, lcWhole);
    EXPECT_EQ(lcWhole.size(), 2u) << "one run per reply and per image";
    // Chunking changes only where the output is cut, never the bytes themselves.
    EXPECT_EQ(lfRun(7, 3, lcChunks), lcPlain);
    // No chunk may exceed 7 bytes, so there must be more chunks than the total length divided by
    // 7.
    EXPECT_GT(lcChunks.size(), lcPlain.size() / 7);
    for (size_t lnChunk : lcChunks)
    {
        EXPECT_GE(lnChunk, 1u);
        EXPECT_LE(lnChunk, 7u);
    }
    lfRun(7, 3, lcAgain);
    EXPECT_EQ(lcAgain, lcChunks) << "same seed, same chunks";
    // Changing the seed from 3 to 4 must change how the bytes are cut.
    lfRun(7, 4, lcOtherSeed);
    EXPECT_NE(lcOtherSeed, lcChunks);
}

namespace
{
struct tsImageFaultCase
{
    const char* Name;
    tsSimImageFaults Faults;
    std::vector<uint16_t> Numbers; // packet numbers sent
    uint16_t Count;                // packets-per-image field
    uint16_t FaultyPacket;         // number of the packet checked below; 0 none
    // These are the range fields and the pixel count expected in the faulty packet.
    uint16_t Row, FirstCol, LastCol;
    size_t Pixels;
};

// Area read of rows 1..3, columns 2..5 on the 8 x 16 sensor.
const tsImageFaultCase kImageFaultCases[] = {
    {"MissingPacket", {2, 0, teSimRangeFault::None, false}, {1, 3}, 3, 0, 0, 0, 0, 0},
    {"ZeroPacketsPerImage", {0, 0, teSimRangeFault::None, true}, {1, 2, 3}, 0, 0, 0, 0, 0, 0},
    {"RowBeyond", {0, 2, teSimRangeFault::RowBeyond, false}, {1, 2, 3}, 3, 2, kTestRows, 2, 5, 4},
    {"FirstBeyond",
     {0, 2, teSimRangeFault::FirstBeyond, false},
     {1, 2, 3},
     3,
     2,
     2,
     kTestCols,
     kTestCols + 3,
     4},
    {"LastBeyond", {0, 3, teSimRangeFault::LastBeyond, false}, {1, 2, 3}, 3, 3, 3, 2, kTestCols + 7, 22},
    {"LastBeforeFirst", {0, 1, teSimRangeFault::LastBeforeFirst, false}, {1, 2, 3}, 3, 1, 1, 6, 2, 4},
};

class ImageFault : public ::testing::TestWithParam<tsImageFaultCase>
{
};
} // namespace

// Worked cases on the 8 x 16 sensor. `MissingPacket` expects packets 1 and 3 only, and
// `ZeroPacketsPerImage` expects 0 in the count field. `RowBeyond` expects packet 2 on row 8 with
// columns 2 to 5. `FirstBeyond` expects columns 16 to 19. `LastBeyond` expects columns 2 to 23,
// which is 22 pixels. `LastBeforeFirst` expects columns 6 to 2 but still carries 4 pixels.
TEST_P(ImageFault, PacketsCarryTheFault)
{
    const tsImageFaultCase& lrCase = GetParam();
    tcSimHarness lcSim;
    tsSimFaults lcFaults;
    lcFaults.Image = lrCase.Faults;
    lcSim.Camera().SetFaults(lcFaults);
    // The six words request the area read of rows 1 to 3 and columns 2 to 5 described above the
    // cases.
    lcSim.Send(kSimReadCcdArea, U16s({1, 2, 3, 4, 1, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), lrCase.Numbers.size());
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        const uint8_t* lpPayload = lcPackets[i].Payload.data();
        const uint16_t lnNumber = GetU16LE(lpPayload, kSimPacketNumberOffset);
        EXPECT_EQ(lnNumber, lrCase.Numbers[i]);
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketCountOffset), lrCase.Count);
        // Every packet is checked for its number and its count field; only the faulty packet is
        // also checked for its range and size.
        if (lnNumber != lrCase.FaultyPacket) continue;
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketRowOffset), lrCase.Row);
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketFirstColOffset), lrCase.FirstCol);
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketLastColOffset), lrCase.LastCol);
        // Pixels take 2 bytes each, after the packet header.
        EXPECT_EQ(lcPackets[i].Payload.size(), kSimPacketHeaderBytes + 2 * lrCase.Pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ImageFault, ::testing::ValuesIn(kImageFaultCases),
                         [](const ::testing::TestParamInfo<tsImageFaultCase>& arInfo)
                         { return arInfo.param.Name; });

TEST(Faults, PacketsAfterAbortSendsThatManyPacketsOfTheNextImageThenStops)
{
    tcSimHarness lcSim;
    tsSimFaults lcFaults;
    lcFaults.PacketsAfterAbort = 2;
    lcSim.Camera().SetFaults(lcFaults);
    // The first image arrives as four packets before any abort is sent.
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 4, 4, 0, 0}));
    lcSim.Camera().Advance(0);
    EXPECT_EQ(lcSim.Take().size(), 4u);
    // After the abort, exactly two packets of the next image go out, numbered 1 and 2, and then
    // nothing more.
    lcSim.Send(kSimAbortRead);
    const std::vector<tsCutFrame> lcLate = lcSim.Take();
    ASSERT_EQ(lcLate.size(), 2u);
    for (size_t i = 0; i < lcLate.size(); ++i)
    {
        EXPECT_EQ(lcLate[i].MsgId, kSimImage16);
        EXPECT_EQ(GetU16LE(lcLate[i].Payload.data(), kSimPacketNumberOffset), i + 1);
        EXPECT_EQ(GetU16LE(lcLate[i].Payload.data(), kSimPacketAuxOffset), 2) << "the next image";
    }
    // Even 100 ms later, the rest of that next image is never sent.
    lcSim.Camera().Advance(100);
    EXPECT_TRUE(lcSim.Take().empty());
    // Nothing is sent for an abort when no read runs.
    lcSim.Send(kSimAbortRead);
    EXPECT_TRUE(lcSim.Take().empty());
}

// The payload is the two bytes given, then the text. A 0 terminator follows unless the last
// argument is false.
TEST(Faults, ErrorMessageTextIsTerminatedUnlessAskedNotTo)
{
    tcSimHarness lcSim;
    const std::string lcText = "cooler fault";
    lcSim.Camera().SendErrorMessage(7, 2, lcText);
    lcSim.Camera().SendErrorMessage(7, 3, lcText, false);
    const std::vector<tsCutFrame> lcFrames = lcSim.Take();
    ASSERT_EQ(lcFrames.size(), 2u);
    tmBytes lcWant = Cat({tmBytes{7, 2}, tmBytes(lcText.begin(), lcText.end()), tmBytes{0}});
    EXPECT_EQ(lcFrames[0].MsgId, kSimErrorMessage);
    EXPECT_EQ(lcFrames[0].Payload, lcWant);
    lcWant = Cat({tmBytes{7, 3}, tmBytes(lcText.begin(), lcText.end())});
    EXPECT_EQ(lcFrames[1].Payload, lcWant);
}

// `SendUserDefined` refuses 0xBF as below the user-defined range, and `SendFrame` refuses ids
// wider than 24 bits. Refused calls send nothing, so only 0xC5 and 0x9E arrive, in the order they
// were sent.
TEST(Faults, UserDefinedAndUnknownIdsGoOutAsGiven)
{
    tcSimHarness lcSim;
    const tmBytes lcPayload = {1, 2, 3};
    EXPECT_TRUE(lcSim.Camera().SendUserDefined(0xC5, lcPayload));
    EXPECT_FALSE(lcSim.Camera().SendUserDefined(0xBF, lcPayload)) << "below the user-defined range";
    EXPECT_TRUE(lcSim.Camera().SendFrame(0x9E, lcPayload));
    EXPECT_FALSE(lcSim.Camera().SendFrame(0x1000000, lcPayload)) << "ids are 24 bits";
    const std::vector<tsCutFrame> lcFrames = lcSim.Take();
    ASSERT_EQ(lcFrames.size(), 2u);
    EXPECT_EQ(lcFrames[0].MsgId, 0xC5u);
    EXPECT_EQ(lcFrames[0].Payload, lcPayload);
    EXPECT_EQ(lcFrames[1].MsgId, 0x9Eu);
}
