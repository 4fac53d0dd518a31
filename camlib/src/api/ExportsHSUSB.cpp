// ExportsHSUSB.cpp - opening and listing cameras on the high-speed USB link.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/Configuration.h"

int VXOpenHSUSBCamera(int /*anDeviceIndex*/)
{
    ConfigurationPointer();
    return VXRC_FAILED;
}

int VXLocateHSUSBCameras(tsUSBData* /*apList*/, int /*anMax*/)
{
    return 0;
}
