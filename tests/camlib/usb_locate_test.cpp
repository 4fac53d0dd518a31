// Listing high-speed USB cameras on simulated devices: one record per device that opens, names
// from the device-data block or the device's own name, the block filled from the camera once and
// only after a whole read of an empty block on a ready camera, the record limit, and the texts
// that reach the library-wide status callback.
#include "FakeUsbBackend.h"
#include "FrameBytes.h"
#include "usb/UsbDeviceData.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Room for 25 records; the first status text of each listing echoes this number as its "max".
constexpr int kListRoom = 25;

// One call of the library-wide status callback, kept in the order it arrived.
struct tsStatus
{
    int Handle;
    int Code;
    int SubCode;
    std::string Text;
};

// The callback takes no user pointer, so its records go to globals; the lock keeps OnStatus,
// ClearStatus and StatusTexts from touching the vector at the same time.
std::mutex gStatusLock;
std::vector<tsStatus> gcStatus;

// acText is copied into a std::string, so the text outlives the call.
void OnStatus(int anHandle, int anCode, int anSubCode, const char* acText)
{
    std::lock_guard<std::mutex> lcGuard(gStatusLock);
    gcStatus.push_back(tsStatus{anHandle, anCode, anSubCode, acText});
}

// A zeroed device-data block with acModel at its front, cut to kUsbDeviceDataModelBytes and with
// no NUL added, and the serial little-endian in bytes 16 and 17; for example, serial 0x1234 gives
// 0x34 then 0x12. An empty model leaves the field all zeros, which is the empty block the library
// fills.
tmBytes Block(const std::string& acModel, uint16_t anSerial)
{
    tmBytes lcBlock(kUsbDeviceDataBytes, 0);
    std::copy(acModel.begin(), acModel.begin() + std::min(acModel.size(), kUsbDeviceDataModelBytes),
              lcBlock.begin());
    lcBlock[16] = static_cast<uint8_t>(anSerial);
    lcBlock[17] = static_cast<uint8_t>(anSerial >> 8);
    return lcBlock;
}

// The block and the camera's own model and serial are separate. Record names come from the block
// when it is filled, and the camera's values are what gets written into an empty block on a ready
// camera.
tsFakeUsbSetup Device(const tmBytes& arBlock, bool abReady, const char* acModel = "SIM-1024",
                      uint16_t anSerial = 1)
{
    tsFakeUsbSetup lsSetup;
    lsSetup.DeviceData = arBlock;
    lsSetup.Ready = abReady;
    lsSetup.Camera.Model = acModel;
    lsSetup.Camera.SerialNumber = anSerial;
    lsSetup.Camera.Rows = 8;
    lsSetup.Camera.Cols = 16;
    return lsSetup;
}

class UsbLocate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearStatus();
        // Handle -1 installs the callback for the whole library; an assert failure here stops the
        // test before it runs.
        ASSERT_EQ(VXSetErrorCallback(-1, &OnStatus), VXRC_OK);
    }
    // Removed so that status texts of later tests do not reach OnStatus.
    void TearDown() override { VXSetErrorCallback(-1, nullptr); }

    static void ClearStatus()
    {
        std::lock_guard<std::mutex> lcGuard(gStatusLock);
        gcStatus.clear();
    }

    // Checks that every recorded call came with handle -1, code 1 and subcode 0, and returns the
    // texts in order.
    static std::vector<std::string> StatusTexts()
    {
        std::lock_guard<std::mutex> lcGuard(gStatusLock);
        std::vector<std::string> lcTexts;
        for (const tsStatus& lrStatus : gcStatus)
        {
            EXPECT_EQ(lrStatus.Handle, -1);
            EXPECT_EQ(lrStatus.Code, 1);
            EXPECT_EQ(lrStatus.SubCode, 0);
            lcTexts.push_back(lrStatus.Text);
        }
        return lcTexts;
    }

    // Devices get bus indexes 0, 1, 2 in the order they are added, and a record's deviceIndex
    // holds that bus index.
    tcFakeUsbBus mBus;
    tsUSBData mList[kListRoom] = {};
};
} // namespace

