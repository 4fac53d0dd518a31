// The high-speed USB camera against simulated devices: opening the requested device only, the
// endpoints it talks on, sending through failing transfers, receiving with time-outs, a device
// that fails or vanishes under the receive thread, the drain of stale input, and teardown.
#include "CaptureConsumer.h"
#include "FakeUsbBackend.h"
#include "FrameBytes.h"
#include "ProcessStats.h"
#include "RequestIds.h"
#include "ScratchFolder.h"
#include "SimPixelPattern.h"
#include "camera/RequestFrame.h"
#include "configuration/ConfigKeys.h"
#include "configuration/Configuration.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"
#include "transports/HSUSBCamera.h"
#include "vxcamlib3.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono;
// Closing waits for at most one receive time-out; a receive thread that misses the stop runs on, or
// joins only after many. Generous for a loaded machine.
constexpr auto kPromptCloseLimit = seconds(5);
// Log prefix of a failed open, matched as the start of a line rather than as a whole line.
constexpr char kCouldNotOpen[] = "tcVXCamera_HSUSB::Initialize could not open port";

// Sizes default to 16 rows by 32 columns; every other setting, the endpoints included, keeps the
// tsFakeUsbSetup default.
tsFakeUsbSetup CameraSetup(const char* acModel, uint16_t anRows = 16, uint16_t anCols = 32)
{
    tsFakeUsbSetup lsSetup;
    lsSetup.Camera.Model = acModel;
    lsSetup.Camera.Rows = anRows;
    lsSetup.Camera.Cols = anCols;
    return lsSetup;
}

// Images seen by the callback, which has no user pointer: one capture at a time.
struct tsImages
{
    std::mutex Lock;
    std::vector<std::vector<uint16_t>> Pixels;
    int Rows = 0;
    int Cols = 0;
};
// Global because the image callback takes no user pointer; it is set before a capture starts and
// cleared only after the camera is destroyed, so one capture may run at a time.
tsImages* gpCopiedImages = nullptr;

void CopyImage(int, tsImageData* apImage)
{
    std::lock_guard<std::mutex> lcGuard(gpCopiedImages->Lock);
    const uint16_t* lpPixels = static_cast<const uint16_t*>(apImage->Data);
    // Copies Rows times Cols 16-bit pixels sized by the test's numbers, not by the image, e.g. 64
    // x 512 = 32768 pixels per image in the streaming test.
    gpCopiedImages->Pixels.emplace_back(lpPixels, lpPixels + static_cast<size_t>(gpCopiedImages->Rows) * gpCopiedImages->Cols);
}

class UsbCamera : public ::testing::Test
{
protected:
    void SetUp() override { mThreadsBefore = ThreadCount(); }

    std::unique_ptr<tcVXCamera_HSUSB> MakeCamera(int anIndex)
    {
        // Log level 1 with the test's capture consumer, so the camera's log lines can be counted
        // by prefix.
        auto lpCamera = std::make_unique<tcVXCamera_HSUSB>(anIndex);
        lpCamera->Log().SetLevel(1);
        lpCamera->Log().SetConsumer(mCapture);
        return lpCamera;
    }

    // Counts captured lines whose start equals acText; a message logged twice counts 2, and an
    // empty acText matches every line.
    size_t LinesStartingWith(const std::string& acText) const
    {
        const std::vector<std::string> lcTexts = mCapture->Texts();
        return static_cast<size_t>(std::count_if(lcTexts.begin(), lcTexts.end(),
                                                 [&](const std::string& acLine)
                                                 { return acLine.compare(0, acText.size(), acText) == 0; }));
    }

    // Sends a frame and answers the result with the bytes the device took meanwhile.
    int SendTest(tcVXCamera& arCamera, tcFakeUsbDevice& arDevice, int anPayloadBytes, tmBytes& arFrame,
                 tmBytes& arMoved)
    {
        // Payload byte i holds i + 1, so a lost, repeated or reordered byte shows in the
        // comparison.
        tcRequestFrame lcFrame(kMsgTest, anPayloadBytes);
        for (int lnByte = 0; lnByte < anPayloadBytes; ++lnByte)
            lcFrame.PutU8(static_cast<size_t>(lnByte), static_cast<uint8_t>(lnByte + 1));
        // Bytes recorded past this length are taken as the ones moved by this send.
        const size_t lnBefore = arDevice.BulkOutBytes().size();
        const int lnResult = arCamera.SendMessage(lcFrame.Data());
        // The header as sent: sequence number and sync are filled in by the send.
        arFrame.assign(lcFrame.Data(), lcFrame.Data() + kCamHeaderBytes + anPayloadBytes);
        const tmBytes lcAll = arDevice.BulkOutBytes();
        arMoved.assign(lcAll.begin() + static_cast<long>(lnBefore), lcAll.end());
        return lnResult;
    }

