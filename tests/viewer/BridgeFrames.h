// BridgeFrames.h - what the bridge tests hand to its callbacks in place of the camera library:
// area and binned records over buffers of their own, and a receive thread that calls the bridge's
// C functions the way the library's thread does.
#pragma once

#include "CallbackHandler.h"
#include "vxtypes.h"

#include <QThread>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The handle the tests attach to. No camera is open under it, so the library refuses the
// registrations and the hardware read, and the bridge names it "CamHdl 0000000A".
constexpr int kFakeHandle = 10;
constexpr int kOtherHandle = 11;
// Longer than two re-arm ticks: whatever the drain still had to do is done by then.
constexpr int kSettleMs = 3 * tcCallbackHandler::kRearmMs;
constexpr int kFakeImageType = VX_IMAGE_TYPE_AREA;     // 16-bit pixels
constexpr int kBinnedImageType = VX_IMAGE_TYPE_BINNED; // 32-bit pixels

// A whole frame of rows x cols as the library delivers it: a frame-sized buffer and its record.
// Pixel (r, c) of image n holds n * 1000 + r * cols + c.
class tcFakeFrame
{
public:
    tcFakeFrame(int anImageNo, int anRows = 4, int anCols = 6, int anType = kFakeImageType)
        : mPixels16(size_t(anRows) * anCols), mPixels32(size_t(anRows) * anCols)
    {
        for (size_t i = 0; i < mPixels16.size(); ++i)
        {
            mPixels16[i] = static_cast<uint16_t>(anImageNo * 1000 + int(i));
            mPixels32[i] = 100000 + anImageNo * 1000 + int(i); // beyond 16 bits
        }
        mRecord.ImageType = anType;
        mRecord.Rows = anRows;
        mRecord.Cols = anCols;
        mRecord.ActiveRows = anRows;
        mRecord.ActiveCols = anCols;
        mRecord.FrameSeqNo = 1;
        mRecord.ImageNo = anImageNo;
        mRecord.Data = anType == kBinnedImageType ? static_cast<void*>(mPixels32.data()) : mPixels16.data();
    }

    tsImageData* Record() { return &mRecord; }
    int Expected(int anIndex) const
    {
        return mRecord.ImageType == kBinnedImageType ? mPixels32[size_t(anIndex)]
                                                     : mPixels16[size_t(anIndex)];
    }
    int PixelCount() const { return int(mPixels16.size()); }
    // What the library does once the callback returned: the buffer takes the next read.
    void Overwrite()
    {
        std::fill(mPixels16.begin(), mPixels16.end(), 0xDEAD);
        std::fill(mPixels32.begin(), mPixels32.end(), -1);
    }

private:
    std::vector<uint16_t> mPixels16;
    std::vector<int32_t> mPixels32;
    tsImageData mRecord{};
};

// Runs afBody on a thread of its own, as the library's receive thread, and waits for it. The GUI
// thread processes no events meanwhile, so whatever the body hands over waits in the queue.
inline void OnReceiveThread(const std::function<void()>& afBody)
{
    std::thread lcThread(afBody);
    lcThread.join();
}

// Calls the image callback with each of the images numbered in acImageNos for anHandle.
inline void PushImages(const std::vector<int>& acImageNos, int anHandle = kFakeHandle)
{
    OnReceiveThread(
        [&]
        {
            for (int lnImageNo : acImageNos)
            {
                tcFakeFrame lcFrame(lnImageNo);
                tcCallbackHandler::ImageDataCallback(anHandle, lcFrame.Record());
                lcFrame.Overwrite();
            }
        });
}

// The images a receiver got, with the thread each arrived on.
class tcImageCatcher : public QObject
{
public:
    explicit tcImageCatcher(tcCallbackHandler* apBridge)
    {
        connect(apBridge, &tcCallbackHandler::ImageCallbackReceived, this,
                [this](const tcIntCamImage& acImage)
                {
                    if (QThread::currentThread() != qApp->thread()) OffGuiThread = true;
                    Images.append(acImage);
                    if (OnImage) OnImage(acImage);
                });
    }

    QList<int> ImageNos() const
    {
        QList<int> lcNos;
        for (const tcIntCamImage& lrImage : Images)
            lcNos.append(lrImage.ImageNo);
        return lcNos;
    }

    QList<tcIntCamImage> Images;
    bool OffGuiThread = false;
    std::function<void(const tcIntCamImage&)> OnImage; // runs inside the delivery
};
