// ExportsState.cpp - open, close, camera state, library version and sizes.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/Configuration.h"
#include "transports/EthernetCamera.h"

#include <cstdio>

namespace
{
// The version packs into one int as major << 16 | minor, each part masked to 16 bits.
constexpr int kVersionShift = 16;
constexpr int kVersionFieldMask = 0xFFFF;

// Major version in the high word, minor in the low word, from the version compiled in.
int CompiledVersion()
{
    int lnMajor = 0;
    int lnMinor = 0;
    // A string without two dot-separated integers yields 0, never a partial value.
    if (sscanf(VXCAMLIB_VERSION, "%d.%d", &lnMajor, &lnMinor) != 2) return 0;
    // For example, "3.12" gives (3 << 16) | 12 = 196620.
    return ((lnMajor & kVersionFieldMask) << kVersionShift) | (lnMinor & kVersionFieldMask);
}
} // namespace

int VXOpenENetCamera(const char* acAddress, int anPort)
{
    ConfigurationPointer();
    // A null address fails before any camera object is built; the port is not checked here.
    if (acAddress == nullptr) return VXRC_FAILED;
    return OpenCamera(std::make_unique<tcVXCamera_Ethernet>(acAddress, anPort));
}

int VXCloseCamera(int anHandle)
{
    return CloseCamera(anHandle);
}

int VXCameraReset(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.CameraReset(); });
}

// Ready means no reply is outstanding in any entry. A pending request of any kind reports
// VXRC_FAILED.
int VXisCameraReady(int anHandle)
{
    return WithCamera(anHandle,
                      [](tcVXCamera& arCamera) { return arCamera.PendingRequests() == 0 ? VXRC_OK : VXRC_FAILED; });
}

int VXWaitCompletion(int anHandle, int anLimitMs)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.WaitCompletion(anLimitMs); });
}

// Returns a percentage, which is 100 when no area or binned read is busy. The frame sequence
// number is written only if apFrameSeqNo is not null.
int VXGetReadProgress(int anHandle, int* apFrameSeqNo)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetReadProgress(apFrameSeqNo); });
}

// A positive value is the image time-out in ms and a negative one means never. 0 falls back to the
// exposure plus 20000 ms, applied at the next arming.
int VXOverrideImageTimout(int anHandle, int anMs)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.OverrideImageTimout(anMs); });
}

int VXGetDllVersion(void)
{
    // Computed on the first call and reused after that.
    static const int gnVersion = CompiledVersion();
    return gnVersion;
}

int VXGetTimingDataSize(void)
{
    return VX_TIMING_DATA_BYTES;
}
