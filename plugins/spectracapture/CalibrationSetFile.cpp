// CalibrationSetFile.cpp - writing and reading calibration set files.
#include "CalibrationSetFile.h"

#include "SettingsFileCheck.h"
#include "vxtypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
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
    QSettings lcFile(acPath, QSettings::IniFormat);
    lcFile.clear();
    lcFile.beginGroup(QString::fromLatin1(kHeaderGroup));
    lcFile.setValue(QStringLiteral("dateTime"), QDateTime::currentDateTime().toString(Qt::TextDate));
    lcFile.setValue(QStringLiteral("model"), ModelText(acHardware));
    lcFile.setValue(QStringLiteral("serial"), static_cast<int>(acHardware.SerialNumber));
    lcFile.setValue(QStringLiteral("version"), kSetFileVersion);
    lcFile.setValue(QStringLiteral("lightsrcsndgrating"), acHeader.LightSourceAndGrating);
    lcFile.setValue(QStringLiteral("wavelength"), acHeader.LaserNm);
    lcFile.endGroup();
    acModel.writeCalibrationParams(lcFile);
    lcFile.sync();
    if (lcFile.status() == QSettings::NoError) return true;
    arReason = TrSetFile("Error %1 writing file %2").arg(lcFile.status()).arg(acPath);
    return false;
}

bool ReadCalibrationSet(const QString& acPath, tcWavelengthCalibration& arModel, QString& arReason)
{
    // Checked before the settings library opens it: a missing file would read as an empty set, a
    // FIFO would block.
    const QFileInfo lcInfo(acPath);
    if (!lcInfo.exists())
    {
        arReason = TrSetFile("The file %1 does not exist").arg(acPath);
        return false;
    }
    if (!lcInfo.isFile())
    {
        arReason = TrSetFile("%1 is not a regular file").arg(acPath);
        return false;
    }
    if (lcInfo.size() > kMaxCalibrationSetBytes)
    {
        arReason = TrSetFile("The file %1 is larger than %2 bytes").arg(acPath).arg(kMaxCalibrationSetBytes);
        return false;
    }
    // A set holds texts and numbers: plain or typed floats. Qt's loader of other typed values (lists,
    // pictures) trusts the counts in the file, so a damaged value could make it allocate without
    // bound; such a file is refused before the settings library reads it.
    const int lnBadLine = FirstOtherTypedLineInFile(acPath, {eSettingsFloat});
    if (lnBadLine != kSettingsValuesPass)
    {
        arReason = lnBadLine == kSettingsFileUnreadable ? TrSetFile("The file %1 cannot be read").arg(acPath)
                                                         : TrSetFile("%1: line %2 holds a value that is not a number").arg(acPath).arg(lnBadLine);
        return false;
    }
    QSettings lcFile(acPath, QSettings::IniFormat);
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
