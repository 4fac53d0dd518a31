// MetaTypes.cpp - registration of the queued types under the names the signals spell.
#include "MetaTypes.h"

#include "IntCamImage.h"
#include "PravixWidget.h"

void RegisterFrameworkMetaTypes()
{
    qRegisterMetaType<tsHeartBeatData*>("tsHeartBeatData*");
    qRegisterMetaType<tcLogMsg*>("tcLogMsg*");
    qRegisterMetaType<tcLogMsg>("tcLogMsg");
    qRegisterMetaType<TVXCameraHardware>("TVXCameraHardware");
    qRegisterMetaType<tsEnetData*>("tsEnetData*");
    qRegisterMetaType<tsUSBData*>("tsUSBData*");
    qRegisterMetaType<tmStringMap>("tmStringMap");
    // The relays' source widgets; by name also for signal spies and variants.
    qRegisterMetaType<PravixWidget*>("PravixWidget*");
    RegisterImageMetaType();
}
