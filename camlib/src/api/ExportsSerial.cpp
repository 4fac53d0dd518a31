// ExportsSerial.cpp - opening cameras on serial ports (RS-232 and USB-serial bridges).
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
