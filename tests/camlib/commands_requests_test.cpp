// Every camera operation sends its request byte for byte, and returns what a camera that answers
// every request makes it return. One row per operation (see CommandTable.cpp).
#include "CannedReplies.h"
#include "CaptureConsumer.h"
#include "CommandSensor.h"
#include "CommandTable.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

// Formats bytes for failure messages as two upper-case hex digits and a space each, so {0x0A,
// 0xFF} becomes "0A FF ". Four chars hold "XX " plus the terminator.
std::string Hex(const tmBytes& arBytes)
{
    std::string lcText;
    char lcByte[4];
    for (uint8_t lnByte : arBytes)
    {
        snprintf(lcByte, sizeof lcByte, "%02X ", lnByte);
        lcText += lcByte;
    }
    return lcText;
}
} // namespace

TEST(CommandRequests, EveryOperationSendsItsRequestByteForByte)
{
    // One hardware record serves every row. The table builds each row's expected payloads from it.
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    std::set<std::string> lcNames;
    for (const tsCommandRow& lrRow : CommandRequestRows(lsSensor))
    {
        SCOPED_TRACE(lrRow.Name);
        // Names must be unique, because the other tests find rows by name in their maps.
        EXPECT_TRUE(lcNames.insert(lrRow.Name).second) << "duplicate row";
        // A camera of its own for each row: rows never see what another row left behind.
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
        EXPECT_EQ(lrRow.Invoke(lcCamera), lrRow.Result);

        const std::vector<tmBytes> lcWritten = lcCamera.Written();
        // The row lists every frame the operation must write, in order. No more and no fewer may
        // be sent.
        ASSERT_EQ(lcWritten.size(), lrRow.Frames.size());
        for (size_t lnFrame = 0; lnFrame < lcWritten.size(); ++lnFrame)
        {
            const tmBytes& lrFrame = lcWritten[lnFrame];
            EXPECT_EQ(GetCamMsgSync(lrFrame.data()), kCamSyncWord);
            EXPECT_EQ(GetCamMsgIdd(lrFrame.data()), kCamIdd);
            EXPECT_EQ(FrameId(lrFrame), lrRow.Frames[lnFrame].Id) << "frame " << lnFrame;
            // The header's length field counts only the payload bytes that follow the header.
            EXPECT_EQ(GetCamMsgLength(lrFrame.data()), lrFrame.size() - kCamHeaderBytes);
            const tmBytes lcPayload = FramePayload(lrFrame);
            EXPECT_EQ(lcPayload, lrRow.Frames[lnFrame].Payload)
                << "frame " << lnFrame << "\n sent:     " << Hex(lcPayload)
                << "\n expected: " << Hex(lrRow.Frames[lnFrame].Payload);
        }
        lcCamera.WaitCompletion(0); // image reads stay armed; end them before the camera goes
    }
}

TEST(CommandRequests, GettersAreRefusedWhileTheirKindIsPending)
{
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    // Getters that wait for a reply, with the entry each one arms.
    const std::map<std::string, int> kEntries = {
        {"GetExposureEx", kPendExposure},
        {"GetParameter", kPendParameter},
        {"GetSimpleBinning", kPendSimpleBinning},
        {"GetAutoTriggerReArm", kPendAutoTriggerReArm},
        {"GetAreaEx", kPendAreaEx},
        {"CISCalibrationState", kPendCisCalibrationState},
        {"GetBinningSequence", kPendBinningSequence},
        {"GetGainConfig", kPendGainConfig},
        {"GetPID", kPendPid},
        {"GetControlFlags", kPendControlFlags},
        {"GetExposure", kPendExposure},
        {"GetCoolParam", kPendCooling},
        {"GetBinParam", kPendVerticalBinSet},
        {"GetCameraHardwareInfo", kPendHardwareInfo},
        {"ReadCCDArea", kPendAreaRead},
        {"ReadCCDBinned", kPendBinnedRead},
        {"ReadCCDMaskBinned", kPendBinnedRead},
        {"Read32Data", kPendRead32},
        {"SetCCDOffset", kPendOffset},
        {"GetReadoutNoise", kPendReadoutNoise},
        {"SendLoopbackData", kPendLoopback},
        {"GetNetworkConffig", kPendNetworkConfig},
        {"GetBinMaskParam", kPendBinMask},
        {"GetShutterParams", kPendShutter},
        {"GetShutterDelay", kPendShutter},
        {"GetImageIntervals", kPendImageIntervals},
        {"GetCCDTargetTemp", kPendTargetTemp},
        {"GetCCDImageMirroring", kPendMirroring},
        {"GetTimingData", kPendTimingData},
        {"GetTrigger", kPendTrigger},
        {"GetHorBinParam", kPendHorizontalBinSet},
        {"GetTriggerMode", kPendTriggerMode},
        {"ENGCMD_READ32", kPendRead32},
        {"ENGCMD_LOOPBACK", kPendLoopback},
        {"ENGCMD_GETPID", kPendPid},
    };
    // A single camera serves every row here. Each row arms its own entry first, so the refusal
    // does not depend on state left by an earlier row.
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
    size_t lnSeen = 0;
    for (const tsCommandRow& lrRow : CommandRequestRows(lsSensor))
    {
        const auto lcEntry = kEntries.find(lrRow.Name);
        // Rows not in the map are skipped. lnSeen lets the later check catch a map name that
        // matches no row.
        if (lcEntry == kEntries.end()) continue;
        ++lnSeen;
        SCOPED_TRACE(lrRow.Name);
        // Arming the entry marks that kind as pending. The getter must then fail with VXRC_FAILED
        // without writing any frame.
        ASSERT_EQ(lcCamera.ArmRequest(lcEntry->second, 1), VXRC_OK);
        lcCamera.ClearWritten();
        EXPECT_EQ(lrRow.Invoke(lcCamera), VXRC_FAILED);
        EXPECT_TRUE(lcCamera.Written().empty());
        EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
    }
    // Every name in the map must have matched a row, or the check above silently covered fewer
    // getters.
    EXPECT_EQ(lnSeen, kEntries.size());

    // GetGPIO has one code for every failure.
    ASSERT_EQ(lcCamera.ArmRequest(kPendGpio, 1), VXRC_OK);
    // Unlike the getters above, a refused GetGPIO returns VXRC_TIMEOUT.
    EXPECT_EQ(lcCamera.GetGPIO(), VXRC_TIMEOUT);
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
}

