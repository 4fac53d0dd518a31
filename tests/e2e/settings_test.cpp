// Camera settings through the exports: the hardware record, exposure and readout area set and read
// back from the simulated camera, and the shearing windows the library refuses before sending.
#include "SimCameraFixture.h"
#include "SimMsgIds.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace
{
// Byte count of the hardware record: the span compared with the simulator's stored record, and the
// size the library reports back when the buffer is too small.
constexpr int kHardwareBytes = 100;

class Settings : public tcSimCameraFixture
{
};

// One shearing case: the row and column windows passed to VXSetShearingParams, and whether the
// library is expected to send the frame (VXRC_OK) or refuse it (VXRC_FAILED).
struct tsShearing
{
    const char* Name;
    int RowWindow;
    int ColWindow;
    bool Sent;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const tsShearing& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class ShearingWindows : public tcSimCameraFixture, public ::testing::WithParamInterface<tsShearing>
{
};
} // namespace

TEST_F(Settings, HardwareInfoIsTheCamerasRecord)
{
    TVXCameraHardware lsHardware{};
    // In and out: the call reads the buffer size from lnSize, and on VXRC_BAD_SIZE writes the
    // needed size back into it.
    int lnSize = sizeof lsHardware;
    ASSERT_EQ(VXGetCameraHardwareInfo(mHandle, &lsHardware, &lnSize), VXRC_OK);
    const tsSimCameraConfig lcConfig = E2eSensor();
    EXPECT_STREQ(lsHardware.ModelNumber, lcConfig.Model.c_str());
    EXPECT_EQ(lsHardware.SerialNumber, lcConfig.SerialNumber);
    EXPECT_STREQ(lsHardware.Manufacturer, lcConfig.Manufacturer.c_str());
    EXPECT_EQ(lsHardware.NumRows, kE2eSensorRows);
    EXPECT_EQ(lsHardware.NumCols, kE2eSensorCols);
    EXPECT_EQ(lsHardware.FpgaVersion, lcConfig.FpgaVersion);
    EXPECT_EQ(lsHardware.PixelWidthNm, lcConfig.PixelWidthNm);
    const tsSimState lcState = Sim().State();
    // A raw byte comparison, so any field of the record not checked one by one above must also
    // match the simulator's bytes.
    EXPECT_EQ(std::memcmp(&lsHardware, lcState.Hardware.data(), kHardwareBytes), 0);

    // A buffer of size 0 is told the size it needs.
    lnSize = 0;
    EXPECT_EQ(VXGetCameraHardwareInfo(mHandle, &lsHardware, &lnSize), VXRC_BAD_SIZE);
    EXPECT_EQ(lnSize, kHardwareBytes);
}

TEST_F(Settings, ExposureIsSetOnTheCameraAndReadBack)
{
    // Covers the smallest non-zero value, a typical one, a long one and 0. Each value is set, read
    // back through the library and checked on the simulator.
    const int kExposuresMs[] = {1, 250, 60000, 0};
    for (const int lnExposureMs : kExposuresMs)
    {
        SCOPED_TRACE(lnExposureMs);
        ASSERT_EQ(VXSetExposure(mHandle, lnExposureMs), VXRC_OK);
        int lnRead = -1;
        ASSERT_EQ(VXGetExposureTime(mHandle, &lnRead), VXRC_OK);
        EXPECT_EQ(lnRead, lnExposureMs);
        // The simulator's state is read without waiting, so this relies on VXSetExposure having
        // reached the camera by the time it returns.
        EXPECT_EQ(Sim().State().ExposureMs, static_cast<uint32_t>(lnExposureMs));
    }
    // Checked after the loop, so none of the set and read calls leaves the camera busy.
    EXPECT_EQ(VXisCameraReady(mHandle), VXRC_OK) << "nothing is left pending";
}

TEST_F(Settings, AreaIsSetOnTheCameraAndReadBack)
{
    int lnStartRow = -1, lnStartCol = -1, lnRows = -1, lnCols = -1;
    // Straight after open, before any set, the area is the whole 48 x 96 sensor from the origin.
    ASSERT_EQ(VXGetCCDArea(mHandle, &lnStartRow, &lnStartCol, &lnRows, &lnCols), VXRC_OK);
    EXPECT_EQ(lnStartRow, 0);
    EXPECT_EQ(lnStartCol, 0);
    EXPECT_EQ(lnRows, kE2eSensorRows) << "the whole sensor after open";
    EXPECT_EQ(lnCols, kE2eSensorCols);

    // The area 5, 7 with 20 x 33 lies inside the 48 x 96 sensor.
    ASSERT_EQ(VXSetCCDArea(mHandle, 5, 7, 20, 33), VXRC_OK);
    ASSERT_EQ(VXGetCCDArea(mHandle, &lnStartRow, &lnStartCol, &lnRows, &lnCols), VXRC_OK);
    EXPECT_EQ(lnStartRow, 5);
    EXPECT_EQ(lnStartCol, 7);
    EXPECT_EQ(lnRows, 20);
    EXPECT_EQ(lnCols, 33);

    // Unlike exposure, the stored area is read only after the simulator has counted the set-area
    // frame.
    ASSERT_TRUE(WaitForReceived(kSimSetCcdArea, 1));
    const tsSimArea lcStored = Sim().State().StoredArea;
    EXPECT_EQ(lcStored.StartRow, 5);
    EXPECT_EQ(lcStored.StartCol, 7);
    EXPECT_EQ(lcStored.Rows, 20);
    EXPECT_EQ(lcStored.Cols, 33);
}

TEST_P(ShearingWindows, OnlyOddWindowsAreSent)
{
    const tsShearing& lrCase = GetParam();
    // Only the two window arguments vary. The arguments 1 and 9 stay the same in every case.
    EXPECT_EQ(VXSetShearingParams(mHandle, 1, lrCase.RowWindow, lrCase.ColWindow, 9),
              lrCase.Sent ? VXRC_OK : VXRC_FAILED);
    // A frame sent after it arrives after it: once the marker is in, nothing else is coming.
    ASSERT_EQ(VXSetCCDArea(mHandle, 0, 0, 1, 1), VXRC_OK);
    // Frames arrive in order, so once this area frame is counted, a shearing frame sent before it
    // would already be counted too. A count of 0 for a refused case is therefore final, not merely
    // not yet arrived.
    ASSERT_TRUE(WaitForReceived(kSimSetCcdArea, 1));
    EXPECT_EQ(Sim().ReceivedCount(kSimSetShearingParams), lrCase.Sent ? 1u : 0u);
    if (lrCase.Sent)
    {
        // Entries 1 and 2 of the simulator's shearing record hold the row and column windows.
        const auto lcShearing = Sim().State().Shearing;
        EXPECT_EQ(lcShearing[1], static_cast<uint32_t>(lrCase.RowWindow));
        EXPECT_EQ(lcShearing[2], static_cast<uint32_t>(lrCase.ColWindow));
    }
}

// Only 3 x 5, with both windows odd, is expected to be sent. An even window on either side, both
// even, or 0 rows is refused. The name generator turns each case's Name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Settings, ShearingWindows,
    ::testing::Values(tsShearing{"BothOdd", 3, 5, true}, tsShearing{"EvenRows", 4, 5, false},
                      tsShearing{"EvenColumns", 3, 6, false}, tsShearing{"BothEven", 2, 2, false},
                      tsShearing{"ZeroRows", 0, 1, false}),
    [](const ::testing::TestParamInfo<tsShearing>& arInfo) { return std::string(arInfo.param.Name); });