    tcFakeUsbBus mBus;
    std::shared_ptr<tcCaptureConsumer> mCapture = std::make_shared<tcCaptureConsumer>();
    int mThreadsBefore = 0;
};
} // namespace

TEST_F(UsbCamera, InitializeOpensOnlyTheRequestedDeviceAndReadsItsCamera)
{
    tcFakeUsbDevice& lrFirst = mBus.Add(CameraSetup("FIRST"));
    tcFakeUsbDevice& lrSecond = mBus.Add(CameraSetup("SECOND"));
    tcFakeUsbDevice& lrThird = mBus.Add(CameraSetup("THIRD", 24, 40));
    // Counted after the devices are added, so threads the fake devices run are left out of the
    // comparisons below.
    const int lnSimThreads = ThreadCount();
    {
        auto lpCamera = MakeCamera(2);
        ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
        EXPECT_STREQ(lpCamera->HardwareRecord().ModelNumber, "THIRD");
        EXPECT_EQ(lpCamera->HardwareRecord().NumRows, 24);
        EXPECT_EQ(lpCamera->HardwareRecord().NumCols, 40);
        // Only the device at index 2 is opened; the other two are not.
        EXPECT_EQ(lrFirst.Opens() + lrSecond.Opens(), 0);
        EXPECT_EQ(lrThird.Opens(), 1);

        // Keep-alives every 100 ms, 100 of them, then the core's abort and hardware read.
        std::vector<uint32_t> lcIds;
        for (const tsSimReceivedFrame& lrFrame : lrThird.Sim().ReceivedFrames())
            lcIds.push_back(lrFrame.MsgId);
        EXPECT_EQ(lcIds, (std::vector<uint32_t>{kMsgEnableNoOps, kMsgAbortRead, kMsgGetHardwareInfo}));
        EXPECT_GT(lrThird.Sim().KeepAlivesLeft(), 0u);
        EXPECT_EQ(LinesStartingWith("tcVXCamera_HSUSB::Initialize Entered"), 1u);
        EXPECT_EQ(LinesStartingWith("tcVXCamera_HSUSB::MonitorThread Entered"), 1u);
        EXPECT_TRUE(SettlesAt(lnSimThreads + 2)); // the monitor and the receive thread
    }
    // Destroying the camera ends both of its threads and closes the device handle, and the monitor
    // logs its exit once.
    EXPECT_TRUE(SettlesAt(lnSimThreads));
    EXPECT_EQ(lrThird.OpenHandles(), 0);
    EXPECT_EQ(LinesStartingWith("tcVXCamera_HSUSB::MonitorThread Exit"), 1u);
}

