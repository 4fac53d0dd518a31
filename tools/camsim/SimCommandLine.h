// SimCommandLine.h - the camsim command line: the cameras to serve, each from one
// "--camera key=value,..." argument whose keys are all optional.
#pragma once

#include "SimCameraConfig.h"
#include "SimDacDarkLevel.h"
#include "SimImageLevel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Defaults of a camera's keys; the n-th camera (from 0) gets the serial number and port plus n,
// so cameras given without them do not clash.
constexpr const char* kSimDefaultModel = "SIM-1024";
constexpr uint16_t kSimDefaultSerial = 1;
constexpr uint16_t kSimDefaultRows = 256;
constexpr uint16_t kSimDefaultCols = 1024;
constexpr uint16_t kSimDefaultPort = 19200; // the port the connection dialogs offer first
constexpr uint32_t kSimDefaultFps = 10;
constexpr uint32_t kSimMaxFps = 1000; // one image per ms
constexpr uint32_t kSimMaxHeartbeatMs = 60000; // hb= at most one minute
constexpr size_t kSimMaxModelChars = kSimHwModelBytes - 1;

// The reference lamp a spectral camera shows instead of its three default peaks.
enum class teSimLamp
{
    None,
    Neon,
    Xenon
};

struct tsSimServedCamera
{
    tsSimCameraConfig Config;
    std::string Address;
    uint16_t Port = 0;
    uint32_t Fps = kSimDefaultFps; // while no exposure is set; 0: as fast as the camera goes
    bool SerialLine = false;       // served on a pseudo-terminal (link=serial) instead of TCP
    bool Spectral = false;         // a cooled spectral camera (spectral=1, SimSpectralCamera.h)
    teSimLamp Lamp = teSimLamp::None; // spectral=neon or xenon: its spectrum a lamp's (SimLampSpectrum.h)
    std::optional<tsSimDacDarkLevel> DarkLevel; // darkdac=BASE:DROP (SimDacDarkLevel.h)
    std::optional<tsSimImageLevel> ImageLevel;  // level=DARK:PEAK:NOISE:SEED (SimImageLevel.h)
    std::optional<uint32_t> HeartbeatMs; // hb=MS: the heartbeat period (0: none)
    bool CoolingOn = false;              // cooling=1: the cooler runs from power-up
};

struct tsSimCommandLine
{
    bool Help = false;
    std::vector<tsSimServedCamera> Cameras; // one default camera when none is given
    // Every TCP camera also answers discovery probes on its address.
    bool Discovery = false;
};

// Reads the arguments after the program name. False, with the reason in arError, for an unknown
// option, a key that is unknown, repeated or without a value, or a value out of range.
bool ParseSimCommandLine(const std::vector<std::string>& arArgs, tsSimCommandLine& arLine,
                         std::string& arError);

// The engine's frame period for a frame rate: 0 for 0 (no pacing), else the nearest whole ms.
uint32_t SimFramePeriodMs(uint32_t anFps);

const char* SimUsage();