TEST_F(UsbLocate, ListsEveryDeviceAndFillsAnEmptyBlockOnce)
{
    // Only this device sets its own ids; the others keep the fake's defaults, which the expected
    // records show as 0x04B4 and 0x1003.
    tsFakeUsbSetup lsNamed = Device(Block("CAM-A", 77), true);
    lsNamed.VendorId = 0x1234;
    lsNamed.ProductId = 0x5678;
    tcFakeUsbDevice& lrNamed = mBus.Add(lsNamed);
    tcFakeUsbDevice& lrEmpty = mBus.Add(Device(Block("", 0), true, "SIM-B", 5));
    tsFakeUsbSetup lsNotReady = Device(Block("", 0), false);
    lsNotReady.FriendlyName = "Camera Controller";
    tcFakeUsbDevice& lrNotReady = mBus.Add(lsNotReady);

    ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 3);

    struct tsExpected
    {
        int VendorId;
        int ProductId;
        const char* Name;
        uint16_t Serial;
        int Ready;
    };
    // A filled block gives "model [S/N serial]". The empty block on a ready camera is written
    // first and then named from the camera's model and serial. The empty block on a camera that is
    // not ready falls back to "index - friendly name", with serial 0 and ready 0.
    const tsExpected kExpected[] = {
        {0x1234, 0x5678, "CAM-A [S/N 77]", 77, 1},
        {0x04B4, 0x1003, "SIM-B [S/N 5]", 5, 1},
        {0x04B4, 0x1003, "2 - Camera Controller", 0, 0},
    };
    for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
    {
        SCOPED_TRACE(lnIndex);
        EXPECT_EQ(mList[lnIndex].deviceIndex, lnIndex);
        EXPECT_EQ(mList[lnIndex].vendorId, kExpected[lnIndex].VendorId);
        EXPECT_EQ(mList[lnIndex].productId, kExpected[lnIndex].ProductId);
        EXPECT_STREQ(mList[lnIndex].name, kExpected[lnIndex].Name);
        EXPECT_EQ(mList[lnIndex].serialNumber, kExpected[lnIndex].Serial);
        EXPECT_EQ(mList[lnIndex].cameraReady, kExpected[lnIndex].Ready);
    }
    // One header line with the room and the device count, then one "Found Camera" line per record;
    // the update line for serial 5 comes before that camera's own "Found" line.
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                 "LocateHSUSBCameras 25 max, DC = 3",
                                 "Found Camera 0 - CAM-A [S/N 77]",
                                 "Update Device data for SN to 00000005",
                                 "Found Camera 1 - SIM-B [S/N 5]",
                                 "Found Camera 2 - 2 - Camera Controller",
                             }));

    // The whole block, model text cut to 15 characters and terminated, the camera's serial, zeros.
    EXPECT_TRUE(lrNamed.DeviceDataWrites().empty());
    EXPECT_TRUE(lrNotReady.DeviceDataWrites().empty());
    ASSERT_EQ(lrEmpty.DeviceDataWrites().size(), 1u);
    // The written block matches what Block builds from the camera's model and serial.
    EXPECT_EQ(lrEmpty.DeviceDataWrites()[0], Block("SIM-B", 5));

    // Met again, the camera's block is already filled.
    ClearStatus();
    // On the second listing the name comes from the now-filled block, and the count of writes
    // stays at one.
    ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 3);
    EXPECT_STREQ(mList[1].name, "SIM-B [S/N 5]");
    EXPECT_EQ(lrEmpty.DeviceDataWrites().size(), 1u);
    for (tcFakeUsbDevice* lpDevice : {&lrNamed, &lrEmpty, &lrNotReady})
        EXPECT_EQ(lpDevice->OpenHandles(), 0);
}

