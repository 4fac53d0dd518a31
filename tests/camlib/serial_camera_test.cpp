// Serial cameras on a pseudo-terminal served by the simulator: the line each opener sets up (rates
// from the defaults and from a configuration file), commands and image streams over it, a frame the
// transmit ring has no room for, input held back while the receive ring is full, COM port numbers
// mapped to device paths, ports that cannot be opened, exclusive use, and teardown.
#include "CaptureConsumer.h"
#include "ConcurrentSenders.h"
#include "ProcessStats.h"
#include "RequestIds.h"
#include "ScopedConfiguration.h"
#include "SimPixelPattern.h"
#include "SimPtyServer.h"
#include "camera/RequestFrame.h"
#include "configuration/ConfigKeys.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"
#include "transports/SerialCamera.h"
#include "transports/SerialLine.h"
#include "transports/SerialPort.h"
#include "vxcamlib3.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono;
constexpr int kComPort = 12;          // above 9, as the maker's bridges often are
constexpr uint16_t kSmallSensorRows = 16;
constexpr uint16_t kSmallSensorCols = 32;

tsSimCameraConfig SmallSensor(uint16_t anRows = kSmallSensorRows, uint16_t anCols = kSmallSensorCols)
{
    tsSimCameraConfig lcConfig;
    lcConfig.Model = "SER-1";
    lcConfig.SerialNumber = 4711;
    lcConfig.Rows = anRows;
    lcConfig.Cols = anCols;
    return lcConfig;
}

// What the image callback saw; C callbacks carry no user pointer, so one capture at a time.
struct tsImageCapture
{
    std::mutex Lock;
    std::condition_variable Released;
    bool Hold = false; // the callback waits while set, as a slow consumer would
    std::vector<tsImageData> Images;
    std::vector<size_t> WrongPixels; // per image
};
tsImageCapture* gpImageCapture = nullptr;

void HoldAndCheckImage(int, tsImageData* apImage)
{
    std::unique_lock<std::mutex> lcLock(gpImageCapture->Lock);
    gpImageCapture->Released.wait(lcLock, [] { return !gpImageCapture->Hold; });
    const uint16_t* lpPixels = static_cast<const uint16_t*>(apImage->Data);
    size_t lnWrong = 0;
    for (int lnRow = 0; lnRow < apImage->Rows; ++lnRow)
        for (int lnCol = 0; lnCol < apImage->Cols; ++lnCol)
            if (lpPixels[lnRow * apImage->Cols + lnCol] != SimPixel16(apImage->FrameSeqNo, lnRow, lnCol))
                ++lnWrong;
    gpImageCapture->Images.push_back(*apImage);
    gpImageCapture->WrongPixels.push_back(lnWrong);
}

class SerialCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpImageCapture = &mImages;
        mpLog = &tcSerialPort().Log(); // the registry keeps the port's log
        mpPreviousConsumer = mpLog->SetConsumer(mSerialCapture);
    }

    void TearDown() override
    {
        if (mHandle >= 0)
        {
            EXPECT_EQ(VXCloseCamera(mHandle), VXRC_OK);
        }
        mpCamera.reset();
        mpServer.reset();
        mpLog->SetConsumer(mpPreviousConsumer);
        gpImageCapture = nullptr;
    }

    // Starts the simulator and maps the COM port to its line; anExtra adds lines to section SERIAL.
    void Serve(const tsSimCameraConfig& arConfig = SmallSensor(), const std::string& acExtra = "")
    {
        mpServer = std::make_unique<tcSimPtyServer>(arConfig);
        mpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
        mConfig.Load("[SERIAL]\nPORT" + std::to_string(kComPort) + " = " + mpServer->SlavePath() + "\n" +
                     acExtra);
    }

    // A camera object on the port, its log captured.
    tcVXCamera_Serial& MakeCamera(int anBaud = kDefaultUsbBaud)
    {
        mpCamera = std::make_unique<tcVXCamera_Serial>(kComPort, anBaud);
        mpCamera->Log().SetConsumer(mCameraCapture);
        return *mpCamera;
    }

    tsSerialLineSettings Line() const
    {
        tsSerialLineSettings lsLine;
        EXPECT_TRUE(GetSerialLine(mpServer->SlaveFd(), lsLine));
        return lsLine;
    }

    bool LineExclusive() const
    {
        int lnExclusive = -1;
        EXPECT_EQ(ioctl(mpServer->SlaveFd(), TIOCGEXCL, &lnExclusive), 0);
        return lnExclusive == 1;
    }

    size_t ImageCount()
    {
        std::lock_guard<std::mutex> lcGuard(mImages.Lock);
        return mImages.Images.size();
    }

    tcScopedConfiguration mConfig;
    std::unique_ptr<tcSimPtyServer> mpServer;
    std::unique_ptr<tcVXCamera_Serial> mpCamera;
    int mHandle = -1;
    tsImageCapture mImages;
    tcLog* mpLog = nullptr;
    tcLogConsumerPtr mpPreviousConsumer;
    std::shared_ptr<tcCaptureConsumer> mSerialCapture = std::make_shared<tcCaptureConsumer>();
    std::shared_ptr<tcCaptureConsumer> mCameraCapture = std::make_shared<tcCaptureConsumer>();
};

// Which opener, what the configuration adds, and the rate the line must run at.
struct tsRateCase
{
    const char* Name;
    int (*Open)(int);
    std::string Extra;
    int Baud;
};

void PrintTo(const tsRateCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class SerialRates : public SerialCamera, public ::testing::WithParamInterface<tsRateCase>
{
};

const tsRateCase kRateCases[] = {
    {"UsbSerialDefault", &VXOpenUSBSerialCamera, "", 921600},
    {"Rs232Default", &VXOpenSerialCamera, "", 115200},
    {"Rs232FromFile", &VXOpenSerialCamera, "RS232_BAUDRATE = 57600\n", 57600},
    // No Bxxx constant exists for this rate.
    {"UsbSerialRateWithoutConstant", &VXOpenUSBSerialCamera, "USB_BAUDRATE = 250000\n", 250000},
};
} // namespace

TEST_P(SerialRates, OpensTheLineRawAtTheRateAndAnswersCommands)
{
    Serve(SmallSensor(), GetParam().Extra);
    mHandle = GetParam().Open(kComPort);
    ASSERT_GE(mHandle, 0);

    const tsSerialLineSettings lsLine = Line();
    EXPECT_EQ(lsLine.BaudRate, GetParam().Baud);
    EXPECT_TRUE(lsLine.RtsCts);
    EXPECT_EQ(lsLine.Parity, 'N');
    EXPECT_EQ(lsLine.DataBits, 8);
    EXPECT_EQ(lsLine.StopBits, 1);

    TVXCameraHardware lsHardware{};
    int lnSize = sizeof lsHardware;
    ASSERT_EQ(VXGetCameraHardwareInfo(mHandle, &lsHardware, &lnSize), VXRC_OK);
    EXPECT_STREQ(lsHardware.ModelNumber, "SER-1");
    EXPECT_EQ(lsHardware.SerialNumber, 4711);
    ASSERT_EQ(VXSetExposure(mHandle, 250), VXRC_OK);
    int lnExposure = 0;
    ASSERT_EQ(VXGetExposureTime(mHandle, &lnExposure), VXRC_OK);
    EXPECT_EQ(lnExposure, 250);
    EXPECT_EQ(mpServer->Camera().State().ExposureMs, 250u);
}

INSTANTIATE_TEST_SUITE_P(SerialCamera, SerialRates, ::testing::ValuesIn(kRateCases),
                         [](const ::testing::TestParamInfo<tsRateCase>& arInfo)
                         { return std::string(arInfo.param.Name); });

