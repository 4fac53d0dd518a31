// SettingsBytes.cpp - settings files through private copies.
#include "SettingsBytes.h"

#include "BoundedFile.h"
#include "FileReplace.h"

#include <QCoreApplication>
#include <QFile>

namespace
{
const char* const kPrivateName = "settings.ini";
// A draft holds what one save writes; the largest (a params file) stays far below this.
constexpr qint64 kLargestDraftBytes = 16 * 1024 * 1024;
} // namespace

tcSettingsCopy::tcSettingsCopy(const QByteArray& acBytes)
{
    if (!mcDir.isValid()) return;
    const QString lcPath = mcDir.filePath(QLatin1String(kPrivateName));
    QFile lcFile(lcPath);
    if (!lcFile.open(QIODevice::WriteOnly) || lcFile.write(acBytes) != acBytes.size() || !lcFile.flush()) return;
    lcFile.close();
    mpSettings = std::make_unique<QSettings>(lcPath, QSettings::IniFormat);
}

tcSettingsDraft::tcSettingsDraft()
{
    if (!mcDir.isValid()) return;
    mcPath = mcDir.filePath(QLatin1String(kPrivateName));
    mpSettings = std::make_unique<QSettings>(mcPath, QSettings::IniFormat);
}

bool tcSettingsDraft::Bytes(QByteArray& arBytes)
{
    arBytes.clear();
    if (!mpSettings) return false;
    mpSettings->sync();
    if (mpSettings->status() != QSettings::NoError) return false;
    const tsFileBytes lsRead = ReadBoundedFile(mcPath, kLargestDraftBytes);
    // Nothing written leaves no file: an empty settings file.
    if (lsRead.Refusal == eFileMissing) return true;
    arBytes = lsRead.Bytes;
    return lsRead.Ok();
}

QString SaveSettingsDraft(tcSettingsDraft& arDraft, const QString& acPath)
{
    QByteArray lcBytes;
    if (!arDraft.Bytes(lcBytes))
        return QCoreApplication::translate("SettingsBytes", "The file %1 cannot be saved: its settings could not be built")
            .arg(acPath);
    return ReplaceFileWith(acPath, lcBytes);
}
