// Caller arguments are checked against the records they fill: a bad one is refused with its
// code and nothing goes to the camera.
#include "CannedReplies.h"
#include "CommandSensor.h"
#include "FrameBytes.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{

// Each case has a name for SCOPED_TRACE, a call to run against an initialised camera, and the
// return code it must produce.
struct tsArgumentCase
{
    const char* Name;
    std::function<int(tcVXCamera&)> Invoke;
    int Result;
};

// Every byte is zero, so the accepted and refused cases differ only in their count or length
// arguments.
const unsigned char kCodes[4357] = {}; // room for the largest block a case sends
// Seventeen entries give the 17-region case real storage to point at.
const int kRegions[17] = {};

std::vector<tsArgumentCase> RefusedCases()
{
    // kVerticalSet8 puts 8 at index 1 and kHorizontalSet8 puts it at index 0, so the refusal comes
    // from a step value inside the count and not from the count itself.
    static const unsigned char kGoodSteps[16] = {};
    static const unsigned char kVerticalSet8[16] = {0, 8};
    static const unsigned char kHorizontalSet8[16] = {8};
    // Together with the accepted limits in the next test, these cases fix the ranges: bin set 0 to
    // 7, binning steps at most 16, test pattern 0 to 6 with 0 to 31 parameters (a bad count gives
    // VXRC_FAILED, not VXRC_BAD_ARG), clear cycles 0 to 255, regions 0 to 16, timing data 0 to
    // 4356 bytes, and parameter lengths 1 to 2048.
    return {
        {"SetBinParam set 8", [](tcVXCamera& c) { return c.SetBinParam(kCodes, 8); }, VXRC_BAD_ARG},
        {"SetBinParam set -1", [](tcVXCamera& c) { return c.SetBinParam(kCodes, -1); }, VXRC_BAD_ARG},
        {"SetBinParam no codes", [](tcVXCamera& c) { return c.SetBinParam(nullptr, 0); }, VXRC_BAD_ARG},
        {"SetHorbinParam set 8", [](tcVXCamera& c) { return c.SetHorbinParam(kCodes, 8); }, VXRC_BAD_ARG},
        {"SetBinningSequence count 17",
         [](tcVXCamera& c) { return c.SetBinningSequence(kGoodSteps, kGoodSteps, 17); }, VXRC_BAD_ARG},
        {"SetBinningSequence vertical[1] 8",
         [](tcVXCamera& c) { return c.SetBinningSequence(kVerticalSet8, kGoodSteps, 2); }, VXRC_BAD_ARG},
        {"SetBinningSequence horizontal[0] 8",
         [](tcVXCamera& c) { return c.SetBinningSequence(kGoodSteps, kHorizontalSet8, 1); }, VXRC_BAD_ARG},
        {"SetTestPattern count 32", [](tcVXCamera& c) { return c.SetTestPattern(0, nullptr, 32); },
         VXRC_FAILED},
        {"SetTestPattern count -1", [](tcVXCamera& c) { return c.SetTestPattern(0, nullptr, -1); },
         VXRC_FAILED},
        {"SetTestPattern pattern 7", [](tcVXCamera& c) { return c.SetTestPattern(7, nullptr, 0); },
         VXRC_BAD_ARG},
        {"SetTestPattern pattern -1", [](tcVXCamera& c) { return c.SetTestPattern(-1, nullptr, 0); },
         VXRC_BAD_ARG},
        {"SetTestPattern no parameters", [](tcVXCamera& c) { return c.SetTestPattern(1, nullptr, 2); },
         VXRC_BAD_ARG},
        {"ClearCCD second -1", [](tcVXCamera& c) { return c.ClearCCD(5, -1); }, VXRC_BAD_ARG},
        {"ClearCCD cycles -1", [](tcVXCamera& c) { return c.ClearCCD(-1, 0); }, VXRC_BAD_ARG},
        {"ClearCCD cycles 256", [](tcVXCamera& c) { return c.ClearCCD(256, 0); }, VXRC_BAD_ARG},
        {"SetAreaEx 17 regions",
         [](tcVXCamera& c) { return c.SetAreaEx(17, kRegions, kRegions, kRegions, kRegions); }, VXRC_BAD_ARG},
        {"SetAreaEx -1 regions",
         [](tcVXCamera& c) { return c.SetAreaEx(-1, kRegions, kRegions, kRegions, kRegions); }, VXRC_BAD_ARG},
        {"SetAreaEx no arrays",
         [](tcVXCamera& c) { return c.SetAreaEx(1, nullptr, kRegions, kRegions, kRegions); }, VXRC_BAD_ARG},
        {"SetTimingData 4357 bytes", [](tcVXCamera& c) { return c.SetTimingData(kCodes, 4357); },
         VXRC_BAD_ARG},
        {"SetTimingData -1 bytes", [](tcVXCamera& c) { return c.SetTimingData(kCodes, -1); }, VXRC_BAD_ARG},
        {"SetTimingData no data", [](tcVXCamera& c) { return c.SetTimingData(nullptr, 10); }, VXRC_BAD_ARG},
        {"SetParameter length 0", [](tcVXCamera& c) { return c.SetParameter(1, kCodes, 0); }, VXRC_BAD_ARG},
        {"SetParameter length 2049", [](tcVXCamera& c) { return c.SetParameter(1, kCodes, 2049); },
         VXRC_BAD_ARG},
        {"GetParameter length 0",
         [](tcVXCamera& c)
         {
             uint8_t lcBuffer[4];
             // A zero length is refused before the buffer is used.
             return c.GetParameter(1, lcBuffer, 0);
         },
         VXRC_BAD_ARG},
        {"GetParameter length 2049",
         [](tcVXCamera& c)
         {
             static uint8_t lcBuffer[2049];
             // One byte past the 2048 accepted by SetParameter; the buffer is large enough for the
             // length given.
             return c.GetParameter(1, lcBuffer, 2049);
         },
         VXRC_BAD_ARG},
        {"SetCameraHardwareInfo size -1",
         [](tcVXCamera& c)
         {
             TVXCameraHardware lsRecord{};
             int lnSize = -1;
             // A negative size is refused for the setter as well as for the getter.
             return c.SetCameraHardwareInfo(&lsRecord, &lnSize);
         },
         VXRC_BAD_ARG},
        {"GetCameraHardwareInfo size 0",
         [](tcVXCamera& c)
         {
             TVXCameraHardware lsRecord{};
             int lnSize = 0;
             const int lnResult = c.GetCameraHardwareInfo(&lsRecord, &lnSize);
             // Returns -100 unless the record size 100 was written back, so the case also fails if
             // the size is not reported.
             return lnSize == 100 ? lnResult : -100;
         },
         VXRC_BAD_SIZE},
        {"GetBinParam no length",
         [](tcVXCamera& c)
         {
             uint8_t lcBuffer[8];
             // A missing length pointer is refused even when a buffer is given.
             return c.GetBinParam(0, lcBuffer, nullptr);
         },
         VXRC_BAD_ARG},
        {"GetHorBinParam no buffer",
         [](tcVXCamera& c)
         {
             int lnLength = 8;
             // A missing buffer is refused even when the length pointer is given.
             return c.GetHorBinParam(0, nullptr, &lnLength);
         },
         VXRC_BAD_ARG},
        {"GetBinParam negative capacity",
         [](tcVXCamera& c)
         {
             uint8_t lcBuffer[8];
             int lnLength = -1;
             // A negative capacity is a bad argument, not a request for the needed size.
             return c.GetBinParam(0, lcBuffer, &lnLength);
         },
         VXRC_BAD_ARG},
        {"SetBinMaskParam no mask", [](tcVXCamera& c) { return c.SetBinMaskParam(nullptr, 0); },
         VXRC_BAD_ARG},
        {"GetBinMaskParam no mask", [](tcVXCamera& c) { return c.GetBinMaskParam(nullptr, 0, nullptr); },
         VXRC_BAD_ARG},
        {"EngineeringCommand 99",
         [](tcVXCamera& c)
         {
             int lcRecord[2] = {};
             // Both 99 and 108 are refused as engineering codes.
             return c.EngineeringCommand(99, lcRecord);
         },
         VXRC_BAD_ARG},
        {"EngineeringCommand 108",
         [](tcVXCamera& c)
         {
             int lcRecord[2] = {};
             return c.EngineeringCommand(108, lcRecord);
         },
         VXRC_BAD_ARG},
        {"EngineeringCommand no record",
         [](tcVXCamera& c) { return c.EngineeringCommand(ENGCMD_READ32, nullptr); }, VXRC_BAD_ARG},
        {"SetCCDTargetTemp NaN",
         [](tcVXCamera& c) { return c.SetCCDTargetTemp(std::numeric_limits<float>::quiet_NaN()); },
         VXRC_BAD_ARG},
        {"SetCCDTargetTemp 1e30", [](tcVXCamera& c) { return c.SetCCDTargetTemp(1e30f); }, VXRC_BAD_ARG},
        {"SendLoopbackData no record", [](tcVXCamera& c) { return c.SendLoopbackData(nullptr); },
         VXRC_BAD_ARG},
        {"SendLoopbackData frames -1",
         [](tcVXCamera& c)
         {
             tsLoopbackTest lsTest{};
             lsTest.mode = 2;
             lsTest.frameCount = -1;
             // Mode 2 is combined with frameCount -1, so the negative frame count alone causes the
             // refusal.
             return c.SendLoopbackData(&lsTest);
         },
         VXRC_BAD_ARG},
        {"SendUserDefined no frame", [](tcVXCamera& c) { return c.SendUserDefined(nullptr); }, VXRC_BAD_ARG},
        {"SendUserDefined too long",
         [](tcVXCamera& c)
         {
             tmBytes lcFrame(kCamHeaderBytes, 0);
             // A bare header whose length field claims kCamMaxPayloadBytes + 1 is refused with
             // VXRC_BAD_SIZE on the header alone, without reading any payload.
             SetCamMsgLength(lcFrame.data(), kCamMaxPayloadBytes + 1);
             return c.SendUserDefined(lcFrame.data());
         },
         VXRC_BAD_SIZE},
        {"GetExposure no output", [](tcVXCamera& c) { return c.GetExposure(nullptr); }, VXRC_BAD_ARG},
        {"GetTriggerMode no output",
         [](tcVXCamera& c)
         {
             int m, d;
             // A null third output is refused even though the first two are given.
             return c.GetTriggerMode(&m, &d, nullptr);
         },
         VXRC_BAD_ARG},
        {"GetAreaEx no output",
         [](tcVXCamera& c)
         {
             int lcArray[16];
             // The region arrays are valid; only the two null outputs cause the refusal.
             return c.GetAreaEx(nullptr, nullptr, lcArray, lcArray, lcArray, lcArray);
         },
         VXRC_BAD_ARG},
    };
}
} // namespace

