// NamedSimCamera.h - the simulated camera the viewer tests of the connection dock find: a model and
// serial number of their own, so a test knows its camera in the dock's list.
#pragma once

#include "SimCameraConfig.h"

inline tsSimCameraConfig NamedSimCamera(const char* acModel, uint16_t anSerial, uint16_t anRows, uint16_t anCols)
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = acModel;
    lsConfig.SerialNumber = anSerial;
    lsConfig.Rows = anRows;
    lsConfig.Cols = anCols;
    return lsConfig;
}