TEST_F(UsbLocate, BlockIsWrittenBackOnlyAfterAWholeReadOfAnEmptyBlockOnAReadyCamera)
{
    enum teFault
    {
        kNone,
        kShortRead,
        kFailedRead,
        kFailedStatus,
        kNotReady,
        kModelPresent,
        kCameraUnusable,
        kFailedWrite,
    };
    struct tsCase
    {
        const char* Name;
        teFault Fault;
        bool Written;
        const char* RecordName;
        uint16_t Serial;
        int Ready;
    };
    // Only the first case writes. A failed status read lists the camera as not ready, while an
    // unusable camera still lists as ready but keeps the fallback name.
    const tsCase kCases[] = {
        {"empty block on a ready camera", kNone, true, "LONG-MODEL-NAME [S/N 4660]", 0x1234, 1},
        {"block read short", kShortRead, false, "0 - Fake USB Camera", 0, 1},
        {"block read failed", kFailedRead, false, "0 - Fake USB Camera", 0, 1},
        {"status read failed", kFailedStatus, false, "0 - Fake USB Camera", 0, 0},
        {"camera not ready", kNotReady, false, "0 - Fake USB Camera", 0, 0},
        {"block already filled", kModelPresent, false, "KNOWN [S/N 9]", 9, 1},
        {"camera that cannot be opened", kCameraUnusable, false, "0 - Fake USB Camera", 0, 1},
        {"block write failed", kFailedWrite, false, "0 - Fake USB Camera", 0, 1},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        // A fresh bus for each case, so writes and handles do not carry over from the case before.
        tcFakeUsbBus lcBus;
        // A model text longer than the block's field: the block keeps 15 characters.
        tsFakeUsbSetup lsSetup = Device(Block("", 0), lrCase.Fault != kNotReady, "LONG-MODEL-NAME-X", 0x1234);
        if (lrCase.Fault == kModelPresent) lsSetup.DeviceData = Block("KNOWN", 9);
        // Replaces the device's endpoints with a single interrupt endpoint at 0x81.
        if (lrCase.Fault == kCameraUnusable) lsSetup.Endpoints = {{0x81, kFakeUsbInterrupt}};
        tcFakeUsbDevice& lrDevice = lcBus.Add(lsSetup);
        // The block read returns one byte fewer than a whole block.
        if (lrCase.Fault == kShortRead) lrDevice.SetDeviceDataReadBytes(kUsbDeviceDataBytes - 1);
        if (lrCase.Fault == kFailedRead) lrDevice.FailVendorRequest(kUsbRequestReadDeviceData);
        if (lrCase.Fault == kFailedStatus) lrDevice.FailVendorRequest(kUsbRequestStatus);
        if (lrCase.Fault == kFailedWrite) lrDevice.FailVendorRequest(kUsbRequestWriteDeviceData);

        ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 1);
        EXPECT_STREQ(mList[0].name, lrCase.RecordName);
        EXPECT_EQ(mList[0].serialNumber, lrCase.Serial);
        EXPECT_EQ(mList[0].cameraReady, lrCase.Ready);
        if (lrCase.Written)
        {
            ASSERT_EQ(lrDevice.DeviceDataWrites().size(), 1u);
            // Cut to 15 characters and then a zero; 0x1234 lands as 0x34 and 0x12 in bytes 16 and
            // 17.
            EXPECT_EQ(lrDevice.DeviceDataWrites()[0], Block("LONG-MODEL-NAME", 0x1234));
        }
        else
        {
            EXPECT_TRUE(lrDevice.DeviceDataWrites().empty());
            // The block on the device is byte for byte the block it started with.
            EXPECT_EQ(lrDevice.DeviceData(), lsSetup.DeviceData);
        }
        EXPECT_EQ(lrDevice.OpenHandles(), 0);
    }
}

