// ExportsDiscovery.cpp - finding cameras on the network and by serial number.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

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
