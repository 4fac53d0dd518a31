// FileRead.cpp - reading a whole small file through one checked descriptor.
#include "configuration/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
// Bytes asked of the kernel per read. A multiple of 8: some endless /proc files accept only
// reads of whole 8-byte entries, and they must be refused as growing, not as unreadable.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

teFileRefusal KindRefusal(mode_t anMode)
{
    if (S_ISREG(anMode)) return teFileRefusal::None;
    if (S_ISFIFO(anMode)) return teFileRefusal::Fifo;
    if (S_ISCHR(anMode) || S_ISBLK(anMode)) return teFileRefusal::Device;
    if (S_ISDIR(anMode)) return teFileRefusal::Folder;
    if (S_ISSOCK(anMode)) return teFileRefusal::Socket;
    return teFileRefusal::OtherKind;
}

tsFileRead Refused(teFileRefusal aeRefusal, int anError, std::size_t anLimitBytes)
{
    tsFileRead sRead;
    sRead.Refusal = aeRefusal;
    sRead.Error = anError;
    sRead.LimitBytes = anLimitBytes;
    return sRead;
}

// A socket cannot be opened (ENXIO); only its entry tells what it is. This looks at the entry
// without opening it, and only to word the refusal.
teFileRefusal OpenFailure(const std::string& acPath, int anError)
{
    if (anError == ENOENT || anError == ENOTDIR) return teFileRefusal::Missing;
    struct stat sStat;
    if (anError == ENXIO && ::stat(acPath.c_str(), &sStat) == 0 && S_ISSOCK(sStat.st_mode))
        return teFileRefusal::Socket;
    return teFileRefusal::Failed;
}

class tcDescriptor
{
  public:
    explicit tcDescriptor(int anFile) : mFile(anFile) {}
    ~tcDescriptor()
    {
        if (mFile >= 0) ::close(mFile);
    }
    tcDescriptor(const tcDescriptor&) = delete;
    tcDescriptor& operator=(const tcDescriptor&) = delete;
    int Get() const { return mFile; }

  private:
    int mFile;
};
} // namespace

std::string tsFileRead::Reason() const
{
    switch (Refusal)
    {
    case teFileRefusal::None: return std::string();
    case teFileRefusal::Fifo: return "not a regular file (FIFO)";
    case teFileRefusal::Device: return "not a regular file (device)";
    case teFileRefusal::Folder: return "not a regular file (folder)";
    case teFileRefusal::Socket: return "not a regular file (socket)";
    case teFileRefusal::OtherKind: return "not a regular file";
    case teFileRefusal::TooLarge: return "larger than " + std::to_string(LimitBytes) + " bytes";
    case teFileRefusal::Growing:
        return "growing or endless: it gave more than the " + std::to_string(ReportedBytes) + " bytes it reported";
    case teFileRefusal::Missing:
    case teFileRefusal::Failed: break;
    }
    return std::generic_category().message(Error);
}

tsFileRead ReadWholeFile(const std::string& acPath, std::size_t anLimitBytes)
{
    const tcDescriptor cFile(::open(acPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (cFile.Get() < 0)
    {
        const int nError = errno;
        return Refused(OpenFailure(acPath, nError), nError, anLimitBytes);
    }
    struct stat sStat;
    if (::fstat(cFile.Get(), &sStat) != 0) return Refused(teFileRefusal::Failed, errno, anLimitBytes);
    const teFileRefusal eKind = KindRefusal(sStat.st_mode);
    if (eKind != teFileRefusal::None) return Refused(eKind, 0, anLimitBytes);
    if (static_cast<unsigned long long>(sStat.st_size) > anLimitBytes)
        return Refused(teFileRefusal::TooLarge, 0, anLimitBytes);

    // Nothing past the size reported at open is taken: a file that gives more is being written
    // or never ends (/proc files report 0), and is refused after one chunk, not at the limit.
    const std::size_t nReported = static_cast<std::size_t>(sStat.st_size);
    tsFileRead sRead;
    sRead.LimitBytes = anLimitBytes;
    sRead.ReportedBytes = nReported;
    sRead.Bytes.reserve(nReported);
    std::vector<char> cChunk(kReadChunkBytes);
    for (;;)
    {
        const ssize_t nRead = ::read(cFile.Get(), cChunk.data(), cChunk.size());
        if (nRead < 0)
        {
            if (errno == EINTR) continue;
            return Refused(teFileRefusal::Failed, errno, anLimitBytes);
        }
        if (nRead == 0) break;
        if (static_cast<std::size_t>(nRead) > nReported - sRead.Bytes.size())
        {
            tsFileRead sGrowing = Refused(teFileRefusal::Growing, 0, anLimitBytes);
            sGrowing.ReportedBytes = nReported;
            return sGrowing;
        }
        sRead.Bytes.append(cChunk.data(), static_cast<std::size_t>(nRead));
    }
    return sRead;
}