TEST_F(UsbCamera, DeviceThatCannotBeUsedFailsOpenWithoutAReceiveThread)
{
    struct tsCase
    {
        const char* Name;
        int Devices;
        int Index;
        std::vector<tsUsbEndpoint> Endpoints;
        bool OpenFails;
    };
    // The endpoints a default setup gives, used wherever a case is not about endpoints.
    const std::vector<tsUsbEndpoint> kUsual = tsFakeUsbSetup().Endpoints;
    // Index cases fail on range alone; endpoint cases fail because the device lacks a bulk
    // endpoint in one direction or in both.
    const tsCase kCases[] = {
        {"index beyond the device count", 1, 1, kUsual, false},
        {"negative index", 1, -2, kUsual, false},
        {"index past 8 bits", 1, 256, kUsual, false},
        {"no device at all", 0, 0, kUsual, false},
        {"device that does not open", 1, 0, kUsual, true},
        {"no bulk endpoint", 1, 0, {{0x81, kFakeUsbInterrupt}, {0x02, kFakeUsbInterrupt}}, false},
        {"bulk IN only", 1, 0, {{0x81, kFakeUsbBulk}}, false},
        {"bulk OUT only", 1, 0, {{0x02, kFakeUsbBulk}}, false},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        // A fresh bus per case, so devices and counts of one case never reach the next.
        tcFakeUsbBus lcBus;
        std::vector<tcFakeUsbDevice*> lcDevices;
        for (int lnDevice = 0; lnDevice < lrCase.Devices; ++lnDevice)
        {
            tsFakeUsbSetup lsSetup;
            lsSetup.Endpoints = lrCase.Endpoints;
            lcDevices.push_back(&lcBus.Add(lsSetup));
            // Only the case of the device that does not open makes opens fail; the other cases
            // fail on index or endpoints.
            lcDevices.back()->SetOpenFails(lrCase.OpenFails);
        }
        const int lnThreads = ThreadCount();
        mCapture->Clear();
        {
            auto lpCamera = MakeCamera(lrCase.Index);
            // A failed open logs its line once and starts no receive thread, yet the monitor
            // thread still runs, and later sends fail.
            EXPECT_EQ(lpCamera->Initialize(), VXRC_FAILED);
            EXPECT_EQ(LinesStartingWith(kCouldNotOpen), 1u);
            EXPECT_EQ(LinesStartingWith("tcVXCamera_HSUSB::MonitorThread Entered"), 0u);
            EXPECT_TRUE(SettlesAt(lnThreads + 1)); // the monitor only
            EXPECT_EQ(lpCamera->SendMessage(tcRequestFrame(kMsgTest, 0).Data()), VXRC_FAILED);
        }
        EXPECT_TRUE(SettlesAt(lnThreads));
        // After the camera is gone no handle stays open and no device received any frame.
        for (tcFakeUsbDevice* lpDevice : lcDevices)
        {
            EXPECT_EQ(lpDevice->OpenHandles(), 0);
            EXPECT_TRUE(lpDevice->Sim().ReceivedFrames().empty());
        }
    }
}

TEST_F(UsbCamera, FailedFirstOpenIsTriedOnceMoreAtInitialize)
{
    tcFakeUsbDevice& lrDevice = mBus.Add(CameraSetup("RETRY"));
    // The device refuses while the camera is made and accepts before Initialize, which succeeds
    // with one counted open: the open is tried again there.
    lrDevice.SetOpenFails(true);
    auto lpCamera = MakeCamera(0);
    lrDevice.SetOpenFails(false);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    EXPECT_EQ(lrDevice.Opens(), 1);
    EXPECT_STREQ(lpCamera->HardwareRecord().ModelNumber, "RETRY");
}

TEST_F(UsbCamera, TalksOnTheFirstBulkInAndFirstBulkOutEndpoint)
{
    tsFakeUsbSetup lsSetup = CameraSetup("ENDPOINTS");
    // An interrupt IN endpoint first, then OUT before IN, and a second endpoint of each direction.
    lsSetup.Endpoints = {{0x83, kFakeUsbInterrupt}, {0x04, kFakeUsbBulk}, {0x86, kFakeUsbBulk},
                         {0x81, kFakeUsbBulk},      {0x02, kFakeUsbBulk}, {0x08, kFakeUsbInterrupt}};
    // DataIn and DataOut tell the fake device which endpoints carry its traffic: the first bulk IN
    // (0x86, since the earlier 0x83 is interrupt) and the first bulk OUT (0x04, ahead of 0x02).
    lsSetup.DataIn = 0x86;
    lsSetup.DataOut = 0x04;
    tcFakeUsbDevice& lrDevice = mBus.Add(lsSetup);

    auto lpCamera = MakeCamera(0);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    EXPECT_STREQ(lpCamera->HardwareRecord().ModelNumber, "ENDPOINTS");
    // Only those two endpoints were used, so a later endpoint of either direction is not tried.
    EXPECT_EQ(lrDevice.InEndpointsUsed(), std::vector<uint8_t>{0x86});
    EXPECT_EQ(lrDevice.OutEndpointsUsed(), std::vector<uint8_t>{0x04});
}

