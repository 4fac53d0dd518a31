// BinFile.cpp - writing and checked reading of bin files (see BinFile.h).
#include "BinFile.h"

#include "BoundedFile.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace
{
const char* const kBinFileFolder = "binfiles";
const char* const kIniSuffix = ".ini";
const char* const kVerticalArray = "vertical";
const char* const kHorizontalArray = "horizontal";
const char* const kBinsKey = "bins";
constexpr int kMaxCodeValue = 255;
// The error texts are shown by the binning dialog, so they are translated in its context, as its
// own texts are.
const char* const kDialogContext = "tcBinSetup";

QString DialogTr(const char* acText)
{
    return QCoreApplication::translate(kDialogContext, acText);
}

// The camera's size key the file lacks, as the mismatch message's second sentence; empty when it
// has the key (the file then names another camera).
QString MissingSizeKey(const QSettings& acFile, const char* apKey)
{
    if (acFile.contains(QStringLiteral("Camera/") + QLatin1String(apKey))) return QString();
    return QLatin1Char(' ') + DialogTr("The file has no key \"%1\" in the group \"Camera\".").arg(QLatin1String(apKey));
}

QStringList CodesAsTexts(const tmBinSet& acSet)
{
    QStringList lcTexts;
    lcTexts.reserve(static_cast<int>(acSet.size()));
    for (std::uint8_t lnCode : acSet)
    {
        lcTexts << QString::number(lnCode);
    }
    return lcTexts;
}

void WriteSets(QSettings& arFile, const char* apArray,
               const std::array<tmBinSet, kBinSetCount>& acSets)
{
    arFile.beginWriteArray(QLatin1String(apArray), kBinSetCount);
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        arFile.setArrayIndex(lnSet);
        arFile.setValue(QLatin1String(kBinsKey), CodesAsTexts(acSets[static_cast<size_t>(lnSet)]));
    }
    arFile.endArray();
}

// One array of the file into arSets; false with arError naming the entry and item at fault.
bool ReadSets(QSettings& arFile, const char* apArray, int anLength,
              std::array<tmBinSet, kBinSetCount>& arSets, int& arCount, QString& arError)
{
    static const QRegularExpression kcWholeDecimal(QStringLiteral("^[0-9]{1,3}$"));
    const int lnEntries = arFile.beginReadArray(QLatin1String(apArray));
    arCount = qBound(0, lnEntries, kBinSetCount);
    for (int lnSet = 0; lnSet < arCount; ++lnSet)
    {
        arFile.setArrayIndex(lnSet);
        const QStringList lcItems = arFile.value(QLatin1String(kBinsKey)).toStringList();
        const int lnItems = lcItems.size();
        const bool lbLengthOk = anLength >= 0 ? lnItems == anLength : lnItems <= kBinSetMaxCodes;
        if (!lbLengthOk)
        {
            arError = DialogTr("%1 entry %2 holds %3 codes, the sets here hold %4")
                          .arg(QLatin1String(apArray))
                          .arg(lnSet + 1)
                          .arg(lnItems)
                          .arg(anLength >= 0 ? QString::number(anLength)
                                             : DialogTr("at most %1").arg(kBinSetMaxCodes));
            arFile.endArray();
            return false;
        }
        tmBinSet& lrSet = arSets[static_cast<size_t>(lnSet)];
        lrSet.clear();
        lrSet.reserve(static_cast<size_t>(lnItems));
        for (int lnItem = 0; lnItem < lnItems; ++lnItem)
        {
            const QString lcItem = lcItems[lnItem].trimmed();
            const int lnValue = lcItem.toInt();
            if (!kcWholeDecimal.match(lcItem).hasMatch() || lnValue > kMaxCodeValue)
            {
                arError = DialogTr("%1 entry %2, bins item %3 \"%4\" is no code 0 to %5")
                              .arg(QLatin1String(apArray))
                              .arg(lnSet + 1)
                              .arg(lnItem + 1)
                              .arg(lcItem.left(16))
                              .arg(kMaxCodeValue);
                arFile.endArray();
                return false;
            }
            lrSet.push_back(static_cast<std::uint8_t>(lnValue));
        }
    }
    arFile.endArray();
    return true;
}

