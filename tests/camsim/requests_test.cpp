// The camera's answers to requests: what it records, setters echoed by their getters, the hardware
// record, parameters, bin sets, loopback echoes and its own sequence numbers.
#include "SimHarness.h"
#include "SimMsgIds.h"
#include "SimReplies.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Byte i is seed + 13·i, wrapping modulo 256; seed 1 gives 1, 14, 27, 40, and so on. Neighbouring
// bytes differ, so a payload shifted by any offset no longer compares equal.
tmBytes Filled(size_t anBytes, uint8_t anSeed)
{
    tmBytes lcBytes(anBytes);
    for (size_t i = 0; i < anBytes; ++i)
        lcBytes[i] = static_cast<uint8_t>(anSeed + i * 13);
    return lcBytes;
}

// Each float becomes its bit pattern through SimFloatBits and is packed with U32s, four bytes per
// value.
tmBytes F32s(std::initializer_list<float> acValues)
{
    tmBytes lcBytes;
    for (float lfValue : acValues)
    {
        const tmBytes lcWord = U32s({SimFloatBits(lfValue)});
        lcBytes.insert(lcBytes.end(), lcWord.begin(), lcWord.end());
    }
    return lcBytes;
}

// A bin-set block: set index, code count, codes.
tmBytes BinSetPayload(uint32_t anSet, const tmBytes& arCodes)
{
    // The block is 2056 bytes and zero-filled. The set index is a 32-bit value at 0, bytes 4–5
    // stay zero, the 16-bit code count is at 6, and the codes start at 8.
    tmBytes lcBlock(2056, 0);
    PutU32LE(lcBlock.data(), 0, anSet);
    PutU16LE(lcBlock.data(), 6, static_cast<uint16_t>(arCodes.size()));
    std::copy(arCodes.begin(), arCodes.end(), lcBlock.begin() + 8);
    return lcBlock;
}

// A bin-mask half row: data, row, half, value.
tmBytes MaskHalf(uint16_t anRow, uint16_t anHalf, uint16_t anValue)
{
    // 512 filled data bytes come first, then four 16-bit fields at 512, 514, 516 and 518, for 520
    // bytes in all.
    tmBytes lcBlock = Filled(520, 9);
    PutU16LE(lcBlock.data(), 512, anRow);
    PutU16LE(lcBlock.data(), 514, anHalf);
    PutU16LE(lcBlock.data(), 516, anValue);
    PutU16LE(lcBlock.data(), 518, 0);
    return lcBlock;
}

tmBytes Head(const tmBytes& arBytes, size_t anCount)
{
    // Returns the first anCount bytes; anCount must not exceed the size of arBytes.
    return tmBytes(arBytes.begin(), arBytes.begin() + static_cast<long>(anCount));
}

// One setter/getter round trip: the setter request and payload, the getter request and its
// selector payload (if any), and the reply expected from the getter.
struct tsEchoCase
{
    const char* Name;
    uint32_t SetId;
    tmBytes SetPayload;
    uint32_t GetId;
    tmBytes GetPayload;
    uint32_t ReplyId;
    tmBytes ReplyPayload;
};

// Each blob has the length its request carries, and Filled seeds 1–3 keep the blobs distinct.
// kSequence is 32 filled bytes followed by the 16-bit words 5 and 0.
const tmBytes kRegion = Filled(258, 1);
const tmBytes kNetwork = Filled(24, 2);
const tmBytes kTiming = Filled(4356, 3);
const tmBytes kSequence = Cat({Filled(32, 4), U16s({5, 0})});
const tmBytes kMask = MaskHalf(3, 2, 0x1234);

