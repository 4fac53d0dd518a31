// CalibrationSetFile.h - calibration set files: an INI file with the group "ReferenceCalibration"
// (which camera and lamp produced the set) and the wavelength model's group "CalibrationParams".
// A set is read into a fresh model and handed over only when all of it is sound.
#pragma once

#include "WavelengthCalibration.h"

#include <QString>

struct TVXCameraHardware;

// Sets come with this ending (any letter case); a name without it gets it appended.
QString WithIniSuffix(const QString& acPath);
// The default set name for a camera: its model text with only letters, digits, '-' and '_' kept,
// so the name stays inside the calibration folder; "calibration" when nothing is left.
QString DefaultSetName(const TVXCameraHardware& acHardware);

// What the header group records besides the camera.
struct tsCalibrationSetHeader
{
    QString LightSourceAndGrating; // the text of the set chosen in the reference dialog
    double LaserNm = 0.0;          // the laser wavelength of the reference dialog
};

// Writes the set (the file's previous contents are replaced). False with the reason when the
// settings library reports an error after writing.
bool WriteCalibrationSet(const QString& acPath, const TVXCameraHardware& acHardware, const tsCalibrationSetHeader& acHeader,
                         const tcWavelengthCalibration& acModel, QString& arReason);

// Reads the set's "CalibrationParams" into arModel, whole or not at all. False with the reason, the
// model untouched, for a path that is missing or not a regular file, a file larger than
// kMaxCalibrationSetBytes, a settings error or a group that readCalibrationParams refuses.
bool ReadCalibrationSet(const QString& acPath, tcWavelengthCalibration& arModel, QString& arReason);

// A written set is about 60 KiB (2 x 1024 entries of some 30 bytes); a file many times larger is
// no set.
constexpr qint64 kMaxCalibrationSetBytes = 4 * 1024 * 1024;
