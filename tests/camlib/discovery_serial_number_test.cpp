// Opening a camera by its serial number through the export, as programs call it. The searches run
// in a fixed order, high-speed USB, then the USB-serial bridges, then Ethernet, and the first
// camera found with the number is the one opened. Ethernet compares all 32 bits of the number;
// a number nobody carries, or an Ethernet camera that does not open, gives -1. The library's
// configuration points discovery at this process's own loopback addresses, and at 127.0.0.1 for
// the camera whose TCP side the peer serves; on 127.0.0.1 the probe port is one of this process's
// own, taken from the ephemeral range.
#include "ClosedPort.h"
#include "FakeUsbBackend.h"
#include "LoopCamera.h"
#include "ScopedConfiguration.h"
#include "ScratchFolder.h"
#include "SimPtyServer.h"
#include "TcpPeer.h"
#include "UdpCameraPeer.h"
#include "camera/HandleMap.h"
#include "transports/EthernetCamera.h"
#include "transports/HSUSBCamera.h"
#include "transports/SerialCamera.h"
#include "usb/UsbDeviceData.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr const char* kTcpCameraAddress = "127.0.0.1"; // where the TCP peer listens
constexpr uint16_t kPeerSerial = 4242;
constexpr int kBridgeComPort = 9;

tsSimCameraConfig Camera(uint16_t anSerial)
{
    tsSimCameraConfig lsConfig;
    lsConfig.SerialNumber = anSerial;
    lsConfig.Rows = 8;
    lsConfig.Cols = 16;
    return lsConfig;
}

enum class teTransport
{
    None,
    HighSpeedUsb,
    Serial,
    Ethernet
};

teTransport TransportOf(int anHandle)
{
    const std::shared_ptr<tcVXCamera> lpCamera = HandleMap::Find(anHandle);
    if (dynamic_cast<tcVXCamera_HSUSB*>(lpCamera.get()) != nullptr) return teTransport::HighSpeedUsb;
    if (dynamic_cast<tcVXCamera_Serial*>(lpCamera.get()) != nullptr) return teTransport::Serial;
    if (dynamic_cast<tcVXCamera_Ethernet*>(lpCamera.get()) != nullptr) return teTransport::Ethernet;
    return teTransport::None;
}

// An Ethernet camera answering discovery on 127.0.0.1 and served by the TCP peer, and a second
// one on this process's block whose TCP port is closed. No bridge ids are configured unless a test
// adds them, so only the searches a test sets up find anything.
class OpenBySerialNumber : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mPeer.Listening());
        ASSERT_TRUE(mNearCamera.Bound());
        mpFarCamera = std::make_unique<tcUdpCameraPeer>(mFarAddress, mNearCamera.Port());
        ASSERT_TRUE(mpFarCamera->Bound());
        TVXCameraHardware lsHardware = MakeHardware(16, 16);
        lsHardware.SerialNumber = kPeerSerial;
        mPeer.SetResponder(HardwareResponder(lsHardware));
        mConfig.Load(DiscoveryConfig());
    }

    std::string DiscoveryConfig() const
    {
        return "[DISCOVERY]\nADAPTERS=" + LoopbackBlockAddress(1) + "\nTARGETS=" + kTcpCameraAddress + "," +
               mFarAddress + "\nPORT=" + std::to_string(mNearCamera.Port()) + "\n";
    }

    tcScopedConfiguration mConfig;
    tcTcpPeer mPeer;
    const std::string mFarAddress = LoopbackBlockAddress(3);
    tcUdpCameraPeer mNearCamera{kTcpCameraAddress, 0};
    std::unique_ptr<tcUdpCameraPeer> mpFarCamera; // on the near camera's port
};
} // namespace

TEST_F(OpenBySerialNumber, OpensTheEthernetCameraThatCarriesTheNumber)
{
    // The reply's serial number is 32 bits wide: numbers above 65535 reach Ethernet cameras too.
    for (uint32_t lnSerial : {4242u, 70000u})
    {
        SCOPED_TRACE(lnSerial);
        const int lnConnections = mPeer.Connections();
        mNearCamera.SetAnswers({DiscoveryReplyBytes(mPeer.Port(), lnSerial, 0)});
        mpFarCamera->SetAnswers({DiscoveryReplyBytes(ClosedPort(), lnSerial + 1, 0)});

        const int lnHandle = VXOpenCameraBySerialNumber(static_cast<int>(lnSerial));
        ASSERT_GE(lnHandle, 0);
        EXPECT_EQ(TransportOf(lnHandle), teTransport::Ethernet);
        EXPECT_EQ(mPeer.Connections(), lnConnections + 1);
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
    }
}