// Most replies repeat the setter payload, but several do not. Gain answers a count of 4, the
// chosen index 2 and a four-entry table. CisCalibrated reports 1 after a setter of 0. Network
// returns only the first 22 of 24 bytes. ImageInterval returns four words with the set value
// first. Gpio (pin 3, value 2) reads back the mask 1 << 3 = 8. Parameter inserts a status word of
// 0 after the id. The bin sets return only their codes, without the index and count header.
const tsEchoCase kEchoCases[] = {
    {"Exposure", kSimSetExposure, U32s({1234}), kSimGetExposure, {}, kSimExposureReply, U32s({1234})},
    {"ExposureEx", kSimSetExposureEx, U32s({77}), kSimGetExposureEx, {}, kSimExposureReply, U32s({77})},
    {"Cooling", kSimSetCooling, U32s({1}), kSimGetCooling, {}, kSimCoolingReply, U32s({1})},
    {"Register", kSimWrite32Data, U32s({0x100, 0xDEADBEEF}), kSimRead32Data, U32s({0x100}), kSimRead32Reply,
     U32s({0xDEADBEEF})},
    {"Gain",
     kSimSetGain,
     U32s({2}),
     kSimGetGainConfig,
     {},
     kSimGainConfigReply,
     Cat({U32s({4, 2}), F32s({1.0f, 2.0f, 4.0f, 8.0f})})},
    {"Pid", kSimSetPid, F32s({0.5f, -1.25f, 3.0f}), kSimGetPid, {}, kSimPidReply, F32s({0.5f, -1.25f, 3.0f})},
    {"ControlFlags",
     kSimSetControlFlags,
     U32s({1, 0}),
     kSimGetControlFlags,
     {},
     kSimControlFlagsReply,
     U32s({1, 0})},
    {"SimpleBinning",
     kSimSetSimpleBinning,
     Cat({U32s({2, 3}), F32s({1.5f, 0.25f})}),
     kSimGetSimpleBinning,
     {},
     kSimSimpleBinningReply,
     Cat({U32s({2, 3}), F32s({1.5f, 0.25f})})},
    {"AutoReArm",
     kSimSetAutoTriggerReArm,
     U32s({1}),
     kSimGetAutoTriggerReArm,
     {},
     kSimAutoTriggerReArmReply,
     U32s({1})},
    {"Region", kSimSetAreaEx, kRegion, kSimGetAreaEx, {}, kSimAreaExReply, kRegion},
    {"CisCalibrated",
     kSimCisCalibration,
     U32s({0}),
     kSimCisCalibrationState,
     {},
     kSimCisStateReply,
     U32s({1})},
    {"Network",
     kSimSetNetworkConfig,
     kNetwork,
     kSimGetNetworkConfig,
     {},
     kSimNetworkConfigReply,
     Head(kNetwork, 22)},
    {"Shutter",
     kSimSetShutterParams,
     U32s({5, 6, 1}),
     kSimGetShutterParams,
     {},
     kSimShutterReply,
     U32s({5, 6, 1})},
    {"ImageInterval",
     kSimSetImageInterval,
     U32s({250}),
     kSimGetImageIntervals,
     {},
     kSimImageIntervalsReply,
     U32s({250, 0, 0, 0})},
    {"TargetTemp",
     kSimSetTargetTemp,
     U32s({static_cast<uint32_t>(-123)}),
     kSimGetTargetTemp,
     {},
     kSimTargetTempReply,
     U32s({static_cast<uint32_t>(-123)})},
    {"BinningSequence",
     kSimSetBinningSequence,
     kSequence,
     kSimGetBinningSequence,
     {},
     kSimBinningSequenceReply,
     kSequence},
    {"Mirroring", kSimSetMirroring, U32s({1, 0}), kSimGetMirroring, {}, kSimMirroringReply, U32s({1, 0})},
    {"TimingData", kSimSetTimingData, kTiming, kSimGetTimingData, {}, kSimTimingDataReply, kTiming},
    {"Gpio", kSimSetGpio, U32s({3, 2}), kSimGetGpio, {}, kSimGpioReply, U32s({1u << 3})}, // pin 3 driven HIGH
    {"Trigger", kSimSetTrigger, U32s({5}), kSimGetTrigger, {}, kSimTriggerReply, U32s({5})},
    {"TriggerMode",
     kSimSetTriggerMode,
     U32s({1, 20, 1}),
     kSimGetTriggerMode,
     {},
     kSimTriggerModeReply,
     U32s({1, 20, 1})},
    {"Parameter", kSimSetParameter, Cat({U32s({7}), Filled(6, 5)}), kSimGetParameter, U32s({7}),
     kSimParameterReply, Cat({U32s({7, 0}), Filled(6, 5)})},
    {"VerticalBinSet", kSimSetBinParam, BinSetPayload(3, Filled(kTestRows, 6)), kSimGetBinParam, U32s({3}),
     kSimBinParamReply, Filled(kTestRows, 6)},
    {"HorizontalBinSet", kSimSetHorBinParam, BinSetPayload(7, Filled(kTestCols, 7)), kSimGetHorBinParam,
     U32s({7}), kSimHorBinParamReply, Filled(kTestCols, 7)},
    {"BinMask", kSimSetBinMaskParam, kMask, kSimGetBinMaskParam, U16s({3, 2}), kSimBinMaskReply, kMask},
};

