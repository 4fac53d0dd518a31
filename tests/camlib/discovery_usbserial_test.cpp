// USB-serial bridges: the sysfs walk over a fake tree, the settings it takes from the
// configuration, and the search that opens each bridge's camera until one has the serial number.
#include "LoopCamera.h"
#include "ScopedConfiguration.h"
#include "ScratchFolder.h"
#include "api/ExportSupport.h"
#include "configuration/ConfigFile.h"
#include "discovery/UsbSerialDevices.h"
#include "discovery/UsbSerialSearch.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
constexpr int kBridgeVendor = 0x0403;
constexpr int kBridgeProduct = 0x6001;
constexpr int kTestBaud = 460800;

// A sysfs USB device folder: the device, its ids, and a flat link for each interface beside it
// (as the real folder lists them).
void AddDevice(const tcScratchFolder& arTree, const std::string& acDevice, const char* acVendor,
               const char* acProduct)
{
    arTree.WriteFile("usb/" + acDevice + "/idVendor", std::string(acVendor) + "\n");
    arTree.WriteFile("usb/" + acDevice + "/idProduct", std::string(acProduct) + "\n");
}

void AddInterface(const tcScratchFolder& arTree, const std::string& acDevice, const std::string& acInterface,
                  const std::string& acTtyPath)
{
    const std::string lcInterface = arTree.MakeFolder("usb/" + acDevice + "/" + acInterface);
    if (!acTtyPath.empty()) arTree.MakeFolder("usb/" + acDevice + "/" + acInterface + "/" + acTtyPath);
    arTree.MakeLink("usb/" + acInterface, lcInterface);
}

// Two bridges (one with a usb-serial tty, one with two modem-class ttys), a bridge without a tty,
// a device of the same maker with another product, a foreign device and a root hub.
class UsbSerialTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mTree.Path().empty());
        AddDevice(mTree, "usb1", "1d6b", "0002");
        AddDevice(mTree, "1-1", "0403", "6001");
        AddInterface(mTree, "1-1", "1-1:1.0", "ttyUSB0/tty/ttyUSB0");
        AddDevice(mTree, "1-2", "0403", "6015");
        AddInterface(mTree, "1-2", "1-2:1.0", "ttyUSB1");
        AddDevice(mTree, "1-3", "abcd", "6001");
        AddInterface(mTree, "1-3", "1-3:1.0", "ttyUSB2");
        AddDevice(mTree, "1-4", "0403", "6001");
        AddInterface(mTree, "1-4", "1-4:1.0", "");
        AddDevice(mTree, "2-1", "0x0403", "6001");
        AddInterface(mTree, "2-1", "2-1:1.1", "tty/ttyACM1");
        AddInterface(mTree, "2-1", "2-1:1.0", "tty/ttyACM0");
        mSettings.SysfsRoot = mTree.Path() + "/usb";
        mSettings.DeviceFolder = mTree.MakeFolder("dev");
        mSettings.VendorId = kBridgeVendor;
        mSettings.ProductId = kBridgeProduct;
        mSettings.BaudRate = kTestBaud;
    }

    std::string Device(const std::string& acTty) const { return mSettings.DeviceFolder + "/" + acTty; }

    tcScratchFolder mTree;
    tsUsbSerialSettings mSettings;
};

// Opens cameras over an in-process transport in place of serial devices: each device path gives a
// camera with its serial number, or no camera at all.
class tcFakeSerialOpener
{
public:
    explicit tcFakeSerialOpener(std::map<std::string, int> acSerials) : mcSerials(std::move(acSerials)) {}

    int operator()(const std::string& acPath, int anBaud)
    {
        mcCalls.push_back(acPath);
        mnBaud = anBaud;
        const auto lcSerial = mcSerials.find(acPath);
        if (lcSerial == mcSerials.end()) return VXRC_FAILED;
        TVXCameraHardware lsHardware = MakeHardware(16, 16);
        lsHardware.SerialNumber = static_cast<uint16_t>(lcSerial->second);
        auto lpCamera = std::make_unique<tcLoopCamera>();
        lpCamera->SetResponder(HardwareResponder(lsHardware));
        const int lnHandle = OpenCamera(std::move(lpCamera));
        mcHandles.push_back(lnHandle);
        return lnHandle;
    }

    std::map<std::string, int> mcSerials;
    std::vector<std::string> mcCalls;
    std::vector<int> mcHandles;
    int mnBaud = 0;
};

bool IsOpen(int anHandle)
{
    return VXisCameraReady(anHandle) != VXRC_BAD_HANDLE;
}
} // namespace

TEST(UsbId, ReadsHexadecimalIdsAsSysfsWritesThem)
{
    const std::pair<const char*, int> lcCases[] = {
        {"0403", 0x0403},    {"0x6001", 0x6001}, {"1D6B", 0x1D6B},   {"0", 0},         {"", kNoUsbId},
        {"12345", kNoUsbId}, {"04g3", kNoUsbId}, {"-403", kNoUsbId}, {"0x", kNoUsbId},
    };
    for (const auto& lrCase : lcCases)
        EXPECT_EQ(ParseUsbId(lrCase.first), lrCase.second) << '"' << lrCase.first << '"';
}

