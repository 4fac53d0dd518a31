// SimHarness.h - a simulated camera on a small sensor, without heartbeats, fed whole request
// frames and read back as cut frames.
#pragma once

#include "SimCamera.h"
#include "SimWire.h"

#include <vector>

constexpr uint16_t kTestRows = 8;
constexpr uint16_t kTestCols = 16;

tsSimCameraConfig SmallSensor(uint16_t anRows = kTestRows, uint16_t anCols = kTestCols);

class tcSimHarness
{
  public:
    explicit tcSimHarness(const tsSimCameraConfig& arConfig = SmallSensor());

    tcSimCamera& Camera() { return mCamera; }
    void Send(uint32_t anMsgId, const tmBytes& arPayload = {});
    // The frames the camera sent since the last call.
    std::vector<tsCutFrame> Take();
    // The one frame the camera sent since the last call; fails the test otherwise.
    tsCutFrame TakeOne();
    uint64_t BytesSkipped() const { return mCutter.BytesSkipped(); }

  private:
    tcSimCamera mCamera;
    tcFrameCutter mCutter;
};

// The 16-bit pixels of an area read of anImages images of the sensor's first anRows x anCols,
// row by row, image after image.
std::vector<uint16_t> ReadAreaPixels(tcSimHarness& arSim, uint16_t anRows = kTestRows, uint16_t anCols = kTestCols,
                                     uint16_t anImages = 1);