// Empty fixture that only gives the cases below a parameterised suite.
class SetterEcho : public ::testing::TestWithParam<tsEchoCase>
{
};
} // namespace

// Each case runs on a fresh harness, so no case sees another's state. The setter must produce no
// frame at all, which also keeps the following TakeOne to exactly the getter's reply.
TEST_P(SetterEcho, GetterEchoesWhatTheSetterStored)
{
    const tsEchoCase& lrCase = GetParam();
    tcSimHarness lcSim;
    lcSim.Send(lrCase.SetId, lrCase.SetPayload);
    EXPECT_TRUE(lcSim.Take().empty()) << "a setter gets no reply";
    lcSim.Send(lrCase.GetId, lrCase.GetPayload);
    const tsCutFrame lcReply = lcSim.TakeOne();
    EXPECT_EQ(lcReply.MsgId, lrCase.ReplyId);
    EXPECT_EQ(lcReply.Payload, lrCase.ReplyPayload);
}

// Test names come from the Name fields, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Requests, SetterEcho, ::testing::ValuesIn(kEchoCases),
                         [](const ::testing::TestParamInfo<tsEchoCase>& arInfo)
                         { return arInfo.param.Name; });

// The record is 100 bytes. The model name is NUL-terminated at 0, the serial number is 16-bit at
// 16, rows are at 42, columns at 46, and the pixel width is 32-bit at 64.
TEST(Requests, HardwareRequestAnswersTheConfiguredRecordAndTheSetterOverwritesItsStart)
{
    tsSimCameraConfig lcConfig = SmallSensor(4, 8);
    lcConfig.Model = "CAM-X";
    lcConfig.SerialNumber = 42;
    lcConfig.PixelWidthNm = 26000;
    tcSimHarness lcSim(lcConfig);

    lcSim.Send(kSimGetHardwareInfo);
    tsCutFrame lcReply = lcSim.TakeOne();
    ASSERT_EQ(lcReply.MsgId, kSimHardwareReply);
    ASSERT_EQ(lcReply.Payload.size(), 100u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lcReply.Payload.data())), "CAM-X");
    EXPECT_EQ(GetU16LE(lcReply.Payload.data(), 16), 42);
    EXPECT_EQ(GetU16LE(lcReply.Payload.data(), 42), 4);
    EXPECT_EQ(GetU16LE(lcReply.Payload.data(), 46), 8);
    EXPECT_EQ(GetU32LE(lcReply.Payload.data(), 64), 26000u);
    const tmBytes lcBefore = lcReply.Payload;

    // The setter may carry only the first bytes of the record: here up to and including NumRows.
    tmBytes lcStart = Head(lcBefore, 44);
    PutU16LE(lcStart.data(), 42, 6);
    lcSim.Send(kSimSetHardwareInfo, lcStart);
    lcSim.Send(kSimGetHardwareInfo);
    lcReply = lcSim.TakeOne();
    EXPECT_EQ(GetU16LE(lcReply.Payload.data(), 42), 6);
    EXPECT_EQ(tmBytes(lcReply.Payload.begin() + 44, lcReply.Payload.end()),
              tmBytes(lcBefore.begin() + 44, lcBefore.end()));
}

