// SettingsBytes.h - the settings (INI) format read from and written to bytes. The settings library
// reads and writes only by path, and a save through it reads and parses the old file first; so a
// reader hands it a private copy of the bytes it read (in a fresh temporary folder of its own), and
// a save builds its file in a fresh private file and takes the bytes back for ReplaceFileWith.
#pragma once

#include "PravixExport.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The settings held in acBytes. Settings() is only valid when IsValid().
class PRAVIX_EXPORT tcSettingsCopy
{
public:
    explicit tcSettingsCopy(const QByteArray& acBytes);
    bool IsValid() const { return mpSettings != nullptr; }
    QSettings& Settings() { return *mpSettings; }

private:
    QTemporaryDir mcDir;
    std::unique_ptr<QSettings> mpSettings;
};

// A settings file built from nothing; Bytes() is what it holds.
class PRAVIX_EXPORT tcSettingsDraft
{
public:
    tcSettingsDraft();
    bool IsValid() const { return mpSettings != nullptr; }
    QSettings& Settings() { return *mpSettings; }
    // The file's bytes (empty and false when it could not be written).
    bool Bytes(QByteArray& arBytes);

private:
    QTemporaryDir mcDir;
    QString mcPath;
    std::unique_ptr<QSettings> mpSettings;
};

// Saves a draft as acPath; empty on success, else the reason naming acPath.
PRAVIX_EXPORT QString SaveSettingsDraft(tcSettingsDraft& arDraft, const QString& acPath);
