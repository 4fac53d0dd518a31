// BadTargets.h - the save targets no writer may damage: a FIFO, a device node (made with mknod in
// the test's folder), /dev/full named as the target, an existing file with a damaged typed value
// (a writer that read the old file first would choke on it), a folder without write rights, and a
// full disk (the process's file size limit, which fails a write as a full disk does). Writers'
// tests run the whole list as one table and check the old file after each save.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

enum teBadTarget
{
    eTargetFifo,
    eTargetDevice,
    eTargetDevFull,
    eTargetDamaged,
    eTargetReadOnlyFolder,
    eTargetFullDisk,
};

// Adds the rows under the columns "Target" (int) and "Saved" (bool: the save goes through, the
// damaged old file is replaced without being read; every other row is refused or fails).
void AddBadTargetRows();

// A value the settings library would decode trusting a count inside it: the line the loaders refuse.
extern const QByteArray kDamagedTypedLine;

class tcBadTarget
{
public:
    // Makes the target named acFileName in acFolder; acOld is the old file's bytes (a damaged
    // target gets kDamagedTypedLine after them).
    tcBadTarget(teBadTarget aeKind, const QString& acFolder, const QString& acFileName, const QByteArray& acOld);
    ~tcBadTarget();
    bool IsMade() const { return mbMade; }
    QString Path() const { return mcPath; }
    // True when the target is what it was before the save: the same node kind, the same bytes.
    bool Unchanged() const;

private:
    teBadTarget meKind;
    QString mcFolder;
    QString mcPath;
    QByteArray mcOld;
    bool mbMade = false;
    bool mbLimited = false;
    rlimit msOldLimit{};
    void (*mpOldHandler)(int) = nullptr;
    bool mbRightsDropped = false;
};
