// RecordingFiles.cpp - a recording's frame folder, frame names, reading a recording file with its
// checks, and removing its frames.
#include "RecordingFiles.h"

#include "BoundedFile.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

namespace
{
const char* const kDirKey = "dir";
const char* const kFormatKey = "format";
const char* const kFrameFolderSuffix = ".d";
// A recording file holds two short keys; anything near this size is no recording file.
constexpr qint64 kMaxRecordingFileBytes = 64 * 1024;

QString CleanAbsolute(const QString& acPath)
{
    return QDir::cleanPath(QFileInfo(acPath).absoluteFilePath());
}
} // namespace

namespace RecordingFiles
{
QString FrameDirectory(const QString& acRecordingFile)
{
    const QFileInfo lcInfo(acRecordingFile);
    // baseName() is the name up to the first dot: run.a.rec records into run.d.
    return QStringLiteral("%1/%2%3")
        .arg(lcInfo.absolutePath(), lcInfo.baseName(), QString::fromLatin1(kFrameFolderSuffix));
}

QString FrameFileName(uint32_t anImageNo, const QString& acFormat)
{
    return QStringLiteral("%1.%2").arg(anImageNo, kFrameNumberDigits, 10, QLatin1Char('0')).arg(acFormat);
}

bool IsFrameFileName(const QString& acName, const QString& acFormat)
{
    if (acFormat.isEmpty() || acName.size() != kFrameNumberDigits + 1 + acFormat.size()) return false;
    for (int lnIndex = 0; lnIndex < kFrameNumberDigits; ++lnIndex)
        if (acName.at(lnIndex) < QLatin1Char('0') || acName.at(lnIndex) > QLatin1Char('9')) return false;
    return acName.at(kFrameNumberDigits) == QLatin1Char('.') &&
           acName.midRef(kFrameNumberDigits + 1) == acFormat;
}

bool IsRecordFormat(const QString& acFormat)
{
    return acFormat == QLatin1String("pvi") || acFormat == QLatin1String("tif");
}

bool IsReplayFormat(const QString& acFormat)
{
    return IsRecordFormat(acFormat) || acFormat == QLatin1String("csv");
}

QList<tsFrameEntry> FrameEntries(const QString& acDirectory, const QString& acFormat)
{
    QList<tsFrameEntry> lcEntries;
    if (acDirectory.isEmpty() || !IsReplayFormat(acFormat)) return lcEntries;
    // Every kind of entry is listed (broken links through System): what is named like a frame but
    // is none must be reported, not silently passed over.
    const QStringList lcNames = QDir(acDirectory).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& lrName : lcNames)
    {
        if (!IsFrameFileName(lrName, acFormat)) continue;
        // Judged by the entry's status alone, never by opening it: a FIFO would block an open.
        const QByteArray lcPath = QFile::encodeName(QStringLiteral("%1/%2").arg(acDirectory, lrName));
        tsFrameEntry lsEntry;
        lsEntry.Name = lrName;
        struct stat lsOwn;
        struct stat lsTarget;
        const bool lbOwn = ::lstat(lcPath.constData(), &lsOwn) == 0;
        lsEntry.IsFolder = lbOwn && S_ISDIR(lsOwn.st_mode);
        if (::stat(lcPath.constData(), &lsTarget) != 0)
            lsEntry.NotFrameKind = QCoreApplication::translate("RecordingFiles", "a broken link");
        else if (!S_ISREG(lsTarget.st_mode))
            lsEntry.NotFrameKind = NonRegularFileKind(lsTarget.st_mode);
        lcEntries << lsEntry;
    }
    return lcEntries;
}

QStringList FrameFiles(const QString& acDirectory, const QString& acFormat)
{
    QStringList lcFrames;
    for (const tsFrameEntry& lrEntry : FrameEntries(acDirectory, acFormat))
        if (lrEntry.IsFrame()) lcFrames << lrEntry.Name;
    return lcFrames;
}

QStringList RemovableFrames(const QString& acDirectory, const QString& acFormat)
{
    QStringList lcNames;
    for (const tsFrameEntry& lrEntry : FrameEntries(acDirectory, acFormat))
        if (!lrEntry.IsFolder) lcNames << lrEntry.Name;
    return lcNames;
}