TEST(CommandArguments, BadArgumentsAreRefusedWithoutSending)
{
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    tcLoopCamera lcCamera;
    // The camera is initialised with a sensor record, so the checks that depend on the sensor size
    // have real dimensions to use.
    ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
    for (const tsArgumentCase& lrCase : RefusedCases())
    {
        SCOPED_TRACE(lrCase.Name);
        // Clearing first means each case is judged only by what it writes itself.
        lcCamera.ClearWritten();
        EXPECT_EQ(lrCase.Invoke(lcCamera), lrCase.Result);
        EXPECT_TRUE(lcCamera.Written().empty());
        // Nothing is left pending either, so each refusal happens before any entry is armed.
        EXPECT_EQ(lcCamera.PendingRequests(), 0);
    }
}

TEST(CommandArguments, LimitsThatStillFitAreSent)
{
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    static const unsigned char kVertical[16] = {7, 8, 9}; // beyond the count: not checked
    const tsArgumentCase kCases[] = {
        {"SetBinParam set 7", [](tcVXCamera& c) { return c.SetBinParam(kCodes, 7); }, VXRC_OK},
        {"SetBinningSequence count 1",
         [](tcVXCamera& c) { return c.SetBinningSequence(kVertical, kCodes, 1); }, VXRC_OK},
        {"SetTestPattern count 31",
         [](tcVXCamera& c)
         {
             static const unsigned short kParams[31] = {};
             return c.SetTestPattern(6, kParams, 31);
         },
         VXRC_OK},
        {"ClearCCD cycles 255", [](tcVXCamera& c) { return c.ClearCCD(255, 0); }, VXRC_OK},
        {"SetAreaEx 16 regions",
         [](tcVXCamera& c) { return c.SetAreaEx(16, kRegions, kRegions, kRegions, kRegions); }, VXRC_OK},
        {"SetTimingData 4356 bytes", [](tcVXCamera& c) { return c.SetTimingData(kCodes, 4356); }, VXRC_OK},
        {"SetParameter 2048 bytes", [](tcVXCamera& c) { return c.SetParameter(1, kCodes, 2048); }, VXRC_OK},
    };
    // A fresh camera for each case keeps one case's state from affecting the next.
    for (const tsArgumentCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
        EXPECT_EQ(lrCase.Invoke(lcCamera), lrCase.Result);
        // Each call within its limit writes exactly one frame.
        EXPECT_EQ(lcCamera.Written().size(), 1u);
    }
}

