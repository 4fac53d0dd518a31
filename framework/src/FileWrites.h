// FileWrites.h - writing every byte of a list of memory parts to a file descriptor.
#pragma once

#include <sys/uio.h>

// Writes the parts in order, going on where a short write (a signal, a nearly full disk) stopped,
// as many parts per call as the system takes. The parts' pointers and lengths are used up on the
// way. False on a failed write, with errno set (ENOSPC for a write that took nothing).
bool WriteAllParts(int anFd, iovec* apParts, int anParts);

class QString;
// Opens the file at acPath for writing (anAccess: O_WRONLY or O_RDWR), created with anMode or
// emptied: the fast path of recording frames. A path that exists and is not a regular file (a
// FIFO, a device) is refused without a byte written. -1 on failure, with the reason in arError.
int OpenRegularForWriting(const QString& acPath, int anAccess, unsigned anMode, QString& arError);
