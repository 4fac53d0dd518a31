// file_read_test.cpp - the library's whole-file read: what it refuses, why, and where its limit
// lies. (The configuration reader's own table covers FIFOs, devices, folders and endless files.)
#include "ScratchFolder.h"
#include "configuration/FileRead.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kSmallLimitBytes = 16;

TEST(FileRead, ReadsUpToItsLimitAndRefusesOneByteMore)
{
    tcScratchFolder cFolder;
    const std::string cExact = cFolder.WriteFile("exact", std::string(kSmallLimitBytes, 'x'));
    const std::string cOver = cFolder.WriteFile("over", std::string(kSmallLimitBytes + 1, 'x'));
    const std::string cEmpty = cFolder.WriteFile("empty", "");

    const tsFileRead sExact = ReadWholeFile(cExact, kSmallLimitBytes);
    EXPECT_TRUE(sExact.Ok());
    EXPECT_EQ(sExact.Bytes, std::string(kSmallLimitBytes, 'x'));
    EXPECT_EQ(sExact.Reason(), "");

    const tsFileRead sOver = ReadWholeFile(cOver, kSmallLimitBytes);
    EXPECT_EQ(sOver.Refusal, teFileRefusal::TooLarge);
    EXPECT_EQ(sOver.Bytes, "") << "nothing of a refused file is handed on";
    EXPECT_EQ(sOver.Reason(), "larger than 16 bytes");

    const tsFileRead sEmpty = ReadWholeFile(cEmpty, kSmallLimitBytes);
    EXPECT_TRUE(sEmpty.Ok());
    EXPECT_EQ(sEmpty.Bytes, "");
}

// A file that gives more than the size it reported at open is refused as growing after the first
// chunk past that size, whatever the limit: one that never ends (pagemap, which also takes only
// reads of whole 8-byte entries) and a finite one reporting 0 (status) alike.
TEST(FileRead, FileGivingMoreThanItReportedIsRefusedAsGrowing)
{
    for (const char* pPath : {"/proc/self/pagemap", "/proc/self/status"})
        for (const std::size_t nLimit : {std::size_t{1}, std::size_t{4095}, std::size_t{1} << 30})
        {
            const tsFileRead sRead = ReadWholeFile(pPath, nLimit);
            EXPECT_EQ(sRead.Refusal, teFileRefusal::Growing) << pPath << " " << nLimit << ": " << sRead.Reason();
            EXPECT_EQ(sRead.Bytes, "") << "nothing of a refused file is handed on";
            EXPECT_EQ(sRead.Reason(), "growing or endless: it gave more than the 0 bytes it reported");
        }
}

TEST(FileRead, MissingFileAndSocketAreNamed)
{
    tcScratchFolder cFolder;
    const tsFileRead sMissing = ReadWholeFile(cFolder.Path() + "/absent", kSmallLimitBytes);
    EXPECT_EQ(sMissing.Refusal, teFileRefusal::Missing);
    EXPECT_EQ(sMissing.Reason(), "No such file or directory");

    const std::string cSocketPath = cFolder.Path() + "/socket";
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(nSocket, 0);
    sockaddr_un sAddress{};
    sAddress.sun_family = AF_UNIX;
    ASSERT_LT(cSocketPath.size(), sizeof sAddress.sun_path);
    cSocketPath.copy(sAddress.sun_path, cSocketPath.size());
    ASSERT_EQ(::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof sAddress), 0);
    const tsFileRead sSocket = ReadWholeFile(cSocketPath, kSmallLimitBytes);
    ::close(nSocket);
    EXPECT_EQ(sSocket.Refusal, teFileRefusal::Socket);
    EXPECT_EQ(sSocket.Reason(), "not a regular file (socket)");
}
} // namespace