TEST(Requests, DefaultsAndUnknownSelectorsGetPlainAnswers)
{
    tcSimHarness lcSim;
    // A parameter never set: non-zero status, no data.
    lcSim.Send(kSimGetParameter, U32s({99}));
    tsCutFrame lcReply = lcSim.TakeOne();
    EXPECT_EQ(lcReply.Payload, U32s({99, static_cast<uint32_t>(kSimParameterUnknownStatus)}));
    // Bin sets start with one zero code per sensor row (vertical) or column (horizontal).
    lcSim.Send(kSimGetBinParam, U32s({0}));
    EXPECT_EQ(lcSim.TakeOne().Payload, tmBytes(kTestRows, 0));
    lcSim.Send(kSimGetHorBinParam, U32s({0}));
    EXPECT_EQ(lcSim.TakeOne().Payload, tmBytes(kTestCols, 0));
    // No set 8: an empty reply, and a setter for it changes nothing.
    lcSim.Send(kSimSetBinParam, BinSetPayload(8, Filled(kTestRows, 1)));
    lcSim.Send(kSimGetBinParam, U32s({8}));
    lcReply = lcSim.TakeOne();
    EXPECT_EQ(lcReply.MsgId, kSimBinParamReply);
    EXPECT_TRUE(lcReply.Payload.empty());
    // Offset setting: acknowledged without data, and reported by the heartbeat.
    lcSim.Send(kSimSetCcdOffset, U16s({300, 1}));
    lcReply = lcSim.TakeOne();
    EXPECT_EQ(lcReply.MsgId, kSimOffsetAck);
    EXPECT_TRUE(lcReply.Payload.empty());
    // The offset stored in the camera's state is checked directly as well as through the bare
    // acknowledgement.
    EXPECT_EQ(lcSim.Camera().State().Offset, 300);
}

TEST(Requests, LoopbackEchoesThePayloadAsOftenAsAsked)
{
    tcSimHarness lcSim;
    const tmBytes lcData = Filled(5, 0x40);
    // The first 16-bit word is the number of echoes (3) and the second is the data length (5,
    // matching lcData). Each echo repeats the whole request payload, the header words included. A
    // count of 0 gets no reply.
    const tmBytes lcRequest = Cat({U16s({3, 5}), U32s({1, 0}), lcData});
    lcSim.Send(kSimLoopback, lcRequest);
    const std::vector<tsCutFrame> lcReplies = lcSim.Take();
    ASSERT_EQ(lcReplies.size(), 3u);
    for (const tsCutFrame& lrReply : lcReplies)
    {
        EXPECT_EQ(lrReply.MsgId, kSimLoopbackReply);
        EXPECT_EQ(lrReply.Payload, lcRequest);
    }
    lcSim.Send(kSimLoopback, Cat({U16s({0, 0}), U32s({0, 0})}));
    EXPECT_TRUE(lcSim.Take().empty());
}

TEST(Requests, RepliesCarryTheCamerasOwnRunningSequenceNumber)
{
    tcSimHarness lcSim;
    // 258 replies force the 8-bit sequence number to wrap: replies 256 and 257 carry 0 and 1. The
    // request's own sequence number of 200 never shows in the replies.
    constexpr int kReplies = 258;
    for (int i = 0; i < kReplies; ++i)
    {
        const tmBytes lcFrame = MakeRequest(kSimGetExposure, {}, 200); // the library's numbers do not matter
        lcSim.Camera().Receive(lcFrame.data(), lcFrame.size());
    }
    const std::vector<tsCutFrame> lcReplies = lcSim.Take();
    ASSERT_EQ(lcReplies.size(), static_cast<size_t>(kReplies));
    for (int i = 0; i < kReplies; ++i)
        EXPECT_EQ(lcReplies[i].SeqNo, static_cast<uint8_t>(i));
}

