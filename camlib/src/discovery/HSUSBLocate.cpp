// HSUSBLocate.cpp - one pass over the high-speed USB devices: status and device-data blocks, the
// one-time filling of an empty block, one record per device that opens.
#include "discovery/HSUSBLocate.h"

#include "api/ExportSupport.h"
#include "transports/HSUSBCamera.h"
#include "usb/UsbBackend.h"
#include "usb/UsbDeviceData.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Device indexes are 8-bit.
constexpr int kMaxDevices = 256;
constexpr int kVendorRequestTimeoutMs = 1000;
// Status texts are at most 127 characters.
constexpr int kStatusTextBytes = 128;

void ReportStatusf(const char* acFmt, ...) __attribute__((format(printf, 1, 2)));
void ReportStatusf(const char* acFmt, ...)
{
    if (StatusCallback() == nullptr) return;
    char lcText[kStatusTextBytes];
    va_list lsArgs;
    va_start(lsArgs, acFmt);
    vsnprintf(lcText, sizeof lcText, acFmt, lsArgs);
    va_end(lsArgs);
    ReportStatus(lcText);
}

bool ReadCameraReady(tcUsbDevice& arDevice)
{
    uint8_t lcStatus[kUsbStatusBytes] = {};
    const tsUsbTransfer lsRead =
        arDevice.VendorRead(kUsbRequestStatus, lcStatus, kUsbStatusBytes, kVendorRequestTimeoutMs);
    return lsRead.Result == kUsbOk && lsRead.Bytes > kUsbStatusReadyByte &&
           (lcStatus[kUsbStatusReadyByte] & kUsbStatusReadyBit) != 0;
}

// The block as read (zero where nothing came); arFullRead tells whether all of it came.
tsUsbDeviceData ReadDeviceData(tcUsbDevice& arDevice, bool& arFullRead)
{
    uint8_t lcBytes[kUsbDeviceDataBytes] = {};
    const tsUsbTransfer lsRead =
        arDevice.VendorRead(kUsbRequestReadDeviceData, lcBytes, kUsbDeviceDataBytes, kVendorRequestTimeoutMs);
    if (lsRead.Result != kUsbOk) memset(lcBytes, 0, sizeof lcBytes);
    arFullRead = lsRead.Result == kUsbOk && lsRead.Bytes == kUsbDeviceDataBytes;
    return DecodeUsbDeviceData(lcBytes);
}

std::string ModelText(const tsUsbDeviceData& arData)
{
    // A block the library did not write may fill the whole field without a NUL.
    return std::string(arData.Model, strnlen(arData.Model, sizeof arData.Model));
}

// Asks the camera for its hardware record through a camera object of its own and writes model
// and serial number into the device-data block. True, with the block written, only when the
// whole block went to the device.
bool FillDeviceData(tcUsbDevice& arDevice, int anIndex, tsUsbDeviceData& arData)
{
    TVXCameraHardware lsHardware{};
    {
        tcVXCamera_HSUSB lcCamera(anIndex);
        if (lcCamera.Initialize() != VXRC_OK) return false;
        int lnSize = static_cast<int>(sizeof lsHardware);
        if (lcCamera.GetCameraHardwareInfo(&lsHardware, &lnSize) != VXRC_OK) return false;
    }
    ReportStatusf("Update Device data for SN to %08x", lsHardware.SerialNumber);

    tsUsbDeviceData lsNew{};
    static_assert(sizeof lsNew.Model <= sizeof lsHardware.ModelNumber, "model text comes from the record");
    memcpy(lsNew.Model, lsHardware.ModelNumber, sizeof lsNew.Model);
    lsNew.Model[sizeof lsNew.Model - 1] = '\0';
    lsNew.SerialNumber = lsHardware.SerialNumber;

    uint8_t lcBytes[kUsbDeviceDataBytes] = {};
    EncodeUsbDeviceData(lsNew, lcBytes);
    const tsUsbTransfer lsWrite = arDevice.VendorWrite(kUsbRequestWriteDeviceData, lcBytes,
                                                       kUsbDeviceDataBytes, kVendorRequestTimeoutMs);
    if (lsWrite.Result != kUsbOk || lsWrite.Bytes != kUsbDeviceDataBytes) return false;
    arData = lsNew;
    return true;
}
} // namespace

int LocateHSUSBCameras(tsUSBData* apList, int anMax)
{
    std::unique_ptr<tcUsbBackend> lpBackend = MakeUsbBackend();
    const int lnDeviceCount = lpBackend->DeviceCount();
    ReportStatusf("LocateHSUSBCameras %d max, DC = %d", anMax, lnDeviceCount);

    int lnFound = 0;
    const int lnIndexes = std::min(lnDeviceCount, kMaxDevices);
    for (int lnIndex = 0; lnIndex < lnIndexes && lnFound < anMax; ++lnIndex)
    {
        std::unique_ptr<tcUsbDevice> lpDevice = lpBackend->Open(lnIndex);
        if (!lpDevice) continue;

        tsUSBData& lrRecord = apList[lnFound];
        lrRecord = tsUSBData{};
        lrRecord.deviceIndex = lnIndex;
        lrRecord.vendorId = lpDevice->VendorId();
        lrRecord.productId = lpDevice->ProductId();
        lrRecord.cameraReady = ReadCameraReady(*lpDevice) ? 1 : 0;

        bool lbFullRead = false;
        tsUsbDeviceData lsData = ReadDeviceData(*lpDevice, lbFullRead);
        // Only a block read whole and found empty is filled, and only when a camera answers
        // behind the controller: a failed or partial read must never overwrite what is there.
        if (lbFullRead && ModelText(lsData).empty() && lrRecord.cameraReady != 0)
            FillDeviceData(*lpDevice, lnIndex, lsData);

        const std::string lcModel = ModelText(lsData);
        lrRecord.serialNumber = lsData.SerialNumber;
        if (!lcModel.empty())
            snprintf(lrRecord.name, sizeof lrRecord.name, "%s [S/N %u]", lcModel.c_str(),
                     static_cast<unsigned>(lsData.SerialNumber));
        else
            snprintf(lrRecord.name, sizeof lrRecord.name, "%d - %s", lnIndex,
                     lpDevice->FriendlyName().c_str());
        ReportStatusf("Found Camera %d - %s", lnIndex, lrRecord.name);
        ++lnFound;
    }
    return lnFound;
}
