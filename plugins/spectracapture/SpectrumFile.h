// SpectrumFile.h - the spectrum file: a comma-separated text export of one spectrum with the pixel
// wavelengths and Raman shifts of the calibration, under a header naming the time and the camera.
#pragma once

#include "WavelengthCalibration.h"

#include <QString>
#include <QVector>

struct TVXCameraHardware;

// The file's text: three header lines, then "i,wavelength,shift,value" for i below the smallest of
// anActiveCols, the calibration's pixels and the values given (a corrected row may be missing).
// Numbers as Qt's text stream writes them by default (6 significant digits); time in Qt's text
// date form, local time.
QByteArray SpectrumFileText(const TVXCameraHardware& acHardware, const tcWavelengthCalibration& acModel,
                            const QVector<int>& acValues, int anActiveCols);

// Writes the text to acPath, replacing its contents. False with the reason when the file cannot
// be opened or not all of it is written.
bool WriteSpectrumFile(const QString& acPath, const QByteArray& acText, QString& arReason);
