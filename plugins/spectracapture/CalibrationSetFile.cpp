// CalibrationSetFile.cpp - writing and reading calibration set files.
#include "CalibrationSetFile.h"

#include "BoundedFile.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"
#include "vxtypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include <cstring>

namespace
{
const char* const kIniSuffix = ".ini";
const char* const kFallbackSetName = "calibration";
const char* const kHeaderGroup = "ReferenceCalibration";
constexpr int kSetFileVersion = 1;

QString TrSetFile(const char* acText)
{
    return QCoreApplication::translate("CalibrationSetFile", acText);
}

QString ModelText(const TVXCameraHardware& acHardware)
{
    // The record's text need not be ended within its field.
    return QString::fromLatin1(acHardware.ModelNumber, static_cast<int>(strnlen(acHardware.ModelNumber,
                                                                                  sizeof acHardware.ModelNumber)));
}
} // namespace

QString WithIniSuffix(const QString& acPath)
{
    const QString lcSuffix = QString::fromLatin1(kIniSuffix);
    return acPath.endsWith(lcSuffix, Qt::CaseInsensitive) ? acPath : acPath + lcSuffix;
}

QString DefaultSetName(const TVXCameraHardware& acHardware)
{
    QString lcName;
    for (const QChar lcChar : ModelText(acHardware))
        if ((lcChar >= QLatin1Char('a') && lcChar <= QLatin1Char('z')) ||
            (lcChar >= QLatin1Char('A') && lcChar <= QLatin1Char('Z')) ||
            (lcChar >= QLatin1Char('0') && lcChar <= QLatin1Char('9')) || lcChar == QLatin1Char('-') ||
            lcChar == QLatin1Char('_'))
            lcName += lcChar;
    return lcName.isEmpty() ? QString::fromLatin1(kFallbackSetName) : lcName;
}

bool WriteCalibrationSet(const QString& acPath, const TVXCameraHardware& acHardware, const tsCalibrationSetHeader& acHeader,
                         const tcWavelengthCalibration& acModel, QString& arReason)
{
    // Built afresh and renamed over the old file once whole: the old file is never read.
    tcSettingsDraft lcDraft;
    if (lcDraft.IsValid())
    {
        QSettings& lcFile = lcDraft.Settings();
        lcFile.beginGroup(QString::fromLatin1(kHeaderGroup));
        lcFile.setValue(QStringLiteral("dateTime"), QDateTime::currentDateTime().toString(Qt::TextDate));
        lcFile.setValue(QStringLiteral("model"), ModelText(acHardware));
        lcFile.setValue(QStringLiteral("serial"), static_cast<int>(acHardware.SerialNumber));
        lcFile.setValue(QStringLiteral("version"), kSetFileVersion);
        lcFile.setValue(QStringLiteral("lightsrcsndgrating"), acHeader.LightSourceAndGrating);
        lcFile.setValue(QStringLiteral("wavelength"), acHeader.LaserNm);
        lcFile.endGroup();
        acModel.writeCalibrationParams(lcFile);
    }
    arReason = SaveSettingsDraft(lcDraft, acPath);
    return arReason.isEmpty();
}

bool ReadCalibrationSet(const QString& acPath, tcWavelengthCalibration& arModel, QString& arReason)
{
    // One bounded read; the check and the settings library (through a private copy) take the same bytes.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kMaxCalibrationSetBytes);
    if (!lsRead.Ok())
    {
        arReason = lsRead.Reason;
        return false;
    }
    // A set holds texts and numbers: plain or typed floats. Qt's loader of other typed values (lists,
    // pictures) trusts the counts in the file, so a damaged value could make it allocate without
    // bound; such a file is refused before the settings library reads it.
    const int lnBadLine = FirstOtherTypedLineInText(lsRead.Bytes, {eSettingsFloat});
    if (lnBadLine != kSettingsValuesPass)
    {
        arReason = TrSetFile("%1: line %2 holds a value that is not a number").arg(acPath).arg(lnBadLine);
        return false;
    }
    tcSettingsCopy lcCopy(lsRead.Bytes);
    if (!lcCopy.IsValid())
    {
        arReason = TrSetFile("The file %1 cannot be read").arg(acPath);
        return false;
    }
    QSettings& lcFile = lcCopy.Settings();
    if (lcFile.status() != QSettings::NoError)
    {
        arReason = TrSetFile("Error %1 loading file %2").arg(lcFile.status()).arg(acPath);
        return false;
    }
    tcWavelengthCalibration lcModel(arModel);
    QString lcReason;
    if (!lcModel.readCalibrationParams(lcFile, lcReason))
    {
        arReason = TrSetFile("%1: %2").arg(acPath, lcReason);
        return false;
    }
    arModel = lcModel;
    return true;
}
