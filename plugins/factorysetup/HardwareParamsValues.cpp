// HardwareParamsValues.cpp - the params file's keys and its checked reading.
#include "HardwareParamsValues.h"

#include "BoundedFile.h"
#include "HardwareRows.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"

#include <QCoreApplication>
#include <QSettings>

const char kHardwareParamsGroup[] = "HardwareParams";

namespace
{
QString Tr(const char* acText)
{
    return QCoreApplication::translate("HardwareParamsFile", acText);
}
} // namespace

const QVector<tsParamsKey>& HardwareParamsKeys()
{
    static const QVector<tsParamsKey> kKeys = {
        {"ModelNumber", eModelNumberRow}, {"SerialNumber", eSerialNumberRow}, {"Manufacturer", eManufacturerRow},
        {"ThermistorBeta", eThermistorBetaRow}, {"P", ePRow}, {"I", eIRow}, {"D", eDRow},
    };
    return kKeys;
}

bool ReadHardwareParams(const QString& acPath, QVector<QVariant>& arValues, QString& arReason)
{
    // One bounded read; the check and the settings library both take these bytes, the library
    // through a private copy, so nothing swapped in after the check is decoded.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kHardwareParamsMaxBytes);
    if (!lsRead.Ok())
    {
        arReason = lsRead.Reason;
        return false;
    }
    // The file holds texts and numbers, the PID values as typed floats and empty rows as empty
    // values; the settings library decodes other typed values trusting their counts.
    const int lnBadLine = FirstOtherTypedLineInText(lsRead.Bytes, {eSettingsFloat, eSettingsEmpty});
    if (lnBadLine != kSettingsValuesPass)
    {
        arReason = Tr("%1: line %2 holds a value that is not a number or text").arg(acPath).arg(lnBadLine);
        return false;
    }
    tcSettingsCopy lcCopy(lsRead.Bytes);
    if (!lcCopy.IsValid())
    {
        arReason = Tr("The file %1 cannot be read").arg(acPath);
        return false;
    }
    QSettings& lcFile = lcCopy.Settings();
    // A file the settings library could not parse (an unclosed "[group", say) would read as one
    // with fewer keys and empty rows the operator never meant.
    if (lcFile.status() != QSettings::NoError)
    {
        arReason = Tr("The file %1 is not a valid params file").arg(acPath);
        return false;
    }
    lcFile.beginGroup(QLatin1String(kHardwareParamsGroup));
    QVector<QVariant> lcValues;
    for (const tsParamsKey& lrKey : HardwareParamsKeys())
        lcValues << lcFile.value(QLatin1String(lrKey.Key));
    lcFile.endGroup();
    arValues = lcValues;
    return true;
}