// The count in the header line still includes the device that failed to open (DC = 2). The record
// that follows keeps its bus index 1, not its position 0 in the list.
TEST_F(UsbLocate, DeviceThatDoesNotOpenIsSkippedWithoutARecordOrAReport)
{
    mBus.Add(Device(Block("GONE", 1), true)).SetOpenFails(true);
    mBus.Add(Device(Block("HERE", 2), true));
    ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 1);
    EXPECT_EQ(mList[0].deviceIndex, 1);
    EXPECT_STREQ(mList[0].name, "HERE [S/N 2]");
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"LocateHSUSBCameras 25 max, DC = 2",
                                                       "Found Camera 1 - HERE [S/N 2]"}));
}

TEST_F(UsbLocate, NothingIsWrittenBeyondTheRecordsAskedFor)
{
    for (int lnDevice = 0; lnDevice < 3; ++lnDevice)
        mBus.Add(Device(Block("CAM", static_cast<uint16_t>(lnDevice + 1)), true));
    struct tsCase
    {
        int Max;
        int Found;
    };
    // With Max 0 nothing is found; with Max 4 only the three devices are listed.
    const tsCase kCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Max);
        tsUSBData lcList[5];
        // The 0xA5 fill shows any byte written past the records the call returns.
        memset(lcList, 0xA5, sizeof lcList);
        tsUSBData lsUntouched;
        memset(&lsUntouched, 0xA5, sizeof lsUntouched);
        EXPECT_EQ(VXLocateHSUSBCameras(lcList, lrCase.Max), lrCase.Found);
        for (int lnIndex = 0; lnIndex < lrCase.Found; ++lnIndex)
            EXPECT_EQ(lcList[lnIndex].serialNumber, lnIndex + 1);
        for (int lnIndex = lrCase.Found; lnIndex < 5; ++lnIndex)
            EXPECT_EQ(memcmp(&lcList[lnIndex], &lsUntouched, sizeof lsUntouched), 0) << "record " << lnIndex;
    }
    // A null list is refused only when there is room to write into; with Max 0, null yields 0.
    EXPECT_EQ(VXLocateHSUSBCameras(nullptr, 1), VXRC_BAD_ARG);
    EXPECT_EQ(VXLocateHSUSBCameras(mList, -1), VXRC_BAD_ARG);
    EXPECT_EQ(VXLocateHSUSBCameras(nullptr, 0), 0);
}

TEST_F(UsbLocate, NamesAndStatusTextsStayWithinTheirBounds)
{
    // A block whose model text fills its field without a NUL, and a very long device name.
    tmBytes lcFull = Block("ABCDEFGHIJKLMNOP", 3);
    // The 16-character model fills the field up to its last byte, so the field holds no NUL.
    ASSERT_EQ(lcFull[15], 'P');
    mBus.Add(Device(lcFull, true));
    tsFakeUsbSetup lsLong = Device(Block("", 0), false);
    lsLong.FriendlyName = std::string(200, 'n');
    mBus.Add(lsLong);

    ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 2);
    // All 16 characters survive, so the name is read only from the field and never past it.
    EXPECT_STREQ(mList[0].name, "ABCDEFGHIJKLMNOP [S/N 3]");
    // The name is "1 - " plus as many 'n' as fit, with one byte kept for the NUL; 4 + 1 accounts
    // for the 5.
    EXPECT_EQ(std::string(mList[1].name), "1 - " + std::string(sizeof mList[1].name - 5, 'n'));
    for (const std::string& lcText : StatusTexts())
        EXPECT_LE(lcText.size(), 127u);
}

// With no callback installed, the empty block is still filled from the camera, so the name reads
// "QUIET [S/N 12]".
TEST_F(UsbLocate, WithoutAStatusCallbackTheListIsTheSame)
{
    mBus.Add(Device(Block("", 0), true, "QUIET", 12));
    ASSERT_EQ(VXSetErrorCallback(-1, nullptr), VXRC_OK);
    ASSERT_EQ(VXLocateHSUSBCameras(mList, kListRoom), 1);
    EXPECT_STREQ(mList[0].name, "QUIET [S/N 12]");
    EXPECT_TRUE(StatusTexts().empty());
}
