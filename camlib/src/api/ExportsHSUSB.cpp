// ExportsHSUSB.cpp - opening and listing cameras on the high-speed USB link.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/ConfigKeys.h"
#include "configuration/Configuration.h"
#include "discovery/HSUSBLocate.h"
#include "transports/HSUSBCamera.h"

namespace
{
// Passing -1 as the device index means the index is taken from the configuration.
constexpr int kConfiguredDeviceIndex = -1;
} // namespace

int VXOpenHSUSBCamera(int anDeviceIndex)
{
    const tcConfiguration* lpConfiguration = ConfigurationPointer();
    // Any other value, other negatives included, is used as given.
    if (anDeviceIndex == kConfiguredDeviceIndex)
        anDeviceIndex = lpConfiguration->GetInt(kHsUsbSection, kDeviceIndexKey, kDefaultHsUsbDeviceIndex);
    return OpenCamera(std::make_unique<tcVXCamera_HSUSB>(anDeviceIndex));
}

int VXLocateHSUSBCameras(tsUSBData* apList, int anMax)
{
    // A null list is accepted only together with anMax 0. For example, (nullptr, 0) reaches the
    // search, while (nullptr, 3) gets VXRC_BAD_ARG.
    if (anMax < 0 || (apList == nullptr && anMax > 0)) return VXRC_BAD_ARG;
    return LocateHSUSBCameras(apList, anMax);
}
