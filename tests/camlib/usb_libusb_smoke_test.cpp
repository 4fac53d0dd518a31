// The libusb backend on whatever machine the tests run on: with ids that no device has, it lists
// nothing and opens nothing, also where libusb cannot start at all (containers without a USB file
// system), and the library's USB exports fail cleanly on top of it.
#include "configuration/ConfigKeys.h"
#include "usb/LibUsbBackend.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Ids that no device carries (0xFFFF is not assigned to any vendor); id 0 would skip libusb.
constexpr uint16_t kNoVendor = 0xFFFF;
constexpr uint16_t kNoProduct = 0xFFFF;

class LibUsbSmoke : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mfPrevious = SetUsbBackendFactory(
            [] {
                return std::unique_ptr<tcUsbBackend>(
                    std::make_unique<tcLibUsbBackend>(kNoVendor, kNoProduct));
            });
    }
    void TearDown() override { SetUsbBackendFactory(std::move(mfPrevious)); }

    tfUsbBackendFactory mfPrevious;
};
} // namespace

TEST_F(LibUsbSmoke, NoMatchingDeviceListsAndOpensNothing)
{
    tcLibUsbBackend lcBackend(kNoVendor, kNoProduct);
    RecordProperty("libusb_started", lcBackend.Started() ? "yes" : "no");
    EXPECT_EQ(lcBackend.DeviceCount(), 0);
    for (int lnIndex : {0, 1, -1, 255})
        EXPECT_EQ(lcBackend.Open(lnIndex), nullptr) << lnIndex;
}

TEST_F(LibUsbSmoke, ExportsFindNoCameraAndFailToOpenOne)
{
    tsUSBData lcList[2];
    memset(lcList, 0xA5, sizeof lcList);
    tsUSBData lsUntouched;
    memset(&lsUntouched, 0xA5, sizeof lsUntouched);
    EXPECT_EQ(VXLocateHSUSBCameras(lcList, 2), 0);
    EXPECT_EQ(memcmp(&lcList[0], &lsUntouched, sizeof lsUntouched), 0);

    for (int lnIndex : {0, -1, 7})
        EXPECT_EQ(VXOpenHSUSBCamera(lnIndex), VXRC_FAILED) << lnIndex;
}

TEST_F(LibUsbSmoke, UnconfiguredIdsListNothingWithoutStartingLibusb)
{
    tcLibUsbBackend lcBackend(kNoHsUsbId, kNoHsUsbId);
    EXPECT_FALSE(lcBackend.Started());
    EXPECT_EQ(lcBackend.DeviceCount(), 0);
}

TEST_F(LibUsbSmoke, BackendsComeAndGoRepeatedly)
{
    // Each camera object and each listing makes and ends its own libusb session.
    for (int lnRound = 0; lnRound < 20; ++lnRound)
    {
        tcLibUsbBackend lcBackend(kNoVendor, kNoProduct);
        EXPECT_EQ(lcBackend.DeviceCount(), 0);
    }
}