TEST_F(UsbCamera, SendToleratesThreeFailedTransfersAndNoMore)
{
    struct tsCase
    {
        const char* Name;
        int Failures;
        int BytesPerFailure;
        int ZeroByteSuccesses;
        int Result;
        bool Whole; // the frame reached the device whole, exactly once
    };
    // Failed transfers and transfers that move 0 bytes are each tolerated up to three; a fourth
    // makes the send fail though the frame can still arrive whole, while with five failures or a
    // device that never takes a byte nothing arrives.
    const tsCase kCases[] = {
        {"no failure", 0, 0, 0, VXRC_OK, true},
        {"three failures", 3, 0, 0, VXRC_OK, true},
        {"three failures that each moved part", 3, 9, 0, VXRC_OK, true},
        {"four failures, then the rest", 4, 0, 0, VXRC_FAILED, true},
        {"four failures that each moved part", 4, 9, 0, VXRC_FAILED, true},
        {"five failures", 5, 0, 0, VXRC_FAILED, false},
        {"three transfers that moved nothing", 0, 0, 3, VXRC_OK, true},
        {"four transfers that moved nothing", 0, 0, 4, VXRC_FAILED, true},
        {"a device that never takes anything", 0, 0, 1000000, VXRC_FAILED, false},
    };
    constexpr int kPayloadBytes = 100;
    tcFakeUsbDevice& lrDevice = mBus.Add(CameraSetup("SEND"));
    auto lpCamera = MakeCamera(0);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        // Fault settings are given per case and reset after it, so each case starts with a device
        // that takes everything.
        lrDevice.FailBulkOut(lrCase.Failures, lrCase.BytesPerFailure);
        lrDevice.ZeroByteBulkOut(lrCase.ZeroByteSuccesses);
        tmBytes lcFrame;
        tmBytes lcMoved;
        EXPECT_EQ(SendTest(*lpCamera, lrDevice, kPayloadBytes, lcFrame, lcMoved), lrCase.Result);
        if (lrCase.Whole)
            EXPECT_EQ(lcMoved, lcFrame);
        else
            EXPECT_TRUE(lcMoved.empty());
        lrDevice.FailBulkOut(0);
        lrDevice.ZeroByteBulkOut(0);
    }
    // Frames the camera took whole were cut out by its parser; the camera still answers.
    int lnSize = tcVXCamera::kHardwareRecordBytes;
    TVXCameraHardware lsHardware{};
    EXPECT_EQ(lpCamera->GetCameraHardwareInfo(&lsHardware, &lnSize), VXRC_OK);
}

TEST_F(UsbCamera, HeaderOnlyFrameGoesOutWhole)
{
    tcFakeUsbDevice& lrDevice = mBus.Add(CameraSetup("SHORT"));
    auto lpCamera = MakeCamera(0);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    tmBytes lcFrame;
    tmBytes lcMoved;
    EXPECT_EQ(SendTest(*lpCamera, lrDevice, 0, lcFrame, lcMoved), VXRC_OK);
    EXPECT_EQ(lcMoved.size(), static_cast<size_t>(kCamHeaderBytes));
    EXPECT_EQ(lcMoved, lcFrame);
    // One kMsgTest frame is counted by the device sim, so a header-only frame is framed on its
    // own; WaitUntil covers the sim recording it after the send returns.
    ASSERT_TRUE(WaitUntil([&] { return lrDevice.Sim().ReceivedCount(kMsgTest) == 1; }));
}