bool ReadSequence(QSettings& arFile, const QString& acKey, QStringList& arCells, QString& arError)
{
    arCells = arFile.value(acKey).toStringList();
    for (int lnItem = 0; lnItem < arCells.size(); ++lnItem)
    {
        arCells[lnItem] = arCells[lnItem].trimmed();
        if (!IsSequenceCellText(arCells[lnItem].toStdString()))
        {
            arError = DialogTr("sequences/%1 item %2 \"%3\" is neither NA nor a set 1 to %4")
                          .arg(acKey)
                          .arg(lnItem + 1)
                          .arg(arCells[lnItem].left(16))
                          .arg(kBinSetCount);
            return false;
        }
    }
    if (arCells.size() > kBinSequenceSteps)
    {
        arCells = arCells.mid(0, kBinSequenceSteps);
    }
    return true;
}
} // namespace

bool SaveBinFile(const QString& acPath, const tsBinFileSetup& acSetup, QString& arError)
{
    // Built afresh and renamed over the target once whole (ReplaceFileWith): no group of an earlier
    // save survives, the old file is never read, a FIFO or device target is refused, and a failed
    // write leaves the earlier file whole.
    tcSettingsDraft lcDraft;
    if (lcDraft.IsValid())
    {
        QSettings& lcFile = lcDraft.Settings();
        if (acSetup.HasCamera)
        {
            lcFile.beginGroup(QStringLiteral("Camera"));
            lcFile.setValue(QStringLiteral("manufacturer"), acSetup.Manufacturer);
            lcFile.setValue(QStringLiteral("model"), acSetup.Model);
            lcFile.setValue(QStringLiteral("rows"), acSetup.Rows);
            lcFile.setValue(QStringLiteral("cols"), acSetup.Cols);
            lcFile.endGroup();
        }
        WriteSets(lcFile, kVerticalArray, acSetup.Vertical);
        WriteSets(lcFile, kHorizontalArray, acSetup.Horizontal);
        lcFile.beginGroup(QStringLiteral("sequences"));
        lcFile.setValue(QStringLiteral("vertical"), acSetup.SequenceV);
        lcFile.setValue(QStringLiteral("horizontal"), acSetup.SequenceH);
        lcFile.endGroup();
    }
    arError = SaveSettingsDraft(lcDraft, acPath);
    return arError.isEmpty();
}