TEST(CommandArguments, SensorsLargerThanTheBlocksAreRefused)
{
    struct tsCase
    {
        uint16_t Rows;
        uint16_t Cols;
        std::function<int(tcVXCamera&)> Invoke;
    };
    // Large enough for the 3 by 1026 sensor, so the refusal comes from the size check and not from
    // a short buffer.
    static tmBytes lcMask(3 * 1026);
    // 2049 rows exceed the vertical bin-set block, 2049 columns exceed the horizontal one, and
    // 1026 columns are too wide for the mask, for both set and get.
    const tsCase kCases[] = {
        {2049, 8, [](tcVXCamera& c) { return c.SetBinParam(kCodes, 0); }},
        {8, 2049, [](tcVXCamera& c) { return c.SetHorbinParam(kCodes, 0); }},
        {3, 1026, [](tcVXCamera& c) { return c.SetBinMaskParam(lcMask.data(), 0); }},
        {3, 1026, [](tcVXCamera& c) { return c.GetBinMaskParam(lcMask.data(), 0, nullptr); }},
    };
    for (const tsCase& lrCase : kCases)
    {
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(lrCase.Rows, lrCase.Cols)));
        EXPECT_EQ(lrCase.Invoke(lcCamera), VXRC_BAD_ARG) << lrCase.Rows << " x " << lrCase.Cols;
        EXPECT_TRUE(lcCamera.Written().empty());
    }
    // 2048 codes and 1024 columns still fit.
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(1, 1024)));
    EXPECT_EQ(lcCamera.SetBinMaskParam(lcMask.data(), 0), VXRC_OK);
    // The single 1024-column row goes out as two frames with id 0x43.
    EXPECT_EQ(lcCamera.WrittenCount(0x43), 2u);
}

