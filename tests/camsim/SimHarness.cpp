// SimHarness.cpp - the small-sensor camera of the simulator tests.
#include "SimHarness.h"

#include "SimImagePackets.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

// A default simulator camera with only the sensor size changed.
tsSimCameraConfig SmallSensor(uint16_t anRows, uint16_t anCols)
{
    tsSimCameraConfig lcConfig;
    lcConfig.Rows = anRows;
    lcConfig.Cols = anCols;
    return lcConfig;
}

tcSimHarness::tcSimHarness(const tsSimCameraConfig& arConfig) : mCamera(arConfig)
{
    // A period of 0 leaves the output holding only frames that sends and Advance calls cause.
    mCamera.UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
}

void tcSimHarness::Send(uint32_t anMsgId, const tmBytes& arPayload)
{
    const tmBytes lcFrame = MakeRequest(anMsgId, arPayload);
    mCamera.Receive(lcFrame.data(), lcFrame.size());
}

std::vector<tsCutFrame> tcSimHarness::Take()
{
    // Cleared first, so only the frames cut from this call's output are returned.
    mCutter.Clear();
    mCutter.Feed(mCamera.TakeOutput());
    return mCutter.Frames();
}

tsCutFrame tcSimHarness::TakeOne()
{
    const std::vector<tsCutFrame> lcFrames = Take();
    EXPECT_EQ(lcFrames.size(), 1u);
    // On a count mismatch the test has already failed; the first frame, or an empty one, is
    // returned so the caller can go on.
    return lcFrames.empty() ? tsCutFrame{} : lcFrames.front();
}

// Sends an area read at origin 0,0 and calls Advance(0) once per image. It then takes pixels from
// kSimImage16 packets only, after each packet header; a trailing odd byte is dropped. An 8 x 16
// read of one image should give 128 pixels.
std::vector<uint16_t> ReadAreaPixels(tcSimHarness& arSim, uint16_t anRows, uint16_t anCols, uint16_t anImages)
{
    arSim.Send(kSimReadCcdArea, U16s({0, 0, anRows, anCols, anImages, 0}));
    for (uint16_t i = 0; i < anImages; ++i)
        arSim.Camera().Advance(0);
    std::vector<uint16_t> lcPixels;
    for (const tsCutFrame& lrFrame : arSim.Take())
    {
        if (lrFrame.MsgId != kSimImage16) continue;
        for (size_t lnAt = kSimPacketHeaderBytes; lnAt + 1 < lrFrame.Payload.size(); lnAt += 2)
            lcPixels.push_back(GetU16LE(lrFrame.Payload.data(), lnAt));
    }
    return lcPixels;
}
