// CmvCalibrationRig.h - the calibration docks' rig (CalibrationRig.h) with the CMV calibration dock,
// and the simulated CMV2000 camera the CMV tests open.
#pragma once

#include "CMVCalibrationDockWidget.h"
#include "CalibrationRig.h"

using tcRig = tcCalibrationRig<tcCMVCalibrationDockWidget>;
const tsRigCamera kCmv2000{"CMV2000-SIM", 0x0103};
