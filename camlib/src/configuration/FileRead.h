// FileRead.h - reading a whole small file through one checked descriptor, for the library's own
// text files: the path is opened once, without blocking, and only a regular file is read, at most
// to its reader's limit and never past the size it reported at open. Whatever is checked or parsed afterwards works on the bytes returned.
#pragma once

#include <cstddef>
#include <string>

enum class teFileRefusal
{
    None,      // read whole: the bytes are the file
    Missing,   // no such file (or a folder on the way is missing)
    Fifo,      // not a regular file: a FIFO
    Device,    // not a regular file: a character or block device
    Folder,    // not a regular file: a folder
    Socket,    // not a regular file: a socket
    OtherKind, // not a regular file of any other kind
    TooLarge,  // reports more bytes than the reader's limit
    Growing,   // gave more than the size it reported at open: growing, or endless (/proc)
    Failed,    // opening or reading failed otherwise (see the error number)
};

struct tsFileRead
{
    std::string Bytes;
    teFileRefusal Refusal = teFileRefusal::None;
    // The system's error number where opening or reading failed, else 0.
    int Error = 0;
    // The limit the file was read against, and the size it reported at open, for the refusal text.
    std::size_t LimitBytes = 0;
    std::size_t ReportedBytes = 0;

    bool Ok() const { return Refusal == teFileRefusal::None; }
    // Why the file was refused, for the operator ("not a regular file (FIFO)", "larger than N
    // bytes", "growing or endless: ...", the system's text for a failed open or read); empty when
    // it was read.
    std::string Reason() const;
};

// Opens acPath once (read only, non-blocking, close-on-exec), refuses anything but a regular
// file and a file reporting more than anLimitBytes, and reads no more than the size reported at
// open: a file that gives more is refused as growing, so one that reports size 0 but never ends
// (/proc/self/pagemap) is refused after one chunk, whatever the limit.
tsFileRead ReadWholeFile(const std::string& acPath, std::size_t anLimitBytes);