TEST_F(OpenBySerialNumber, ANumberNobodyCarriesOrACameraThatDoesNotOpenGivesMinusOne)
{
    mNearCamera.SetAnswers({DiscoveryReplyBytes(mPeer.Port(), kPeerSerial, 0)});
    mpFarCamera->SetAnswers({DiscoveryReplyBytes(ClosedPort(), 5151, 0)});

    EXPECT_EQ(VXOpenCameraBySerialNumber(999), VXRC_FAILED);
    EXPECT_EQ(VXOpenCameraBySerialNumber(5151), VXRC_FAILED); // found, but nothing listens on its port
    EXPECT_EQ(mPeer.Connections(), 0);
}

TEST_F(OpenBySerialNumber, SearchesHighSpeedUsbThenTheBridgesThenEthernet)
{
    constexpr uint16_t kEverywhere = 100; // USB, bridge and Ethernet
    constexpr uint16_t kBridgeAndEthernet = 200;
    constexpr uint16_t kEthernetOnly = 300;

    tcFakeUsbBus lcBus;
    tsFakeUsbSetup lsUsb;
    lsUsb.Camera = Camera(kEverywhere);
    lsUsb.DeviceData = tmBytes(kUsbDeviceDataBytes, 0);
    lsUsb.DeviceData[0] = 'U';
    PutU16LE(lsUsb.DeviceData.data(), offsetof(tsUsbDeviceData, SerialNumber), kEverywhere);
    lcBus.Add(lsUsb);

    // Two bridges, each a tty of the fake sysfs tree that leads to a simulated camera on a
    // pseudo-terminal, known to the serial transport as a COM port.
    tcSimPtyServer lcFirstBridge(Camera(kEverywhere));
    tcSimPtyServer lcSecondBridge(Camera(kBridgeAndEthernet));
    tcScratchFolder lcTree;
    for (const char* lcDevice : {"1-1", "1-2"})
    {
        lcTree.WriteFile(std::string("sys/") + lcDevice + "/idVendor", "0403\n");
        lcTree.WriteFile(std::string("sys/") + lcDevice + "/idProduct", "6001\n");
    }
    lcTree.MakeFolder("sys/1-1/1-1:1.0/ttyUSB0");
    lcTree.MakeFolder("sys/1-2/1-2:1.0/ttyUSB1");
    lcTree.MakeLink("dev/ttyUSB0", lcFirstBridge.SlavePath());
    lcTree.MakeLink("dev/ttyUSB1", lcSecondBridge.SlavePath());
    mConfig.Load(DiscoveryConfig() + "USBSERIAL_SYSFS_ROOT=" + lcTree.Path() +
                 "/sys\nUSBSERIAL_DEVICE_FOLDER=" + lcTree.Path() +
                 "/dev\nUSBSERIAL_VENDOR_ID=0403\nUSBSERIAL_PRODUCT_ID=6001\n[SERIAL]\nPORT" +
                 std::to_string(kBridgeComPort) + "=" + lcTree.Path() + "/dev/ttyUSB0\nPORT" +
                 std::to_string(kBridgeComPort + 1) + "=" + lcSecondBridge.SlavePath() + "\n");

    struct tsCase
    {
        uint16_t Serial;
        teTransport Expected;
    };
    for (const tsCase& lrCase :
         {tsCase{kEverywhere, teTransport::HighSpeedUsb}, tsCase{kBridgeAndEthernet, teTransport::Serial},
          tsCase{kEthernetOnly, teTransport::Ethernet}})
    {
        SCOPED_TRACE(lrCase.Serial);
        // The Ethernet camera answers with every number asked for, if the search gets that far.
        mNearCamera.SetAnswers({DiscoveryReplyBytes(mPeer.Port(), lrCase.Serial, 0)});
        const int lnHandle = VXOpenCameraBySerialNumber(lrCase.Serial);
        ASSERT_GE(lnHandle, 0);
        EXPECT_EQ(TransportOf(lnHandle), lrCase.Expected);
        TVXCameraHardware lsHardware{};
        int lnSize = sizeof lsHardware;
        ASSERT_EQ(VXGetCameraHardwareInfo(lnHandle, &lsHardware, &lnSize), VXRC_OK);
        EXPECT_EQ(lsHardware.SerialNumber,
                  lrCase.Expected == teTransport::Ethernet ? kPeerSerial : lrCase.Serial);
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
    }
    EXPECT_EQ(mPeer.Connections(), 1);
}