TEST(CommandArguments, HardwareSizeIsClampedAndWrittenBack)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kSensorRows, kSensorCols)));
    const TVXCameraHardware lsRecord = MakeHardware(1, 2, "NEW");
    // Sizes are clamped to the 100-byte record and written back: 150 becomes 100, while 40 and 0
    // stay as given.
    for (const auto& lrCase : {std::make_pair(150, 100), std::make_pair(40, 40), std::make_pair(0, 0)})
    {
        lcCamera.ClearWritten();
        int lnSize = lrCase.first;
        EXPECT_EQ(lcCamera.SetCameraHardwareInfo(&lsRecord, &lnSize), VXRC_OK);
        EXPECT_EQ(lnSize, lrCase.second);
        ASSERT_EQ(lcCamera.Written().size(), 1u);
        // The payload is exactly the clamped size, so size 0 is sent with an empty payload, unlike
        // the getter, which answers size 0 with VXRC_BAD_SIZE.
        EXPECT_EQ(FramePayload(lcCamera.Written()[0]).size(), static_cast<size_t>(lrCase.second));
    }
}

TEST(CommandArguments, TargetTemperatureIsTenthsTruncatedTowardZero)
{
    // Ten times the value is truncated toward zero: -12.35 gives -123.5 and so -123, 12.39 gives
    // 123.9 and so 123, and -0.05 gives -0.5 and so 0.
    const std::pair<float, int32_t> kCases[] = {{-12.35f, -123}, {12.39f, 123}, {-0.05f, 0}, {25.0f, 250}};
    tcLoopCamera lcCamera;
    for (const auto& lrCase : kCases)
    {
        lcCamera.ClearWritten();
        EXPECT_EQ(lcCamera.SetCCDTargetTemp(lrCase.first), VXRC_OK);
        ASSERT_EQ(lcCamera.Written().size(), 1u);
        const tmBytes lcPayload = FramePayload(lcCamera.Written()[0]);
        int32_t lnSent;
        // The first four payload bytes hold the tenths sent.
        memcpy(&lnSent, lcPayload.data(), sizeof lnSent);
        EXPECT_EQ(lnSent, lrCase.second) << lrCase.first;
    }
}

