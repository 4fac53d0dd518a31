// TiffStripFile.cpp - libtiff's client procedures over a plain descriptor, with the strip handed
// to the caller's writer.
#include "TiffStripFile.h"

#include "FileWrites.h"

#include <QFile>

#include <tiffio.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// What TIFFOpen asks for a new file: read and write for everyone the umask allows.
constexpr mode_t kNewTiffMode = 0666;
const char* const kWriteMode = "w";
} // namespace

struct tcTiffStripFile::tsProcs
{
    static tcTiffStripFile* File(thandle_t apHandle) { return static_cast<tcTiffStripFile*>(apHandle); }

    static tmsize_t Read(thandle_t apHandle, void* apData, tmsize_t anSize)
    {
        ssize_t lnDone;
        do
            lnDone = ::read(File(apHandle)->mnFd, apData, size_t(anSize));
        while (lnDone < 0 && errno == EINTR);
        return tmsize_t(lnDone);
    }

    static tmsize_t Write(thandle_t apHandle, void* apData, tmsize_t anSize)
    {
        tcTiffStripFile* lpFile = File(apHandle);
        if (lpFile->mpStrip != nullptr && apData == lpFile->mpStrip)
        {
            const tfStripWriter* lpStrip = lpFile->mpStrip;
            lpFile->mpStrip = nullptr;
            if ((*lpStrip)(lpFile->mnFd)) return anSize;
            lpFile->NoteFailure(errno);
            return tmsize_t(-1);
        }
        iovec lsPart{apData, size_t(anSize)};
        if (WriteAllParts(lpFile->mnFd, &lsPart, 1)) return anSize;
        lpFile->NoteFailure(errno);
        return tmsize_t(-1);
    }

    static toff_t Seek(thandle_t apHandle, toff_t anOffset, int anWhence)
    {
        const off_t lnAt = ::lseek(File(apHandle)->mnFd, off_t(anOffset), anWhence);
        if (lnAt < 0) File(apHandle)->NoteFailure(errno);
        return toff_t(lnAt);
    }

    static int Close(thandle_t apHandle)
    {
        tcTiffStripFile* lpFile = File(apHandle);
        const int lnResult = ::close(lpFile->mnFd);
        if (lnResult != 0) lpFile->NoteFailure(errno);
        lpFile->mnFd = -1;
        return lnResult;
    }

    static toff_t Size(thandle_t apHandle)
    {
        struct stat lsStat
        {
        };
        return ::fstat(File(apHandle)->mnFd, &lsStat) == 0 ? toff_t(lsStat.st_size) : toff_t(0);
    }

    // Nothing is mapped: libtiff then reads and writes through the procedures above.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

tcTiffStripFile::tcTiffStripFile(const QString& acPath)
{
    const QByteArray lcName = QFile::encodeName(acPath);
    // A frame target that is no regular file (a FIFO, a device) is refused unwritten.
    QString lcError;
    errno = 0;
    mnFd = OpenRegularForWriting(acPath, O_RDWR, kNewTiffMode, lcError);
    if (mnFd < 0)
    {
        // A target that is no regular file has no errno of its own; it cannot be written.
        NoteFailure(errno != 0 ? errno : EINVAL);
        return;
    }
    mpTiff = TIFFClientOpen(lcName.constData(), kWriteMode, this, &tsProcs::Read, &tsProcs::Write,
                            &tsProcs::Seek, &tsProcs::Close, &tsProcs::Size, &tsProcs::Map, &tsProcs::Unmap);
}

void tcTiffStripFile::NoteFailure(int anErrno)
{
    if (mnErrno == 0) mnErrno = anErrno;
}

tcTiffStripFile::~tcTiffStripFile()
{
    // TIFFClose closes the descriptor through Close.
    if (mpTiff) TIFFClose(mpTiff);
    if (mnFd >= 0) ::close(mnFd);
}

bool tcTiffStripFile::WriteStrip(int64_t anBytes, const tfStripWriter& afWriter)
{
    if (!mpTiff) return false;
    mpStrip = &afWriter;
    const tmsize_t lnWritten =
        TIFFWriteRawStrip(mpTiff, 0, const_cast<tfStripWriter*>(&afWriter), tmsize_t(anBytes));
    // libtiff refused before writing: the writer must not stay armed for its next write.
    const bool lbCalled = mpStrip == nullptr;
    mpStrip = nullptr;
    return lbCalled && lnWritten == tmsize_t(anBytes);
}
