// HardwareParamsFile.h - the hardware params file: an INI file whose group "HardwareParams" holds the
// seven service rows of the hardware page. PID values keep the float form the settings object
// writes, so files from older versions of the program load and files it writes go back to them.
#pragma once

#include <QString>

class tcFactoryDataWidget;

// Writes the seven service rows, each with the type its cell holds; false with arReason naming the
// file when it could not be written.
bool SaveHardwareParams(const QString& acPath, const tcFactoryDataWidget& arPage, QString& arReason);
// Puts each key's value into its row as the settings object returns it; a missing key empties its
// row, rows without a key are left alone. A file that is refused (see ReadHardwareParams) changes no
// row and arReason says why.
bool LoadHardwareParams(const QString& acPath, tcFactoryDataWidget& arPage, QString& arReason);
