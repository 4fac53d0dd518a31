// ExportsDiscovery.cpp - finding cameras on the network and behind USB-serial bridges, and opening
// a camera by its serial number.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/Configuration.h"
#include "discovery/DiscoveryLog.h"
#include "discovery/EnetDiscovery.h"
#include "discovery/EnetDiscoverySettings.h"
#include "discovery/UsbSerialSearch.h"
#include "logging/Log.h"
#include "sockets/AddressText.h"
#include "transports/EthernetCamera.h"

#include <memory>

namespace
{
// Records each search by serial number lists at most.
constexpr int kSerialSearchRecords = 10;

// True when a high-speed USB camera carries the number; its open result is then the answer.
bool HsUsbCarries(int anSerialNumber, int& arHandle)
{
    tsUSBData lcList[kSerialSearchRecords] = {};
    const int lnCount = VXLocateHSUSBCameras(lcList, kSerialSearchRecords);
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
        if (static_cast<int>(lcList[lnIndex].serialNumber) == anSerialNumber)
        {
            arHandle = VXOpenHSUSBCamera(lcList[lnIndex].deviceIndex);
            return true;
        }
    return false;
}

// The first discovered camera with the number (32-bit), opened over TCP; only that one is tried.
int OpenEnetBySerial(int anSerialNumber)
{
    tsEnetData lcList[kSerialSearchRecords] = {};
    const int lnCount = VXLocateEnetCameras(lcList, kSerialSearchRecords);
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        if (lcList[lnIndex].serialNumber != static_cast<uint32_t>(anSerialNumber)) continue;
        char lcAddress[kDottedTextBytes];
        FormatDottedIpv4(lcList[lnIndex].address.sin_addr, lcAddress, sizeof lcAddress);
        DiscoveryLog().logDebug(1, "Serial number %d: Ethernet camera at %s:%u", anSerialNumber, lcAddress,
                                static_cast<unsigned>(lcList[lnIndex].port));
        return OpenCamera(std::make_unique<tcVXCamera_Ethernet>(lcAddress, lcList[lnIndex].port));
    }
    return VXRC_FAILED;
}
} // namespace

int VXOpenCameraBySerialNumber(int anSerialNumber)
{
    int lnHandle = VXRC_FAILED;
    if (HsUsbCarries(anSerialNumber, lnHandle)) return lnHandle;
    lnHandle = VXFindUSBSerialCamera(anSerialNumber);
    if (lnHandle >= 0) return lnHandle;
    return OpenEnetBySerial(anSerialNumber);
}

int VXFindUSBSerialCamera(int anSerialNumber)
{
    return FindUsbSerialCamera(anSerialNumber, UsbSerialSettings(*ConfigurationPointer()), OpenSerialDevice);
}

int VXLocateEnetCameras(tsEnetData* apList, int anMax)
{
    if (anMax < 0 || (apList == nullptr && anMax > 0)) return VXRC_BAD_ARG;
    return LocateEnetCameras(apList, anMax, EnetDiscoverySettings(*ConfigurationPointer()));
}