TEST(UsbSerialSettings, ComeFromTheConfigurationWithTheirDefaults)
{
    tcScratchFolder lcFolder;
    tcConfigFile lcEmpty(lcFolder.WriteFile("empty", ""));
    const tsUsbSerialSettings lsDefaults = UsbSerialSettings(lcEmpty);
    EXPECT_EQ(lsDefaults.SysfsRoot, "/sys/bus/usb/devices");
    EXPECT_EQ(lsDefaults.DeviceFolder, "/dev");
    EXPECT_EQ(lsDefaults.VendorId, kNoUsbId); // the bridge's ids are the configuration's to give
    EXPECT_EQ(lsDefaults.ProductId, kNoUsbId);
    EXPECT_EQ(lsDefaults.BaudRate, 921600);

    tcConfigFile lcConfig(lcFolder.WriteFile("config",
                                             "[SERIAL]\nUSB_BAUDRATE=460800\n"
                                             "[DISCOVERY]\nUSBSERIAL_SYSFS_ROOT=/tmp/sys\n"
                                             "USBSERIAL_DEVICE_FOLDER=/tmp/dev\n"
                                             "USBSERIAL_VENDOR_ID=0403\nUSBSERIAL_PRODUCT_ID=6001\n"));
    const tsUsbSerialSettings lsSettings = UsbSerialSettings(lcConfig);
    EXPECT_EQ(lsSettings.SysfsRoot, "/tmp/sys");
    EXPECT_EQ(lsSettings.DeviceFolder, "/tmp/dev");
    EXPECT_EQ(lsSettings.VendorId, kBridgeVendor);
    EXPECT_EQ(lsSettings.ProductId, kBridgeProduct);
    EXPECT_EQ(lsSettings.BaudRate, kTestBaud);
}

TEST_F(UsbSerialTree, ListsTheTtysOfTheBridgesOnly)
{
    const std::vector<std::string> lcExpected = {Device("ttyUSB0"), Device("ttyACM0"), Device("ttyACM1")};
    EXPECT_EQ(FindUsbSerialDevices(mSettings), lcExpected);

    // Without the bridge's ids nothing is a bridge; a missing root has no devices.
    tsUsbSerialSettings lsNoIds = mSettings;
    lsNoIds.VendorId = kNoUsbId;
    EXPECT_TRUE(FindUsbSerialDevices(lsNoIds).empty());
    tsUsbSerialSettings lsNoRoot = mSettings;
    lsNoRoot.SysfsRoot = mTree.Path() + "/missing";
    EXPECT_TRUE(FindUsbSerialDevices(lsNoRoot).empty());
}

TEST_F(UsbSerialTree, KeepsTheFirstCameraWithTheNumberAndClosesTheOthers)
{
    // ttyUSB0 opens no camera, ttyACM0 holds another camera, ttyACM1 the one asked for.
    tcFakeSerialOpener lcOpener({{Device("ttyACM0"), 5}, {Device("ttyACM1"), 7}});
    const int lnHandle = FindUsbSerialCamera(7, mSettings, std::ref(lcOpener));

    EXPECT_EQ(lcOpener.mcCalls, FindUsbSerialDevices(mSettings));
    EXPECT_EQ(lcOpener.mnBaud, kTestBaud);
    ASSERT_EQ(lcOpener.mcHandles.size(), 2u);
    EXPECT_FALSE(IsOpen(lcOpener.mcHandles[0]));
    EXPECT_EQ(lnHandle, lcOpener.mcHandles[1]);
    ASSERT_TRUE(IsOpen(lnHandle));
    EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
}

TEST_F(UsbSerialTree, NoBridgeWithTheNumberGivesMinusOneAndLeavesNothingOpen)
{
    // 16-bit serial numbers: 65541 is not 5.
    for (int lnSerial : {9, 65541})
    {
        SCOPED_TRACE(lnSerial);
        tcFakeSerialOpener lcOpener({{Device("ttyUSB0"), 5}, {Device("ttyACM1"), 7}});
        EXPECT_EQ(FindUsbSerialCamera(lnSerial, mSettings, std::ref(lcOpener)), VXRC_FAILED);
        EXPECT_EQ(lcOpener.mcCalls.size(), 3u);
        for (int lnHandle : lcOpener.mcHandles)
            EXPECT_FALSE(IsOpen(lnHandle));
    }
}

TEST(UsbSerialComPort, IsTheOneWhoseDeviceIsTheBridgesTty)
{
    tcScratchFolder lcFolder;
    const std::string lcLink = lcFolder.MakeLink("dev/camera", "/dev/null");
    const std::string lcRelativeLink = lcFolder.MakeLink("dev/again", "camera");
    tcScopedConfiguration lcConfig;
    lcConfig.Load("[SERIAL]\nPORT5 = /dev/ttyUSB7\nPORT6 = /dev/null\nPORT7 = " + lcFolder.Path() +
                  "/dev/../dev/gone\n");

    const std::pair<std::string, int> lcCases[] = {
        {"/dev/ttyUSB7", 5},                // the same name, whether or not the node is there
        {lcLink, 6},                        // a link to the port's device
        {lcRelativeLink, 6},                // through two links
        {lcFolder.Path() + "/dev/gone", 7}, // the same path once written plainly
        {"/dev/ttyUSB8", 0},                // no port names it
    };
    for (const auto& lrCase : lcCases)
        EXPECT_EQ(ComPortOfDevice(lrCase.first), lrCase.second) << lrCase.first;
}
