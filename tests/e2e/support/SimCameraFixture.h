// SimCameraFixture.h - a simulated camera served over loopback TCP and opened through the
// library's exports, as a program would open a real one.
#pragma once

#include "CallbackCapture.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr const char* kLoopbackAddress = "127.0.0.1";
constexpr uint16_t kE2eSensorRows = 48;
constexpr uint16_t kE2eSensorCols = 96;
constexpr size_t kE2eSensorPixels = size_t(kE2eSensorRows) * kE2eSensorCols;

// A small sensor with a recognisable hardware record.
tsSimCameraConfig E2eSensor();
// A server for the camera, without heartbeats unless a test asks for them.
std::unique_ptr<tcSimTcpServer> MakeQuietServer(const tsSimCameraConfig& arConfig = E2eSensor());

class tcSimCameraFixture : public ::testing::Test
{
protected:
    // Starts the server, counts the threads, then opens the camera.
    void SetUp() override;
    // Closes the camera (when still open), then stops the server.
    void TearDown() override;

    tcSimCamera& Sim() { return mpServer->Camera(); }
    tcSimTcpServer& Server() { return *mpServer; }
    // Closes the camera now; later calls of TearDown leave it alone.
    int Close();
    // True once the simulator has received anCount frames of the id.
    bool WaitForReceived(uint32_t anMsgId, size_t anCount);

    std::unique_ptr<tcSimTcpServer> mpServer;
    int mHandle = -1;
    int mThreadsBeforeOpen = 0; // the simulator's threads included
};
