// SimImageStream.h - the image read a simulated camera is running: what it reads, how many images
// are left, and when the next one is due.
#pragma once

#include "SimImagePackets.h"

#include <cstdint>
#include <optional>

struct tsSimImageTurn
{
    uint32_t ImageNo = 0;   // from 1 within the read
    bool LastImage = false; // ends a counted read
};

class tcSimImageStream
{
  public:
    // Starts a read, replacing any running one. anFrames 0 reads until aborted. With a period the
    // first image is due one period from now; without one it is due at once.
    void Start(const tsSimImageShape& arShape, uint16_t anFrames, uint64_t anNowMs, uint32_t anPeriodMs);
    // Stops the read; returns whether one was running.
    bool Abort();
    // The test pattern the camera was given while the read runs: its next image shows it.
    void ChangeTestPattern(const std::optional<tsSimTestPatternSetting>& arPattern);

    bool Active() const { return mbActive; }
    uint64_t NextDueMs() const { return mnNextDueMs; }
    const tsSimImageShape& Shape() const { return mShape; }
    // The turn that TakeImage will hand out next.
    tsSimImageTurn PeekImage() const;
    // Hands out the next image and schedules the one after it one period on (from now, when the
    // schedule has fallen behind); the last image of a counted read ends the read.
    tsSimImageTurn TakeImage(uint64_t anNowMs, uint32_t anPeriodMs);

  private:
    tsSimImageShape mShape;
    bool mbActive = false;
    uint16_t mnFrames = 0; // 0: continuous
    uint32_t mnImagesSent = 0;
    uint32_t mnCameraImages = 0; // every read's images since power-up: numbers the read noise
    uint64_t mnNextDueMs = 0;
};