TEST_F(UsbCamera, ImagesStreamThroughBulkInTransfers)
{
    // 16-bit images of 64 KiB: each one spans many 4096-byte transfers.
    constexpr uint16_t kRows = 64;
    constexpr uint16_t kCols = 512;
    struct tsCase
    {
        const char* Name;
        bool DataWithTimeout;
        bool EmptyPacketAfterData;
    };
    // Every transfer completes normally, data arrives with a time-out status, or an empty packet
    // follows each data transfer; all three must give the same images.
    const tsCase kCases[] = {{"transfers that complete", false, false},
                             {"data that comes with a time-out", true, false},
                             {"an empty packet after each transfer", false, true}};
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        // A fresh bus per case, so the transfer settings apply from the first byte the camera
        // reads.
        tcFakeUsbBus lcBus;
        tcFakeUsbDevice& lrDevice = lcBus.Add(CameraSetup("STREAM", kRows, kCols));
        // From the first byte: opening reads the hardware record through such transfers too.
        lrDevice.SetDataWithTimeout(lrCase.DataWithTimeout);
        lrDevice.SetEmptyPacketAfterData(lrCase.EmptyPacketAfterData);
        tsImages lcImages;
        lcImages.Rows = kRows;
        lcImages.Cols = kCols;
        gpCopiedImages = &lcImages;
        {
            auto lpCamera = MakeCamera(0);
            ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
            EXPECT_EQ(lpCamera->HardwareRecord().NumCols, kCols);
            lpCamera->SetImageDataCallback(&CopyImage);
            // Requests 2 images; after WaitCompletion, WaitUntil waits for the callback to have
            // copied both.
            ASSERT_EQ(lpCamera->ReadCCDArea(nullptr, 2, 0), VXRC_OK);
            ASSERT_EQ(lpCamera->WaitCompletion(5000), VXRC_OK);
            ASSERT_TRUE(WaitUntil(
                [&]
                {
                    std::lock_guard<std::mutex> lcGuard(lcImages.Lock);
                    return lcImages.Pixels.size() == 2;
                }));
            // No image was dropped under any of the three transfer patterns.
            EXPECT_EQ(lpCamera->DroppedFrames(), 0);
            // An empty packet that ends a transfer is no failure: no pause, nothing logged.
            EXPECT_EQ(LinesStartingWith("tcVXCamera_HSUSB::MonitorThread bulk-in transfer"), 0u);
        }
        gpCopiedImages = nullptr;
        // Every pixel must equal the simulated pattern, whose image numbers start at 1: 2 x 64 x
        // 512 = 65536 checks, stopping at the first mismatch.
        for (uint32_t lnImage = 0; lnImage < 2; ++lnImage)
            for (uint32_t lnRow = 0; lnRow < kRows; ++lnRow)
                for (uint32_t lnCol = 0; lnCol < kCols; ++lnCol)
                    ASSERT_EQ(lcImages.Pixels[lnImage][lnRow * kCols + lnCol],
                              SimPixel16(lnImage + 1, lnRow, lnCol))
                        << "image " << lnImage << " row " << lnRow << " col " << lnCol;
    }
}

TEST_F(UsbCamera, FailingOrEmptyTransfersPauseTheReceiveThreadAndLogOnce)
{
    struct tsCase
    {
        const char* Name;
        bool Unplug;
        const char* Line;
    };
    const tsCase kCases[] = {
        {"the device is unplugged", true, "tcVXCamera_HSUSB::MonitorThread bulk-in transfer no device"},
        {"transfers succeed with 0 bytes", false,
         "tcVXCamera_HSUSB::MonitorThread bulk-in transfer brought no data"},
    };
    // Without a pause between failures the thread would make many thousands of transfers in this
    // watch after the first failure; with it, a few.
    constexpr auto kWatch = milliseconds(600);
    constexpr int kMaxTransfers = 20;
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        tcFakeUsbBus lcBus;
        tcFakeUsbDevice& lrDevice = lcBus.Add(CameraSetup("FAIL"));
        const int lnThreads = ThreadCount();
        {
            auto lpCamera = MakeCamera(0);
            ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
            // The log is cleared after Initialize so that only lines from the fault below are
            // counted; the transfer count is taken at the same point.
            mCapture->Clear();
            const int lnCallsBefore = lrDevice.BulkInCalls();
            if (lrCase.Unplug)
                lrDevice.Unplug();
            else
                lrDevice.SetZeroByteBulkIn(true);
            // Waits for the first log line, then watches 600 ms more: the line must still be there
            // once, not once per failed transfer.
            ASSERT_TRUE(WaitUntil([&] { return LinesStartingWith(lrCase.Line) > 0; }));
            std::this_thread::sleep_for(kWatch);
            EXPECT_LE(lrDevice.BulkInCalls() - lnCallsBefore, kMaxTransfers);
            EXPECT_EQ(LinesStartingWith(lrCase.Line), 1u);

            int lnSize = tcVXCamera::kHardwareRecordBytes;
            TVXCameraHardware lsHardware{};
            if (lrCase.Unplug)
            {
                EXPECT_EQ(lpCamera->SendMessage(tcRequestFrame(kMsgTest, 4).Data()), VXRC_FAILED);
            }
            else
            {
                // Transfers that bring data again are read at once, and a new run of empty ones
                // is logged again.
                lrDevice.SetZeroByteBulkIn(false);
                EXPECT_EQ(lpCamera->GetCameraHardwareInfo(&lsHardware, &lnSize), VXRC_OK);
            }
        }
        // Closing stops the receive thread also while it pauses.
        EXPECT_TRUE(SettlesAt(lnThreads));
        // The handle is closed in both cases, the unplugged device included.
        EXPECT_EQ(lrDevice.OpenHandles(), 0);
    }
}