TEST_F(SerialCamera, StreamsAreaImagesPixelByPixel)
{
    Serve();
    mHandle = VXOpenUSBSerialCamera(kComPort);
    ASSERT_GE(mHandle, 0);
    ASSERT_EQ(VXSetImageDataCallback(mHandle, &HoldAndCheckImage), VXRC_OK);
    constexpr size_t kImages = 3;
    ASSERT_EQ(VXReadCCDArea(mHandle, nullptr, kImages, 0), VXRC_OK);
    ASSERT_EQ(VXWaitCompletion(mHandle, 5000), VXRC_OK);
    ASSERT_TRUE(WaitUntil([&] { return ImageCount() == kImages; }));

    std::lock_guard<std::mutex> lcGuard(mImages.Lock);
    for (size_t lnImage = 0; lnImage < kImages; ++lnImage)
    {
        SCOPED_TRACE(lnImage);
        EXPECT_EQ(mImages.Images[lnImage].FrameSeqNo, static_cast<int>(lnImage) + 1);
        EXPECT_EQ(mImages.Images[lnImage].Rows, kSmallSensorRows);
        EXPECT_EQ(mImages.Images[lnImage].Cols, kSmallSensorCols);
        EXPECT_EQ(mImages.WrongPixels[lnImage], 0u);
    }
}

TEST_F(SerialCamera, FullReceiveRingHoldsInputBackAndLosesNothing)
{
    // Four images of 512 KiB each: more than the receive ring and the line's buffers hold together.
    constexpr uint16_t kBigRows = 256;
    constexpr uint16_t kBigCols = 1024;
    constexpr size_t kImages = 4;
    Serve(SmallSensor(kBigRows, kBigCols));
    tcVXCamera_Serial& lrCamera = MakeCamera();
    ASSERT_EQ(lrCamera.Initialize(), VXRC_OK);
    lrCamera.SetImageDataCallback(&HoldAndCheckImage);
    {
        std::lock_guard<std::mutex> lcGuard(mImages.Lock);
        mImages.Hold = true; // the receive thread stops in the first image's callback
    }
    ASSERT_EQ(lrCamera.ReadCCDArea(nullptr, kImages, 0), VXRC_OK);
    const bool lbHeld = WaitUntil(
        [&]
        {
            return mSerialCapture->Contains(
                "tcSerialPort::ReceiveChar receive ring full, input held back (port 12)");
        });
    {
        std::lock_guard<std::mutex> lcGuard(mImages.Lock);
        mImages.Hold = false;
    }
    mImages.Released.notify_all();
    ASSERT_TRUE(lbHeld);

    ASSERT_TRUE(WaitUntil([&] { return ImageCount() == kImages; }));
    std::lock_guard<std::mutex> lcGuard(mImages.Lock);
    for (size_t lnImage = 0; lnImage < kImages; ++lnImage)
    {
        SCOPED_TRACE(lnImage);
        EXPECT_EQ(mImages.Images[lnImage].FrameSeqNo, static_cast<int>(lnImage) + 1);
        EXPECT_EQ(mImages.WrongPixels[lnImage], 0u);
    }
    EXPECT_EQ(lrCamera.DroppedFrames(), 0);
}

