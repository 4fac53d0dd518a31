// CallbackHandlerImages.cpp - the callback bridge's image road: the one pixel copy on the library's
// thread, the bounded queue, and its drain on the GUI thread that delivers one image per run and
// discards a backlog whole.
#include "CallbackHandler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

void tcCallbackHandler::ClearQueue()
{
    std::deque<tcIntCamImage> lcDropped; // freed after the lock is released
    std::lock_guard<std::mutex> lcGuard(mQueueLock);
    lcDropped.swap(mcQueue);
    mnPushed = 0;
    mnPopped = 0;
}

void tcCallbackHandler::HandleImageData(int anHandle, const tsImageData* apImage)
{
    if (apImage == nullptr || anHandle != mnHandle.load()) return;
    const int lnMode = mnMode.load();
    if (lnMode != PLAYBACK_NORMAL && lnMode != PLAYBACK_RECORD)
    {
        qDebug("Image received from camera during playback!");
        return;
    }

    // The one pixel copy of the image's road: the library reuses its buffer for the next read.
    tcIntCamImage lcImage;
    lcImage.SetHeader(*apImage);
    // The binned readout is the only one whose pixels are 32 bits wide.
    if (apImage->ImageType == VX_IMAGE_TYPE_BINNED)
        lcImage.CopyPixels32(*apImage);
    else
        lcImage.CopyPixels16(*apImage);

    if (lnMode == PLAYBACK_RECORD) WriteFrame(lcImage, *apImage);

    bool lbSignal = false;
    {
        std::lock_guard<std::mutex> lcGuard(mQueueLock);
        mcQueue.push_back(std::move(lcImage));
        ++mnPushed;
        lbSignal = !mbBusy.load();
    }
    // Emitted after the lock is released, so an image handled on the GUI thread itself, where the
    // connection is direct, does not take the queue lock twice.
    if (lbSignal) emit InternalImageCallbackReceived();
}

void tcCallbackHandler::onInternalImageCallbackReceived()
{
    if (mbBusy.load())
    {
        QTimer::singleShot(kRearmMs, this, &tcCallbackHandler::onInternalImageCallbackReceived);
        return;
    }

    std::unique_lock<std::mutex> lcLock(mQueueLock);
    if (mcQueue.empty()) return; // polling stops until the next image signal
    const int lnMode = mnMode.load();
    if (lnMode != PLAYBACK_NORMAL && lnMode != PLAYBACK_RECORD)
    {
        // Camera images queued before a replay started are not shown amid its frames.
        std::deque<tcIntCamImage> lcDropped;
        mnPopped += static_cast<int>(mcQueue.size());
        lcDropped.swap(mcQueue);
        lcLock.unlock();
        return;
    }
    mbBusy.store(true);
    const int lnPushedAtTake = mnPushed;
    tcIntCamImage lcImage = std::move(mcQueue.front());
    mcQueue.pop_front();
    ++mnPopped;
    const int lnWaiting = static_cast<int>(mcQueue.size());

    QPointer<tcCallbackHandler> lpAlive(this); // a receiver may destroy the bridge
    if (lnWaiting < kQueueLimit)
    {
        lcLock.unlock();
        emit ImageCallbackReceived(lcImage);
    }
    else
    {
        // The whole backlog goes, the image just taken with it; the count is the backlog's.
        std::deque<tcIntCamImage> lcDropped;
        lcDropped.swap(mcQueue);
        const int lnPushed = mnPushed;
        const int lnPopped = mnPopped;
        lcLock.unlock();
        lcDropped.clear();
        emit StatusUpdate(
            QStringLiteral("WARNING! Image queue backup... dropped %3 images. pushed = %1, popped = %2")
                .arg(lnPushed)
                .arg(lnPopped)
                .arg(lnWaiting));
        if (!lpAlive) return;
        emit ImagesDropped(lnWaiting);
    }
    if (!lpAlive) return;

    // Drains started by these events find the busy flag set and only re-arm.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!lpAlive) return;

    mbBusy.store(false);
    int lnGrown = 0;
    {
        std::lock_guard<std::mutex> lcGuard(mQueueLock);
        lnGrown = mnPushed - lnPushedAtTake;
    }
    if (lnGrown > 0)
        qWarning("tcCallbackHandler::onInternalImageCallbackReceived: %d images queued while I was here!",
                 lnGrown);
    QTimer::singleShot(kRearmMs, this, &tcCallbackHandler::onInternalImageCallbackReceived);
}
