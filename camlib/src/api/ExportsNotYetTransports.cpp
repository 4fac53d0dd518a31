// ExportsNotYetTransports.cpp - serial, high-speed USB and discovery entry points. Their
// transports are not part of this build yet: the opens fail and the searches find nothing.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/Configuration.h"

int VXOpenSerialCamera(int /*anComPort*/)
{
    ConfigurationPointer();
    return VXRC_FAILED;
}

int VXOpenUSBSerialCamera(int /*anComPort*/)
{
    ConfigurationPointer();
    return VXRC_FAILED;
}

int VXOpenHSUSBCamera(int /*anDeviceIndex*/)
{
    ConfigurationPointer();
    return VXRC_FAILED;
}

int VXOpenCameraBySerialNumber(int /*anSerialNumber*/)
{
    return VXRC_FAILED;
}

int VXFindUSBSerialCamera(int /*anSerialNumber*/)
{
    return VXRC_FAILED;
}

int VXLocateEnetCameras(tsEnetData* /*apList*/, int /*anMax*/)
{
    return 0;
}

int VXLocateHSUSBCameras(tsUSBData* /*apList*/, int /*anMax*/)
{
    return 0;
}
