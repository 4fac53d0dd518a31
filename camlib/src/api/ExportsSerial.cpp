// ExportsSerial.cpp - opening cameras on serial ports (RS-232 and USB-serial bridges).
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

#include "configuration/ConfigKeys.h"
#include "configuration/Configuration.h"
#include "transports/SerialCamera.h"

namespace
{
// A camera on the port at the rate the configuration names under the key, or its default.
int OpenSerial(int anComPort, const char* acBaudRateKey, int anDefaultBaud)
{
    const int lnBaud = ConfigurationPointer()->GetInt(kSerialSection, acBaudRateKey, anDefaultBaud);
    return OpenCamera(std::make_unique<tcVXCamera_Serial>(anComPort, lnBaud));
}
} // namespace

int VXOpenSerialCamera(int anComPort)
{
    return OpenSerial(anComPort, kRs232BaudRateKey, kDefaultRs232Baud);
}

int VXOpenUSBSerialCamera(int anComPort)
{
    return OpenSerial(anComPort, kUsbBaudRateKey, kDefaultUsbBaud);
}
