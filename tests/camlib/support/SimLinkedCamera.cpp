// SimLinkedCamera.cpp - camera object wired to the simulator engine.
#include "SimLinkedCamera.h"

tcSimLinkedCamera::tcSimLinkedCamera(const tsSimCameraConfig& arConfig) : mpCamera(std::make_unique<tcLoopCamera>())
{
    tcLoopCamera* lpCamera = mpCamera.get();
    mpDriver = std::make_unique<tcSimDriver>(arConfig, [lpCamera](const uint8_t* apData, size_t anBytes) {
        lpCamera->Inject(tmBytes(apData, apData + anBytes));
    });
    tcSimCamera* lpSim = &mpDriver->Camera();
    mpCamera->SetResponder([lpSim](const tmBytes& arFrame) -> std::vector<tmBytes> {
        lpSim->Receive(arFrame.data(), arFrame.size());
        return {};
    });
}

tcSimLinkedCamera::~tcSimLinkedCamera()
{
    // The simulator stops talking first, then the camera goes.
    mpDriver->Stop();
    mpCamera->SetResponder(nullptr);
    mpCamera.reset();
    mpDriver.reset();
}
