// SimImageStream.cpp - scheduling of the images of a read.
#include "SimImageStream.h"

#include <algorithm>

void tcSimImageStream::Start(const tsSimImageShape& arShape, uint16_t anFrames, uint64_t anNowMs,
                             uint32_t anPeriodMs)
{
    mShape = arShape;
    // The camera-wide image count is copied into the shape, so read noise numbering carries on
    // from earlier reads instead of starting over.
    mShape.CameraImagesBefore = mnCameraImages;
    mnFrames = anFrames;
    mnImagesSent = 0;
    mnNextDueMs = anNowMs + anPeriodMs;
    // A shape with no rows or no columns starts nothing, and Active stays false.
    mbActive = arShape.Rows > 0 && arShape.Cols > 0;
}

bool tcSimImageStream::Abort()
{
    const bool lbWasActive = mbActive;
    mbActive = false;
    return lbWasActive;
}

void tcSimImageStream::ChangeTestPattern(const std::optional<tsSimTestPatternSetting>& arPattern)
{
    mShape.TestPattern = arPattern;
}

tsSimImageTurn tcSimImageStream::PeekImage() const
{
    tsSimImageTurn lcTurn;
    lcTurn.ImageNo = mnImagesSent + 1;
    // Example: a read of 3 frames with 2 images sent gives ImageNo 3 and LastImage true; with 0
    // frames LastImage is never set.
    lcTurn.LastImage = mnFrames != 0 && lcTurn.ImageNo >= mnFrames;
    return lcTurn;
}

tsSimImageTurn tcSimImageStream::TakeImage(uint64_t anNowMs, uint32_t anPeriodMs)
{
    const tsSimImageTurn lcTurn = PeekImage();
    ++mnImagesSent;
    ++mnCameraImages;
    // Example: due 1000, now 1250, period 100 gives 1350 rather than 1100, so a late caller gets
    // no burst of overdue images.
    mnNextDueMs = std::max(mnNextDueMs, anNowMs) + anPeriodMs;
    if (lcTurn.LastImage) mbActive = false;
    return lcTurn;
}
