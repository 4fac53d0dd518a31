// SimLinkedCamera.h - a camera object talking to the simulator engine in-process: every frame the
// camera writes goes to the simulated camera, and what the simulated camera sends comes back
// through the test transport's receive thread, as over a real connection.
#pragma once

#include "LoopCamera.h"
#include "SimDriver.h"

#include <memory>

class tcSimLinkedCamera
{
public:
    explicit tcSimLinkedCamera(const tsSimCameraConfig& arConfig);
    ~tcSimLinkedCamera();

    tcLoopCamera& Camera() { return *mpCamera; }
    tcSimCamera& Sim() { return mpDriver->Camera(); }

private:
    std::unique_ptr<tcLoopCamera> mpCamera;
    std::unique_ptr<tcSimDriver> mpDriver;
};
