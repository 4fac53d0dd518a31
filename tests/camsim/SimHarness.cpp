// SimHarness.cpp - the small-sensor camera of the simulator tests.
#include "SimHarness.h"

#include <gtest/gtest.h>

tsSimCameraConfig SmallSensor(uint16_t anRows, uint16_t anCols)
{
    tsSimCameraConfig lcConfig;
    lcConfig.Rows = anRows;
    lcConfig.Cols = anCols;
    return lcConfig;
}

tcSimHarness::tcSimHarness(const tsSimCameraConfig& arConfig) : mCamera(arConfig)
{
    mCamera.UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
}

void tcSimHarness::Send(uint32_t anMsgId, const tmBytes& arPayload)
{
    const tmBytes lcFrame = MakeRequest(anMsgId, arPayload);
    mCamera.Receive(lcFrame.data(), lcFrame.size());
}

std::vector<tsCutFrame> tcSimHarness::Take()
{
    mCutter.Clear();
    mCutter.Feed(mCamera.TakeOutput());
    return mCutter.Frames();
}

tsCutFrame tcSimHarness::TakeOne()
{
    const std::vector<tsCutFrame> lcFrames = Take();
    EXPECT_EQ(lcFrames.size(), 1u);
    return lcFrames.empty() ? tsCutFrame{} : lcFrames.front();
}
