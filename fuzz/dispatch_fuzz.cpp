// dispatch_fuzz.cpp - feeds arbitrary bytes through a camera's parser into its dispatcher, with an
// area read, a binned read and an 8-bit read armed into exactly sized buffers, every request kind
// waiting with destinations of the sizes its getter gives, and all callbacks set. Any write
// outside those buffers, or read past what the callbacks are handed, is caught by the sanitizer.
//
// Input: the byte stream a camera would send, fed in one piece.
#include "camera/VXCamera.h"
#include "frame/CamParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr uint16_t kSensorRows = 6;
constexpr uint16_t kSensorCols = 10;
constexpr size_t kElements = static_cast<size_t>(kSensorRows) * kSensorCols;
constexpr int kBinSetBlockBytes = 2056;
constexpr int kParameterBytes = 16;
constexpr int kLoopbackBytes = 32;
constexpr int kLargestFixedReply = 4356;

// Where a callback may look, so it can read all of it.
struct tsFuzzBuffers
{
    std::vector<uint16_t> Area = std::vector<uint16_t>(kElements);
    std::vector<uint32_t> Binned = std::vector<uint32_t>(kElements);
    unsigned short AuxMax = 0;
};
tsFuzzBuffers* gpBuffers = nullptr;
const uint8_t* gpDefaultBuffer = nullptr;
volatile uint32_t gTouched = 0;

void Touch(const void* apData, size_t anBytes)
{
    const uint8_t* lpBytes = static_cast<const uint8_t*>(apData);
    uint32_t lnSum = 0;
    for (size_t lnByte = 0; lnByte < anBytes; ++lnByte)
        lnSum += lpBytes[lnByte];
    gTouched = gTouched + lnSum;
}

void OnImage(int, tsImageData* apImage)
{
    if (apImage->Data == gpBuffers->Area.data())
        Touch(apImage->Data, gpBuffers->Area.size() * sizeof(uint16_t));
    else if (apImage->Data == gpBuffers->Binned.data())
        Touch(apImage->Data, gpBuffers->Binned.size() * sizeof(uint32_t));
    else if (apImage->Data == gpDefaultBuffer)
        Touch(apImage->Data, kElements * 4);
    else
        abort(); // an image in a buffer no read was given
}

void OnHeartBeat(int, tsHeartBeatData* apData)
{
    Touch(apData, sizeof *apData);
}

void OnError(int, int, int, const char* acText)
{
    Touch(acText, strlen(acText) + 1);
}

void OnUserMessage(int, const void* apFrame, int anPayloadLength)
{
    Touch(apFrame, 12 + static_cast<size_t>(anPayloadLength));
}

class tcFuzzCamera : public tcVXCamera
{
  public:
    tcFuzzCamera()
    {
        TVXCameraHardware lsSensor{};
        lsSensor.NumRows = kSensorRows;
        lsSensor.NumCols = kSensorCols;
        AdoptHardware(lsSensor);
        gpDefaultBuffer = mDefaultBuffer.data();
        SetImageDataCallback(&OnImage);
        SetHeartBeatCallback(&OnHeartBeat);
        SetErrorCallback(&OnError);
        SetUserDefinedCallback(&OnUserMessage);
    }

    // Every read and request armed afresh, the parser at the start of a frame search.
    void Arm(tsFuzzBuffers& arBuffers)
    {
        mpParser->SetBuffer(mpReceiveBuffer.get(), kReceiveBufferBytes);
        ReadCCDArea(arBuffers.Area.data(), 2, 0);
        ReadCCDBinned(arBuffers.Binned.data(), &arBuffers.AuxMax, 0, 0);
        ArmImageRead8(nullptr, 1);
        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
        {
            if (lnEntry == kPendAreaRead || lnEntry == kPendBinnedRead || lnEntry == kPendRead8) continue;
            mFixed[lnEntry].assign(kLargestFixedReply, 0);
            mSecond[lnEntry] = 0;
            void* lpFirst = mFixed[lnEntry].data();
            intptr_t lnThird = 0;
            switch (lnEntry)
            {
            case kPendVerticalBinSet:
            case kPendHorizontalBinSet:
                mFixed[lnEntry].assign(kBinSetBlockBytes, 0);
                lpFirst = mFixed[lnEntry].data();
                break;
            case kPendHardwareInfo:
                mFixed[lnEntry].assign(kHardwareRecordBytes, 0);
                lpFirst = mFixed[lnEntry].data();
                mSecond[lnEntry] = kHardwareRecordBytes;
                break;
            case kPendBinMask:
                mFixed[lnEntry].assign(kSensorCols / 2, 0);
                lpFirst = mFixed[lnEntry].data();
                lnThird = kSensorCols / 2;
                break;
            case kPendParameter:
                mFixed[lnEntry].assign(kParameterBytes, 0);
                lpFirst = mFixed[lnEntry].data();
                mSecond[lnEntry] = kParameterBytes;
                break;
            case kPendLoopback:
                mLoopbackEcho.assign(kLoopbackBytes, 0);
                mLoopback = tsLoopbackTest{};
                mLoopback.dataLength = kLoopbackBytes;
                mLoopback.replyBuffer = mLoopbackEcho.data();
                lpFirst = &mLoopback;
                break;
            default:
                break;
            }
            ArmRequest(lnEntry, 1, lpFirst, &mSecond[lnEntry], lnThird);
        }
    }

    // Ends every request, as a time-out would, so the next input starts from idle entries.
    void Disarm()
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        for (tsPendingEntry& lrEntry : mEntries)
        {
            lrEntry.ClearDestinations();
            lrEntry.Received = lrEntry.Needed.load();
        }
    }

  protected:
    int WriteFrame(const uint8_t*, int) override { return 0; }

  private:
    std::vector<uint8_t> mFixed[kPendingEntryCount];
    int mSecond[kPendingEntryCount] = {};
    tsLoopbackTest mLoopback{};
    std::vector<uint8_t> mLoopbackEcho;
};

// One camera for the whole run: its monitor thread would otherwise start and stop per input.
tcFuzzCamera& Camera()
{
    static tcFuzzCamera* gpCamera = new tcFuzzCamera();
    return *gpCamera;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Each dropped frame is logged; written to standard error, those lines, not the dispatcher,
    // were most of a run's time. The logger still formats them into its error ring.
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    tcFuzzCamera& lrCamera = Camera();
    tsFuzzBuffers lcBuffers;
    gpBuffers = &lcBuffers;
    lrCamera.Arm(lcBuffers);
    const int lnDroppedBefore = lrCamera.DroppedFrames();
    lrCamera.ReceiveBytes(apData, static_cast<int>(anSize));
    if (lrCamera.DroppedFrames() < lnDroppedBefore) abort();
    int lnFrame = 0;
    lrCamera.GetReadProgress(&lnFrame);
    lrCamera.PendingRequests();
    lrCamera.Disarm();
    gpBuffers = nullptr;
    return 0;
}