// A set-point field shows one decimal; the camera must get exactly the tenths it shows, for every
// such value of the cooling range (-80.0 to 50.0).
TEST(CommandArguments, TargetTemperatureSendsTheTenthsOfEveryOneDecimalValue)
{
    // That makes 1301 set-points, each one tenth apart.
    constexpr int kLowestTenths = -800;
    constexpr int kHighestTenths = 500;
    tcLoopCamera lcCamera;
    for (int lnTenths = kLowestTenths; lnTenths <= kHighestTenths; ++lnTenths)
    {
        lcCamera.ClearWritten();
        // Many one-decimal values have no exact float, so truncating ten times the float could
        // land one tenth short; even so, the camera must receive exactly lnTenths.
        const float lfDegrees = static_cast<float>(lnTenths / 10.0);
        ASSERT_EQ(lcCamera.SetCCDTargetTemp(lfDegrees), VXRC_OK);
        ASSERT_EQ(lcCamera.Written().size(), 1u);
        const tmBytes lcPayload = FramePayload(lcCamera.Written()[0]);
        int32_t lnSent;
        memcpy(&lnSent, lcPayload.data(), sizeof lnSent);
        EXPECT_EQ(lnSent, lnTenths) << lfDegrees;
    }
}

TEST(CommandArguments, StoredAreaCoversTheRegionsGiven)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kSensorRows, kSensorCols)));
    // Entries beyond the count hold values that would change every part of the area.
    const int kStartRows[16] = {30, 10, 0, 0};
    const int kStartCols[16] = {5, 7, 0, 0};
    const int kRows[16] = {4, 6, 500, 500};
    const int kCols[16] = {100, 64, 900, 900};
    // Only the first two regions count.
    EXPECT_EQ(lcCamera.SetAreaEx(2, kStartRows, kStartCols, kRows, kCols), VXRC_OK);
    int lnRow, lnCol, lnRows, lnCols;
    EXPECT_EQ(lcCamera.GetCCDArea(&lnRow, &lnCol, &lnRows, &lnCols), VXRC_OK);
    // The expected values fit the least start row (10) and the least start column (5); the row
    // count is 4 + 6 = 10, not the 24 rows a box from row 10 to row 34 would give, and the column
    // count is 100.
    EXPECT_EQ(lnRow, 10);
    EXPECT_EQ(lnCol, 5);
    EXPECT_EQ(lnRows, 10);
    EXPECT_EQ(lnCols, 100);

    // The area read then asks for that area.
    lcCamera.ClearWritten();
    // The area read is expected to send the stored area at payload offsets 0, 2, 4 and 6; only the
    // byte at each of these offsets is checked.
    EXPECT_EQ(lcCamera.ReadCCDArea(nullptr, 1, 0), VXRC_OK);
    const tmBytes lcPayload = FramePayload(lcCamera.Written().at(0));
    EXPECT_EQ(lcPayload[0], 10);
    EXPECT_EQ(lcPayload[2], 5);
    EXPECT_EQ(lcPayload[4], 10);
    EXPECT_EQ(lcPayload[6], 100);
    // Ending the read leaves no area read armed when the camera is destroyed.
    lcCamera.AbortRead();
}