namespace
{
// One raw byte stream and what the camera's record of it must hold, together with how many replies
// it may draw.
struct tsRecordCase
{
    const char* Name;
    tmBytes Bytes;
    uint32_t MsgId;
    uint16_t LengthField;
    size_t PayloadBytes;
    bool WellFormed;
    size_t Replies;
};

// Only the 16-bit length field at offset 2 is raised to 20000; no payload bytes are added. The
// record keeps that field but an empty payload.
tmBytes OversizeHeader()
{
    tmBytes lcFrame = MakeRequest(kSimGetExposure);
    PutU16LE(lcFrame.data(), 2, 20000);
    return lcFrame;
}

// Stray bytes before a frame are skipped. A wrong fourth MakeRequest argument, a payload too short
// or too long for its id, or a loopback length that disagrees with its data each mark a frame
// malformed and unanswered. Unknown and user-defined ids are well formed but still unanswered.
const tsRecordCase kRecordCases[] = {
    {"Good", MakeRequest(kSimGetExposure, {}, 7), kSimGetExposure, 0, 0, true, 1},
    {"StrayBytesFirst", Cat({tmBytes{0x11, 0x50, 0x50}, MakeRequest(kSimGetCooling)}), kSimGetCooling, 0, 0,
     true, 1},
    {"WrongIdd", MakeRequest(kSimGetExposure, {}, 0, 2), kSimGetExposure, 0, 0, false, 0},
    {"ShortPayload", MakeRequest(kSimSetExposure, U16s({5})), kSimSetExposure, 2, 2, false, 0},
    {"LongPayload", MakeRequest(kSimGetExposure, U32s({1})), kSimGetExposure, 4, 4, false, 0},
    {"LoopbackLengthDisagrees", MakeRequest(kSimLoopback, Cat({U16s({1, 9}), U32s({0, 0}), Filled(4, 1)})),
     kSimLoopback, 16, 16, false, 0},
    {"OversizeHeader", OversizeHeader(), kSimGetExposure, 20000, 0, false, 0},
    {"UnknownId", MakeRequest(0x26, Filled(3, 1)), 0x26, 3, 3, true, 0},
    {"UserDefined", MakeRequest(0xC3, Filled(10, 1)), 0xC3, 10, 10, true, 0},
};

class Recording : public ::testing::TestWithParam<tsRecordCase>
{
};
} // namespace

// Each case must leave exactly one record, the malformed ones included. Only the cases whose
// Replies is non-zero may draw an answer.
TEST_P(Recording, EveryFrameIsRecordedAndOnlyWellFormedOnesAreAnswered)
{
    const tsRecordCase& lrCase = GetParam();
    tcSimHarness lcSim;
    lcSim.Camera().Receive(lrCase.Bytes.data(), lrCase.Bytes.size());
    const std::vector<tsSimReceivedFrame> lcFrames = lcSim.Camera().ReceivedFrames();
    ASSERT_EQ(lcFrames.size(), 1u);
    EXPECT_EQ(lcFrames[0].MsgId, lrCase.MsgId);
    EXPECT_EQ(lcFrames[0].LengthField, lrCase.LengthField);
    EXPECT_EQ(lcFrames[0].Payload.size(), lrCase.PayloadBytes);
    EXPECT_EQ(lcFrames[0].WellFormed, lrCase.WellFormed);
    EXPECT_EQ(lcSim.Take().size(), lrCase.Replies);
}

INSTANTIATE_TEST_SUITE_P(Requests, Recording, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<tsRecordCase>& arInfo)
                         { return arInfo.param.Name; });

TEST(Requests, RecordKeepsSequenceNumbersAndPayloadsAcrossAnyChunking)
{
    tcSimHarness lcSim;
    const tmBytes lcStream =
        Cat({MakeRequest(kSimWrite32Data, U32s({4, 5}), 10), MakeRequest(kSimRead32Data, U32s({4}), 11)});
    // Feeding one byte per call shows that framing, sequence numbers and payloads survive the
    // smallest possible chunks.
    for (uint8_t lnByte : lcStream)
        lcSim.Camera().Receive(&lnByte, 1);
    const std::vector<tsSimReceivedFrame> lcFrames = lcSim.Camera().ReceivedFrames();
    ASSERT_EQ(lcFrames.size(), 2u);
    EXPECT_EQ(lcFrames[0].SeqNo, 10);
    EXPECT_EQ(lcFrames[0].Payload, U32s({4, 5}));
    EXPECT_EQ(lcFrames[1].SeqNo, 11);
    EXPECT_EQ(lcSim.Camera().ReceivedCount(kSimRead32Data), 1u);
    // The read of register 4 returns the 5 written just before, so the write was applied before
    // the read was answered.
    EXPECT_EQ(lcSim.TakeOne().Payload, U32s({5}));
    lcSim.Camera().ClearReceived();
    EXPECT_TRUE(lcSim.Camera().ReceivedFrames().empty());
}
