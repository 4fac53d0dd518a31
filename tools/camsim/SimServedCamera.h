// SimServedCamera.h - a camera of the camsim command line made to behave as its keys say: the
// frame period, a spectral camera's set-up with its lamp, the dark level, heartbeats and cooling.
// camsim applies it to every camera it serves; tests apply it to show the run command's cameras.
#pragma once

#include "SimCamera.h"
#include "SimCommandLine.h"

void SetUpSimServedCamera(tcSimCamera& arCamera, const tsSimServedCamera& arServed);
