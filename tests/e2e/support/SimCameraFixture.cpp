// SimCameraFixture.cpp - the simulated camera fixture.
#include "SimCameraFixture.h"

#include "ProcessThreads.h"
#include "Waiting.h"

tsSimCameraConfig E2eSensor()
{
    tsSimCameraConfig lcConfig;
    lcConfig.Model = "E2E-4896";
    lcConfig.SerialNumber = 4242;
    lcConfig.Rows = kE2eSensorRows;
    lcConfig.Cols = kE2eSensorCols;
    return lcConfig;
}

std::unique_ptr<tcSimTcpServer> MakeQuietServer(const tsSimCameraConfig& arConfig)
{
    auto lpServer = std::make_unique<tcSimTcpServer>(arConfig, kLoopbackAddress);
    // Set before the fixture opens the camera, so the connection starts with a heartbeat period of
    // 0.
    lpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
    return lpServer;
}

void tcSimCameraFixture::SetUp()
{
    Capture().Reset();
    mpServer = MakeQuietServer();
    // Counted after the server has started and before open, so a later count minus this one gives
    // the threads the open added.
    mThreadsBeforeOpen = ThreadCount();
    mHandle = VXOpenENetCamera(kLoopbackAddress, mpServer->Port());
    // A failing assert ends the test, but TearDown still runs; with a negative handle it skips
    // Close.
    ASSERT_GE(mHandle, 0) << "the simulated camera did not open";
}

void tcSimCameraFixture::TearDown()
{
    if (mHandle >= 0) Close();
    mpServer.reset();
    Capture().Reset();
}

int tcSimCameraFixture::Close()
{
    const int lnResult = VXCloseCamera(mHandle);
    // The handle is cleared whatever the result, so TearDown never closes it a second time.
    mHandle = -1;
    return lnResult;
}

bool tcSimCameraFixture::WaitForReceived(uint32_t anMsgId, size_t anCount)
{
    // Uses >=, so frames beyond anCount still satisfy the wait.
    return WaitUntil([&] { return Sim().ReceivedCount(anMsgId) >= anCount; });
}