TEST_F(SerialCamera, FrameWithoutRoomInTheTransmitRingIsRefusedWhole)
{
    Serve();
    tcVXCamera_Serial& lrCamera = MakeCamera();
    ASSERT_EQ(lrCamera.Initialize(), VXRC_OK);
    const size_t lnBefore = mpServer->Camera().ReceivedFrames().size();
    mpServer->SetReading(false);

    // Whole frames until the line's buffers and the ring are full.
    constexpr int kMaxFrames = 10000;
    std::vector<uint32_t> lcQueued;
    int lnResult = VXRC_OK;
    while (lnResult == VXRC_OK && lcQueued.size() < kMaxFrames)
    {
        const uint32_t lnId = kMsgTest + static_cast<uint32_t>(lcQueued.size() % 16);
        lnResult = lrCamera.SendMessage(PatternFrame(lnId, kCamMaxPayloadBytes).Data());
        if (lnResult == VXRC_OK) lcQueued.push_back(lnId);
    }
    ASSERT_EQ(lnResult, VXRC_FAILED);
    // The refusal says how much room there was: less than the frame (the line drains on meanwhile).
    const std::string lcRefusal = "tcVXCamera_Serial::SendMessage frame of 16416 bytes not sent: ";
    const std::vector<std::string> lcLines = mCameraCapture->Texts();
    const auto lcLine =
        std::find_if(lcLines.begin(), lcLines.end(),
                     [&](const std::string& acLine) { return acLine.rfind(lcRefusal, 0) == 0; });
    ASSERT_NE(lcLine, lcLines.end());
    EXPECT_LT(std::stoul(lcLine->substr(lcRefusal.size())), 16416u) << *lcLine;
    EXPECT_NE(lcLine->find(" bytes free on port 12"), std::string::npos) << *lcLine;

    // The camera gets exactly the frames that were queued, each whole, and nothing of the refused one.
    mpServer->SetReading(true);
    ASSERT_TRUE(
        WaitUntil([&] { return mpServer->Camera().ReceivedFrames().size() >= lnBefore + lcQueued.size(); }));
    const std::vector<tsSimReceivedFrame> lcFrames = mpServer->Camera().ReceivedFrames();
    ASSERT_EQ(lcFrames.size(), lnBefore + lcQueued.size());
    for (size_t lnIndex = 0; lnIndex < lcQueued.size(); ++lnIndex)
    {
        const tsSimReceivedFrame& lrFrame = lcFrames[lnBefore + lnIndex];
        ASSERT_EQ(lrFrame.MsgId, lcQueued[lnIndex]) << "frame " << lnIndex;
        ASSERT_EQ(lrFrame.Payload,
                  std::vector<uint8_t>(kCamMaxPayloadBytes, static_cast<uint8_t>(lrFrame.MsgId)))
            << "frame " << lnIndex;
    }
    // The line carries whole frames again.
    int lnExposure = 0;
    EXPECT_EQ(lrCamera.GetExposure(&lnExposure), VXRC_OK);
}

TEST_F(SerialCamera, LineIsExclusiveWhileOpenAndClosingStopsEveryThread)
{
    Serve();
    const int lnThreadsBefore = ThreadCount();
    mHandle = VXOpenSerialCamera(kComPort);
    ASSERT_GE(mHandle, 0);
    EXPECT_TRUE(LineExclusive());
    // The monitor, the communication and the receive thread.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == lnThreadsBefore + 3; }));

    EXPECT_EQ(VXCloseCamera(mHandle), VXRC_OK);
    mHandle = -1;
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == lnThreadsBefore; }));
    EXPECT_FALSE(LineExclusive()) << "the next program can open the line";

    // And this one can, too.
    mHandle = VXOpenSerialCamera(kComPort);
    EXPECT_GE(mHandle, 0);
}

