// TiffStripFile.h - a new TIFF file whose single strip goes out from wherever its rows lie. libtiff
// writes the head and the directory through this file's own procedures, as it would through its
// own; the strip it is handed as one raw write, which the caller's strip writer carries out on the
// file (rows straight from the caller's buffer, or converted a block at a time), so the bytes on
// disk are those libtiff would write from one buffer holding the whole strip.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// libtiff's handle (tiffio.h declares the same type).
typedef struct tiff TIFF;

class tcTiffStripFile
{
public:
    // Writes the strip's bytes in file order to the descriptor; false when a write failed.
    using tfStripWriter = std::function<bool(int anFd)>;

    // Creates or replaces acPath, open for libtiff to write; Tiff() is null when that failed.
    explicit tcTiffStripFile(const QString& acPath);
    ~tcTiffStripFile();
    tcTiffStripFile(const tcTiffStripFile&) = delete;
    tcTiffStripFile& operator=(const tcTiffStripFile&) = delete;

    TIFF* Tiff() const { return mpTiff; }
    // Writes strip 0, anBytes long, through afWriter as one raw strip: false when afWriter or
    // libtiff failed.
    bool WriteStrip(int64_t anBytes, const tfStripWriter& afWriter);
    // Why the file failed: the system's errno of the first open, write, seek or close that did
    // (ENOSPC for a full disk), 0 while none has. libtiff reports only that a write failed.
    int Errno() const { return mnErrno; }

private:
    struct tsProcs;
    void NoteFailure(int anErrno);

    int mnFd = -1;
    int mnErrno = 0;
    TIFF* mpTiff = nullptr;
    // The writer of the strip libtiff is writing now: its address is the data libtiff hands over.
    const tfStripWriter* mpStrip = nullptr;
};
