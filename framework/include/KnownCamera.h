// KnownCamera.h - one camera type the host has seen, by model, with its sensor geometry. The host
// keeps them in its settings and hands them to plugins through MainAppIface::GetKnownCameras.
#pragma once

#include "PravixExport.h"
#include "vxtypes.h"

#include <QString>

class QSettings;

class PRAVIX_EXPORT tcKnownCamera
{
public:
    tcKnownCamera();
    explicit tcKnownCamera(const TVXCameraHardware& arHardware);

    // The eight keys, into the current element of a settings array.
    void Save(QSettings& arSettings) const;
    // Reads the eight keys; missing texts read as "0", missing numbers as 0.
    void Load(QSettings& arSettings);

    QString model;
    QString manufacturer;
    int rows = 0;
    int cols = 0;
    int bottom_mask = 0;
    int top_mask = 0;
    // The record's first pixel-size word (its pixel width) is held and stored as pixel_height and
    // the second as pixel_width: settings files written so far hold them that way round.
    int pixel_height = 0;
    int pixel_width = 0;
};
