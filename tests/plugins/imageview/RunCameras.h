// RunCameras.h - the simulated cameras the end-to-end tests of the displays connect, as the run
// command serves them: a model with its sensor size, its capture dock and that dock's capture
// button, and a scene (the spectral camera's lamp, else an image level).
#pragma once

#include "SimImageLevel.h"
#include "SimLampSpectrum.h"
#include "SimSpectralCamera.h"
#include "SimTcpServer.h"
#include "ViewerProgram.h"

#include <QByteArray>
#include <QFile>

struct tsRunCamera
{
    const char* Model;
    uint16_t Rows;
    uint16_t Cols;
    bool Spectral;
    const char* Dock;          // the capture dock's object name
    const char* CaptureButton; // its capture button's object name
};

inline tsSimCameraConfig RunCameraConfig(const tsRunCamera& arCamera)
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = arCamera.Model;
    lsConfig.Rows = arCamera.Rows;
    lsConfig.Cols = arCamera.Cols;
    return lsConfig;
}

// The spectral camera shows the neon lamp; the others a scene at arLevel.
inline void SetUpRunCamera(tcSimCamera& arSim, const tsRunCamera& arCamera, const tsSimImageLevel& arLevel)
{
    arSim.UpdateState(
        [&](tsSimState& arState)
        {
            if (arCamera.Spectral)
                MakeSimSpectralCamera(arState, tsSimSpectralSetup{SimNeonLampSpectrum()});
            else
                arState.ImageLevel = arLevel;
        });
}

// Writes the plugin groups the test's viewer loads (its PluginManager.ini); the bytes written, or
// -1 when the file could not be opened.
inline qint64 WriteRunPluginGroups(const QByteArray& acGroups)
{
    QFile lcGroups(tcViewerProgram::Current().PluginFolder() + QStringLiteral("/PluginManager.ini"));
    if (!lcGroups.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return -1;
    return lcGroups.write(acGroups);
}
