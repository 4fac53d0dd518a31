// WavelengthCalibrationParams.cpp - the wavelength model's group "CalibrationParams" of a
// calibration set file: the laser wavelength, and the wavelength and the Raman shift of every
// pixel as settings arrays. Values are written as single-precision variants (Qt keeps their type
// in the file); the reader takes plain numbers too, and applies a group only when all of it is
// sound.
#include "WavelengthCalibration.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <cmath>

namespace
{
const char* const kParamsGroup = "CalibrationParams";
const char* const kLaserKey = "LaserWavelength";
const char* const kWavelengthArray = "PixelWavelengths";
const char* const kWavelengthKey = "WaveLength";
const char* const kWaveNumberArray = "PixelWaveNumbers";
const char* const kWaveNumberKey = "WaveNumber";

QString Key(const char* acKey)
{
    return QString::fromLatin1(acKey);
}

QString TrCalibration(const char* acText)
{
    return QCoreApplication::translate("tcWavelengthCalibration", acText);
}

void WriteArray(QSettings& arSettings, const char* acArray, const char* acKey,
                const tcWavelengthCalibration::tmPixelTable& acTable)
{
    arSettings.beginWriteArray(Key(acArray), tcWavelengthCalibration::kPixelCount);
    for (int i = 0; i < tcWavelengthCalibration::kPixelCount; ++i)
    {
        arSettings.setArrayIndex(i);
        arSettings.setValue(Key(acKey), QVariant(acTable[i]));
    }
    arSettings.endArray();
}

// A finite number from a typed or a plain value; false for anything else.
bool FiniteValue(const QVariant& acValue, float& arValue)
{
    if (!acValue.isValid()) return false;
    bool lbOk = false;
    arValue = acValue.toFloat(&lbOk);
    return lbOk && std::isfinite(arValue);
}

// The first kPixelCount entries of an array, all of them finite numbers.
bool ReadArray(QSettings& arSettings, const char* acArray, const char* acKey,
               tcWavelengthCalibration::tmPixelTable& arTable, QString& arReason)
{
    const int lnSize = arSettings.beginReadArray(Key(acArray));
    bool lbOk = lnSize >= tcWavelengthCalibration::kPixelCount;
    if (!lbOk)
        arReason = TrCalibration("%1 holds %2 entries, not %3").arg(Key(acArray)).arg(lnSize).arg(tcWavelengthCalibration::kPixelCount);
    for (int i = 0; lbOk && i < tcWavelengthCalibration::kPixelCount; ++i)
    {
        arSettings.setArrayIndex(i);
        lbOk = FiniteValue(arSettings.value(Key(acKey)), arTable[i]);
        if (!lbOk) arReason = TrCalibration("%1 entry %2 is not a finite number").arg(Key(acArray)).arg(i + 1);
    }
    arSettings.endArray();
    return lbOk;
}
} // namespace

void tcWavelengthCalibration::writeCalibrationParams(QSettings& arSettings) const
{
    arSettings.beginGroup(Key(kParamsGroup));
    arSettings.setValue(Key(kLaserKey), QVariant(mfLaserNm));
    WriteArray(arSettings, kWavelengthArray, kWavelengthKey, mcWavelengths);
    WriteArray(arSettings, kWaveNumberArray, kWaveNumberKey, mcRamanShifts);
    arSettings.endGroup();
}

bool tcWavelengthCalibration::readCalibrationParams(QSettings& arSettings, QString& arReason)
{
    if (!arSettings.childGroups().contains(Key(kParamsGroup)))
    {
        arReason = TrCalibration("no group %1").arg(Key(kParamsGroup));
        return false;
    }
    arSettings.beginGroup(Key(kParamsGroup));
    float lfLaserNm = 0.0f;
    tmPixelTable lcWavelengths;
    tmPixelTable lcShifts;
    bool lbOk = FiniteValue(arSettings.value(Key(kLaserKey)), lfLaserNm) && lfLaserNm > 0.0f;
    if (!lbOk) arReason = TrCalibration("%1 is not a finite positive number").arg(Key(kLaserKey));
    lbOk = lbOk && ReadArray(arSettings, kWavelengthArray, kWavelengthKey, lcWavelengths, arReason) &&
           ReadArray(arSettings, kWaveNumberArray, kWaveNumberKey, lcShifts, arReason);
    arSettings.endGroup();
    if (!lbOk) return false;

    // The laser wavelength selects its line table; the tables are then the file's.
    setLaserWavelength(lfLaserNm);
    mcWavelengths = lcWavelengths;
    mcRamanShifts = lcShifts;
    return true;
}
