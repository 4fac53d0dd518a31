// FileReplace.h - the one way a file is saved: the bytes go to a new file beside the target, which
// is renamed over the target only once every byte is written. The old file is never read, a target
// that exists and is not a regular file (a FIFO, a device, a folder) is refused, and a failed write
// (a full disk, a read-only folder) leaves the old file as it was.
#pragma once

#include "PravixExport.h"

#include <QByteArray>
#include <QString>

// One replacement in steps, for writers that produce the file themselves (through the descriptor,
// or by the new file's path for a library that opens it). Destroyed before Commit, it removes the
// new file and the target stays as it was.
class PRAVIX_EXPORT tcFileReplacement
{
public:
    explicit tcFileReplacement(const QString& acTarget);
    ~tcFileReplacement();
    tcFileReplacement(const tcFileReplacement&) = delete;
    tcFileReplacement& operator=(const tcFileReplacement&) = delete;

    // Checks the target and creates the new file beside it; false with Error() set.
    bool Begin();
    int Fd() const { return mnFd; }
    QString NewPath() const { return mcNewPath; }
    // Writes every byte to the new file; false with Error() set.
    bool Write(const QByteArray& acBytes);
    // Flushes the new file to disk and renames it over the target; false with Error() set.
    bool Commit();
    // Marks a write the caller made itself as failed, with the system's errno.
    void Fail(int anErrno);
    // A translated sentence naming the target and the cause.
    QString Error() const { return mcError; }

private:
    void SetError(const QString& acCause);
    void Discard();

    QString mcTarget;
    QString mcFinalPath; // the target, or the regular file a link target names
    QString mcNewPath;
    QString mcError;
    int mnFd = -1;
    bool mbCommitted = false;
};

// Saves acBytes as the file acPath; empty on success, else the reason (a translated sentence
// naming the file).
PRAVIX_EXPORT QString ReplaceFileWith(const QString& acPath, const QByteArray& acBytes);

// Refuses a target that exists and is not a regular file, for writers that keep their own fast
// path (recording frames): empty when acPath is missing or a regular file, else the reason.
PRAVIX_EXPORT QString NonRegularTargetRefusal(const QString& acPath);
