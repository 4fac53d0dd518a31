// BoundedFile.h - the one way a file is read: the path is opened once (read only, non-blocking,
// close-on-exec), the descriptor is checked to be a regular file of at most the reader's limit,
// and no byte past the size it reported at open is taken, so a FIFO, a device, a folder, an
// endless or growing file, or a link swapped between two reads can neither block nor exhaust the
// reader. Every check and parse after
// it works on the bytes it returns; no reader opens the path a second time.
#pragma once

#include "PravixExport.h"

#include <QByteArray>
#include <QString>

// Why a read gave no bytes.
enum teFileRefusal
{
    eFileReadOk,
    eFileMissing,    // the path names nothing (a dangling link too)
    eFileNotRegular, // a FIFO, a device, a folder or a socket
    eFileTooLarge,   // reports more than the reader's limit
    eFileGrowing,    // gave more than the size it reported at open: growing, or endless (/proc)
    eFileUnreadable, // open or read failed otherwise (rights, an I/O error)
};

struct tsFileBytes
{
    teFileRefusal Refusal = eFileMissing;
    QByteArray Bytes;
    // Why it was refused, as a translated clause ("it is a FIFO, not a regular file", "it is larger
    // than 4096 bytes"), and as a sentence naming the file; both empty when the read succeeded.
    QString Cause;
    QString Reason;
    bool Ok() const { return Refusal == eFileReadOk; }
};

// The whole file at acPath, when it is a regular file of at most anMaxBytes bytes that does not
// grow while it is read.
PRAVIX_EXPORT tsFileBytes ReadBoundedFile(const QString& acPath, qint64 anMaxBytes);

// "a FIFO", "a device", "a folder", "a socket" or "not a regular file" for a stat mode that is
// not a regular file's (translated); shared with the writer that refuses such targets.
PRAVIX_EXPORT QString NonRegularFileKind(unsigned anStatMode);