TEST_F(SerialCamera, LineThatHangsUpIsReportedOnceAndLeavesTheProcessIdle)
{
    Serve();
    tcVXCamera_Serial& lrCamera = MakeCamera();
    ASSERT_EQ(lrCamera.Initialize(), VXRC_OK);
    const int lnThreadsAfterOpen = ThreadCount();
    mpServer.reset(); // the other end goes away, as an unplugged bridge does
    const std::string lcHangup = "tcSerialPort::CommThread port 12 hung up or failed";
    ASSERT_TRUE(WaitUntil([&] { return mSerialCapture->Contains(lcHangup); }));

    const double lnCpuStart = ProcessCpuSeconds();
    const auto lnWallStart = steady_clock::now();
    std::this_thread::sleep_for(milliseconds(500));
    const double lnCpu = ProcessCpuSeconds() - lnCpuStart;
    const double lnWall = duration<double>(steady_clock::now() - lnWallStart).count();
    // A behaviour check, not a speed target: waiting on a hung-up line in a loop would keep a core busy.
    EXPECT_LT(lnCpu, 0.25 * lnWall) << "CPU " << lnCpu << " s over " << lnWall << " s";

    // A frame sent now fails on the line, and says so.
    EXPECT_EQ(lrCamera.SendMessage(PatternFrame(kMsgTest, 100).Data()), VXRC_OK);
    EXPECT_TRUE(WaitUntil(
        [&] { return mSerialCapture->Contains("tcSerialPort::WriteChar Bytes Sent mismatch 0,112"); }));
    const std::vector<std::string> lcLines = mSerialCapture->Texts();
    EXPECT_EQ(std::count(lcLines.begin(), lcLines.end(), lcHangup), 1);

    mpCamera.reset();
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == lnThreadsAfterOpen - 4; })); // and the simulator's
}

// A COM port number and the device it opens, with and without a configured path.
struct tsPathCase
{
    const char* Name;
    std::string Config;
    int ComPort;
    std::string Path;
};

void PrintTo(const tsPathCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class SerialPaths : public ::testing::TestWithParam<tsPathCase>
{
};

const tsPathCase kPathCases[] = {
    {"FirstPortIsTtyS0", "", 1, "/dev/ttyS0"},
    {"PortTwelveIsTtyS11", "", 12, "/dev/ttyS11"},
    {"ConfiguredPath", "[SERIAL]\nPORT12 = /dev/ttyUSB3\n", 12, "/dev/ttyUSB3"},
    {"OtherPortKeepsItsDefault", "[SERIAL]\nPORT12 = /dev/ttyUSB3\n", 2, "/dev/ttyS1"},
    {"KeyOfAnotherSectionIgnored", "[HSUSB]\nPORT12 = /dev/ttyUSB3\n", 12, "/dev/ttyS11"},
    {"PortZeroHasNoDevice", "[SERIAL]\nPORT0 = /dev/ttyUSB3\n", 0, ""},
    {"NegativePortHasNoDevice", "", -3, ""},
};

TEST_P(SerialPaths, ComPortNumberMapsToDevicePath)
{
    tcScopedConfiguration lcConfig;
    lcConfig.Load(GetParam().Config);
    EXPECT_EQ(tcSerialPort::DevicePath(GetParam().ComPort), GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(SerialCamera, SerialPaths, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<tsPathCase>& arInfo)
                         { return std::string(arInfo.param.Name); });

TEST_F(SerialCamera, PortThatCannotBeOpenedFailsTheOpenAndLeavesNoThread)
{
    const std::string lcRegularFile = mConfig.PathFor("not-a-tty");
    std::ofstream(lcRegularFile) << "x";
    const struct
    {
        const char* Name;
        std::string Path;
    } kCases[] = {{"missing device", mConfig.PathFor("no-such-device")}, {"not a terminal", lcRegularFile}};

    const int lnThreadsBefore = ThreadCount();
    for (const auto& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        mConfig.Load("[SERIAL]\nPORT" + std::to_string(kComPort) + " = " + lrCase.Path + "\n");
        EXPECT_EQ(VXOpenSerialCamera(kComPort), VXRC_FAILED);

        mCameraCapture->Clear();
        EXPECT_EQ(MakeCamera().Initialize(), VXRC_FAILED);
        EXPECT_TRUE(mCameraCapture->Contains("tcVXCamera_Serial::Initialize could not open serial port"));
        EXPECT_EQ(mpCamera->SendMessage(PatternFrame(kMsgTest, 1).Data()), VXRC_FAILED);
        mpCamera.reset();
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == lnThreadsBefore; }));
    }
}