TEST(CommandRequests, EveryOperationLogsItsEntryLine)
{
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    // Operations that log another operation's name.
    const std::map<std::string, std::string> kReused = {
        {"GetAreaEx", "GetExposure"},
        {"GetBinMaskParam", "GetBinParam"},
        {"EnableFan", "SetCCDOffset"},
        {"GetShutterParams", "GetShutterDelay"},
        {"SetTestPatternEmpty", "SetTestPattern"},
    };
    for (const tsCommandRow& lrRow : CommandRequestRows(lsSensor))
    {
        if (lrRow.Name == "EnableNoOps") continue; // logs its own line, not an entry line
        SCOPED_TRACE(lrRow.Name);
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
        auto lpCapture = std::make_shared<tcCaptureConsumer>();
        // Log lines go to the capture consumer, at level 4, only for this one call. The previous
        // consumer and level are restored right after it.
        const tcLogConsumerPtr lpPrevious = lcCamera.Log().SetConsumer(lpCapture);
        const int lnLevel = lcCamera.Log().Level();
        lcCamera.Log().SetLevel(4);
        lrRow.Invoke(lcCamera);
        lcCamera.Log().SetLevel(lnLevel);
        lcCamera.Log().SetConsumer(lpPrevious);

        const auto lcReused = kReused.find(lrRow.Name);
        // Reused names are looked up first. Then every ENGCMD_ row is expected to log under
        // EngineeringCommand.
        std::string lcName = lcReused != kReused.end() ? lcReused->second : lrRow.Name;
        if (lcName.rfind("ENGCMD_", 0) == 0) lcName = "EngineeringCommand";
        EXPECT_TRUE(lpCapture->Contains("tcVXCamera::" + lcName + " Entered"));
        // Ends any reads the row left armed before the camera is destroyed.
        lcCamera.WaitCompletion(0);
    }
}

TEST(CommandRequests, RecordWritesReportAWriteThatFailed)
{
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    // The factory page's record writes give their send result; the plain hardware setter keeps
    // its 0 whatever happened to the write.
    const std::map<std::string, int> kFailedWrite = {
        {"SetNetworkConfig", VXRC_FAILED},
        {"ENGCMD_SETHWPARAMS", VXRC_FAILED},
        {"SetCameraHardwareInfo", VXRC_OK},
    };
    // Each listed row runs twice on a fresh camera: once with writes failing, expecting the mapped
    // code, and once with writes working, expecting VXRC_OK.
    size_t lnSeen = 0;
    for (const tsCommandRow& lrRow : CommandRequestRows(lsSensor))
    {
        const auto lcEntry = kFailedWrite.find(lrRow.Name);
        if (lcEntry == kFailedWrite.end()) continue;
        ++lnSeen;
        SCOPED_TRACE(lrRow.Name);
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
        lcCamera.SetWriteFails(true);
        EXPECT_EQ(lrRow.Invoke(lcCamera), lcEntry->second);
        lcCamera.SetWriteFails(false);
        EXPECT_EQ(lrRow.Invoke(lcCamera), VXRC_OK);
    }
    // Every name in the map must have matched a row in the table.
    EXPECT_EQ(lnSeen, kFailedWrite.size());
}