int64_t HighestFrameNumber(const QString& acDirectory, const QString& acFormat)
{
    const QStringList lcNames = RemovableFrames(acDirectory, acFormat);
    if (lcNames.isEmpty()) return -1;
    return lcNames.last().left(kFrameNumberDigits).toLongLong();
}

tsRecording ReadRecording(const QString& acRecordingFile, bool abForReplay)
{
    tsRecording lsRecording;
    lsRecording.Directory = FrameDirectory(acRecordingFile);
    // One bounded read; the check and the settings library (through a private copy) take the same bytes.
    const tsFileBytes lsRead = ReadBoundedFile(acRecordingFile, kMaxRecordingFileBytes);
    if (lsRead.Refusal == eFileMissing)
    {
        lsRecording.Missing = true;
        lsRecording.Error = QStringLiteral("Recording file %1 not found").arg(acRecordingFile);
        return lsRecording;
    }
    if (!lsRead.Ok())
    {
        lsRecording.Error = QStringLiteral("Recording file %1 cannot be read: %2").arg(acRecordingFile, lsRead.Cause);
        return lsRecording;
    }
    // Its two keys are texts: a typed value would be decoded trusting the counts inside it.
    const int lnBadLine = FirstOtherTypedLineInText(lsRead.Bytes, {});
    if (lnBadLine != kSettingsValuesPass)
    {
        lsRecording.Error = QStringLiteral("%1 is not a recording file: line %2 holds a value that is not text")
                                .arg(acRecordingFile)
                                .arg(lnBadLine);
        return lsRecording;
    }
    tcSettingsCopy lcCopy(lsRead.Bytes);
    if (!lcCopy.IsValid())
    {
        lsRecording.Error = QStringLiteral("Recording file %1 cannot be read").arg(acRecordingFile);
        return lsRecording;
    }
    QSettings& lcSettings = lcCopy.Settings();
    const QString lcDir = lcSettings.value(QLatin1String(kDirKey)).toString();
    lsRecording.Format = lcSettings.value(QLatin1String(kFormatKey)).toString();
    if (lcSettings.status() != QSettings::NoError || lcDir.isEmpty())
    {
        lsRecording.Error = QStringLiteral("%1 is not a recording file").arg(acRecordingFile);
        return lsRecording;
    }
    if (CleanAbsolute(lcDir) != CleanAbsolute(lsRecording.Directory))
    {
        lsRecording.Error = QStringLiteral("Recording %1 names the folder %2, not its own folder %3")
                                .arg(acRecordingFile, lcDir, lsRecording.Directory);
        return lsRecording;
    }
    const bool lbFormatOk = abForReplay ? IsReplayFormat(lsRecording.Format) : IsRecordFormat(lsRecording.Format);
    if (!lbFormatOk)
    {
        lsRecording.Error =
            QStringLiteral("Recording %1 names an unknown format \"%2\"").arg(acRecordingFile, lsRecording.Format);
        return lsRecording;
    }
    lsRecording.Ok = true;
    return lsRecording;
}

QString WriteRecording(const QString& acRecordingFile, const QString& acFormat)
{
    // Built afresh and renamed over an earlier file once whole: the old file is never read.
    tcSettingsDraft lcDraft;
    if (lcDraft.IsValid())
    {
        lcDraft.Settings().setValue(QLatin1String(kDirKey), FrameDirectory(acRecordingFile));
        lcDraft.Settings().setValue(QLatin1String(kFormatKey), acFormat);
    }
    return SaveSettingsDraft(lcDraft, acRecordingFile);
}

bool RemoveFrame(const QString& acDirectory, const QString& acName)
{
    // QFile::remove unlinks a link itself; its target stays.
    const QString lcPath = QStringLiteral("%1/%2").arg(acDirectory, acName);
    const QFileInfo lcInfo(lcPath);
    if (lcInfo.isDir() && !lcInfo.isSymLink()) return false;
    return QFile::remove(lcPath);
}
} // namespace RecordingFiles
