// FileRead.h - reading a whole small file through one checked descriptor, for the library's own
// text files: the path is opened once, without blocking, and only a regular file is read, at most
// to its reader's limit. Whatever is checked or parsed afterwards works on the bytes returned.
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
    TooLarge,  // more bytes than the reader's limit (an endless or growing file among them)
    Failed,    // opening or reading failed otherwise (see the error number)
};

struct tsFileRead
{
    std::string Bytes;
    teFileRefusal Refusal = teFileRefusal::None;
    // The system's error number where opening or reading failed, else 0.
    int Error = 0;
    // The limit the file was read against, for the refusal text.
    std::size_t LimitBytes = 0;

    bool Ok() const { return Refusal == teFileRefusal::None; }
    // Why the file was refused, for the operator ("not a regular file (FIFO)", "larger than N
    // bytes", the system's text for a failed open or read); empty when it was read.
    std::string Reason() const;
};

// Opens acPath once (read only, non-blocking, close-on-exec), refuses anything but a regular
// file, and reads at most anLimitBytes: one byte more and the file is refused as too large, so a
// file that reports size 0 but never ends (/proc/self/pagemap) costs no more than the limit.
tsFileRead ReadWholeFile(const std::string& acPath, std::size_t anLimitBytes);