TEST_F(UsbCamera, StaleInputDrainIsBoundedAndTheCameraStillOpens)
{
    // The device streams until the library first writes: an unbounded drain would never end.
    tcFakeUsbDevice& lrDevice = mBus.Add(CameraSetup("STALE"));
    // StaleReads of at least kDrainMaxReads shows the drain read up to its bound, and Initialize
    // still returning OK shows it stopped there.
    lrDevice.SetStaleStream(true);
    auto lpCamera = MakeCamera(0);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    EXPECT_STREQ(lpCamera->HardwareRecord().ModelNumber, "STALE");
    EXPECT_GE(lrDevice.StaleReads(), tcVXCamera_HSUSB::kDrainMaxReads);
    // Stale input thrown away by the drain counts as no dropped frame.
    EXPECT_EQ(lpCamera->DroppedFrames(), 0);
}

TEST_F(UsbCamera, ClosingEndsTheReceiveThreadPromptly)
{
    tcFakeUsbDevice& lrDevice = mBus.Add(CameraSetup("CLOSE"));
    const int lnThreads = ThreadCount();
    auto lpCamera = MakeCamera(0);
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    // Only the destruction is timed; it must end well under the 5 s limit, and the thread count
    // returns to its level before Initialize.
    const auto lnStart = steady_clock::now();
    lpCamera.reset();
    EXPECT_LT(steady_clock::now() - lnStart, kPromptCloseLimit);
    EXPECT_TRUE(SettlesAt(lnThreads));
    EXPECT_EQ(lrDevice.OpenHandles(), 0);
}

TEST_F(UsbCamera, ExportOpensByIndexOrByTheConfiguredIndex)
{
    mBus.Add(CameraSetup("ZERO"));
    mBus.Add(CameraSetup("ONE"));
    mBus.Add(CameraSetup("TWO"));

    // Index -1 names the configured device.
    tcScratchFolder lcFolder;
    ASSERT_FALSE(lcFolder.Path().empty());
    tcConfiguration* lpConfiguration = ConfigurationPointer();
    // DEVICEINDEX 2 in the [HSUSB] section is what index -1 resolves to.
    lpConfiguration->Read(lcFolder.WriteFile("usb.dat", "[HSUSB]\nDEVICEINDEX = 2\n"), true);

    struct tsCase
    {
        int Index;
        const char* Model; // null: the open fails
    };
    // Indexes 0 and 1 pick devices directly, -1 picks the configured index 2, and 3 (past the
    // three devices) and -2 fail.
    const tsCase kCases[] = {{0, "ZERO"}, {1, "ONE"}, {-1, "TWO"}, {3, nullptr}, {-2, nullptr}};
    auto lpErrors = std::make_shared<tcCaptureConsumer>();
    tcLogConsumerPtr lpPrevious = tcLog::DefaultConsumer();
    tcLog::SetDefaultConsumer(lpErrors); // the camera's log is made inside the open
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Index);
        lpErrors->Clear();
        const int lnHandle = VXOpenHSUSBCamera(lrCase.Index);
        if (lrCase.Model == nullptr)
        {
            EXPECT_EQ(lnHandle, VXRC_FAILED);
            EXPECT_TRUE(lpErrors->Contains(kCouldNotOpen));
            continue;
        }
        ASSERT_GE(lnHandle, 0);
        TVXCameraHardware lsHardware{};
        // The size is passed by pointer; here it is the full size of the record struct.
        int lnSize = static_cast<int>(sizeof lsHardware);
        EXPECT_EQ(VXGetCameraHardwareInfo(lnHandle, &lsHardware, &lnSize), VXRC_OK);
        EXPECT_STREQ(lsHardware.ModelNumber, lrCase.Model);
        // Each opened handle is closed within its own case.
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
    }
    // The previous default consumer and the configuration are put back for later tests.
    tcLog::SetDefaultConsumer(lpPrevious);
    lpConfiguration->Read(lpConfiguration->FileName(), true);
}
