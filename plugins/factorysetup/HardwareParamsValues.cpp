// HardwareParamsValues.cpp - the params file's keys and its checked reading.
#include "HardwareParamsValues.h"

#include "BoundedFile.h"
#include "HardwareRows.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

const char kHardwareParamsGroup[] = "HardwareParams";

namespace
{
QString Tr(const char* acText)
{
    return QCoreApplication::translate("HardwareParamsFile", acText);
}

QString KeyNames()
{
    QStringList lcNames;
    for (const tsParamsKey& lrKey : HardwareParamsKeys())
        lcNames << QLatin1String(lrKey.Key);
    return lcNames.join(QStringLiteral(", "));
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
    // A file that is not text (random bytes, an image picked by mistake) is no params file; the
    // settings library would read it as one without keys and empty every row.
    int lnTextLine = 0;
    const qint64 lnNonText = FirstNonTextByte(lsRead.Bytes, lnTextLine);
    if (lnNonText > 0)
    {
        arReason = Tr("The file %1 is not a params file: byte %2 (line %3) is not text")
                       .arg(acPath)
                       .arg(lnNonText)
                       .arg(lnTextLine);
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
    bool lbAnyKey = false;
    for (const tsParamsKey& lrKey : HardwareParamsKeys())
    {
        lbAnyKey = lbAnyKey || lcFile.contains(QLatin1String(lrKey.Key));
        lcValues << lcFile.value(QLatin1String(lrKey.Key));
    }
    lcFile.endGroup();
    // A file with some keys missing empties only their rows; one with none of them is some other
    // settings file, and loading it would empty every row.
    if (!lbAnyKey)
    {
        arReason = Tr("The file %1 is not a params file: its group [%2] holds none of the keys %3")
                       .arg(acPath, QLatin1String(kHardwareParamsGroup), KeyNames());
        return false;
    }
    arValues = lcValues;
    return true;
}