bool LoadBinFile(const QString& acPath, const tsBinFileExpect& acExpect, tsBinFileSetup& arSetup,
                 QString& arError)
{
    // One bounded read; the check and the settings library (through a private copy) take the same bytes.
    const tsFileBytes lsBytes = ReadBoundedFile(acPath, kBinFileMaxBytes);
    if (!lsBytes.Ok())
    {
        if (lsBytes.Refusal == eFileMissing)
            arError = DialogTr("Bin file %1 does not exist").arg(acPath);
        else if (lsBytes.Refusal == eFileTooLarge)
            arError = DialogTr("Bin file %1 holds more than a bin file's %2 bytes").arg(acPath).arg(kBinFileMaxBytes);
        else
            arError = DialogTr("Bin file %1 cannot be read: %2").arg(acPath, lsBytes.Cause);
        return false;
    }
    // Random bytes or a file of another kind would read as a bin file without keys and end, with a
    // camera, as a size mismatch that names no cause.
    int lnTextLine = 0;
    const qint64 lnNonText = FirstNonTextByte(lsBytes.Bytes, lnTextLine);
    if (lnNonText > 0)
    {
        arError = DialogTr("%1 is not a bin file: byte %2 (line %3) is not text")
                      .arg(acPath)
                      .arg(lnNonText)
                      .arg(lnTextLine);
        return false;
    }
    // A bin file holds texts, numbers and lists, an empty list written as the empty value; any
    // other typed value is refused before the settings library decodes it, trusting its counts.
    const int lnBadLine = FirstOtherTypedLineInText(lsBytes.Bytes, {eSettingsEmpty});
    if (lnBadLine != kSettingsValuesPass)
    {
        arError = DialogTr("Bin file %1: line %2 holds a value that is not a number, text or list")
                      .arg(acPath)
                      .arg(lnBadLine);
        return false;
    }
    tcSettingsCopy lcCopy(lsBytes.Bytes);
    if (!lcCopy.IsValid())
    {
        arError = DialogTr("Bin file %1 cannot be read").arg(acPath);
        return false;
    }
    QSettings& lcFile = lcCopy.Settings();
    if (lcFile.status() != QSettings::NoError)
    {
        arError = DialogTr("Error %1 loading file %2")
                      .arg(static_cast<int>(lcFile.status()))
                      .arg(acPath);
        return false;
    }
    // A file without the groups is some other settings file; one with any of them keeps the
    // checks below (a file saved without a camera has no group "Camera").
    const QStringList lcGroups = lcFile.childGroups();
    const QStringList lcBinGroups{QStringLiteral("Camera"), QLatin1String(kVerticalArray),
                                  QLatin1String(kHorizontalArray), QStringLiteral("sequences")};
    if (std::none_of(lcBinGroups.cbegin(), lcBinGroups.cend(),
                     [&lcGroups](const QString& acGroup) { return lcGroups.contains(acGroup); }))
    {
        arError = DialogTr("%1 is not a bin file: it holds none of the groups %2")
                      .arg(acPath, lcBinGroups.join(QStringLiteral(", ")));
        return false;
    }
    tsBinFileSetup lcRead;
    lcFile.beginGroup(QStringLiteral("Camera"));
    lcRead.HasCamera = lcFile.contains(QStringLiteral("model"));
    lcRead.Manufacturer = lcFile.value(QStringLiteral("manufacturer")).toString();
    lcRead.Model = lcFile.value(QStringLiteral("model")).toString();
    lcRead.Rows = lcFile.value(QStringLiteral("rows"), 0).toInt();
    lcRead.Cols = lcFile.value(QStringLiteral("cols"), 0).toInt();
    lcFile.endGroup();
    if (acExpect.HasDescriptor)
    {
        if (lcRead.Cols != acExpect.DescriptorCols)
        {
            arError = DialogTr("Column count mismatch... file says %1, current camera has %2 "
                                     "columns")
                          .arg(lcRead.Cols)
                          .arg(acExpect.DescriptorCols) +
                      MissingSizeKey(lcFile, "cols");
            return false;
        }
        if (lcRead.Rows != acExpect.DescriptorRows)
        {
            arError = DialogTr("Row count mismatch... file says %1, current camera has %2 rows")
                          .arg(lcRead.Rows)
                          .arg(acExpect.DescriptorRows) +
                      MissingSizeKey(lcFile, "rows");
            return false;
        }
    }
    QString lcEntryError;
    if (!ReadSets(lcFile, kVerticalArray, acExpect.VertLength, lcRead.Vertical,
                  lcRead.VerticalCount, lcEntryError) ||
        !ReadSets(lcFile, kHorizontalArray, acExpect.HorzLength, lcRead.Horizontal,
                  lcRead.HorizontalCount, lcEntryError))
    {
        arError = DialogTr("Bin file %1: %2").arg(acPath, lcEntryError);
        return false;
    }
    lcFile.beginGroup(QStringLiteral("sequences"));
    const bool lbSequencesOk =
        ReadSequence(lcFile, QStringLiteral("vertical"), lcRead.SequenceV, lcEntryError) &&
        ReadSequence(lcFile, QStringLiteral("horizontal"), lcRead.SequenceH, lcEntryError);
    lcFile.endGroup();
    if (!lbSequencesOk)
    {
        arError = DialogTr("Bin file %1: %2").arg(acPath, lcEntryError);
        return false;
    }
    arSetup = lcRead;
    return true;
}

QString BinFileBaseName(const QString& acCameraText)
{
    // Qt 4's \W matched every non-word character of Unicode; Qt 5 needs the Unicode option for it.
    static const QRegularExpression kcNonWord(QStringLiteral("\\W+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QString lcName = acCameraText;
    return lcName.replace(kcNonWord, QStringLiteral("_"));
}

QString DefaultBinFilePath(const QString& acCameraText)
{
    return QStringLiteral("%1/%2/%3")
        .arg(QCoreApplication::applicationDirPath(), QLatin1String(kBinFileFolder),
             BinFileBaseName(acCameraText) + QLatin1String(kIniSuffix));
}

QString WithIniSuffix(const QString& acPath)
{
    if (acPath.endsWith(QLatin1String(kIniSuffix), Qt::CaseInsensitive))
    {
        return acPath;
    }
    return acPath + QLatin1String(kIniSuffix);
}
