// MetaTypes.h - the records that travel through queued connections between the camera library's
// threads and the GUI thread, and through the main window's relays. Queued delivery needs every
// type registered under the name the signals spell, so RegisterFrameworkMetaTypes() runs once at
// start-up, before the first connection.
#pragma once

#include "PlotId.h"
#include "PravixExport.h"
#include "vxtypes.h"

#include <QMetaType>

Q_DECLARE_METATYPE(tsHeartBeatData*)
Q_DECLARE_METATYPE(tcLogMsg*)
Q_DECLARE_METATYPE(tcLogMsg)
Q_DECLARE_METATYPE(TVXCameraHardware)
Q_DECLARE_METATYPE(tsEnetData*)
Q_DECLARE_METATYPE(tsUSBData*)

// Registers tsHeartBeatData*, tcLogMsg*, tcLogMsg, TVXCameraHardware, tsEnetData*, tsUSBData*,
// tmStringMap, PravixWidget*
// and tcIntCamImage. Safe to call more than once.
PRAVIX_EXPORT void RegisterFrameworkMetaTypes();
