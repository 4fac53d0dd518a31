// SpectralViewer.h - what the spectral dock's viewer tests share: the simulated spectral camera's
// configuration and the plugin group that puts the spectral dock beside the connection dock.
#pragma once

#include "SimSpectralCamera.h"
#include "ViewerHarness.h"

#include <QDir>
#include <QFile>

constexpr char kDockName[] = "Spectral Snapshot Control";
constexpr int kWaitMs = 15000; // upper bound for events on loopback

// The plugin groups of the viewer's own configuration, cut to the plugins these programs load.
inline bool AppendSpectralPluginGroups()
{
    QFile lcIni(QDir(tcViewerProgram::Current().PluginFolder()).filePath(QStringLiteral("PluginManager.ini")));
    if (!lcIni.open(QIODevice::Append)) return false;
    lcIni.write("\n[Orivo*]\nPLUGIN_01=Connection\nPLUGIN_02=SEPARATOR\nPLUGIN_03=Spectral Snapshot Control\n");
    return true;
}

inline tsSimCameraConfig SpectralConfig()
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = "Orivo8000";
    lsConfig.Rows = kSimSpectralRows;
    lsConfig.Cols = kSimSpectralCols;
    return lsConfig;
}
