// QtTestProgramMain.cpp - main() of a program holding the Qt tests of one area: runs the registered
// test file named by the first argument, with the remaining arguments, as if it were its own program.
#include "QtTestEntry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<std::string, tfQtTestEntry>& Registry()
{
    static std::map<std::string, tfQtTestEntry> lcRegistry;
    return lcRegistry;
}

std::string BaseName(const char* acPath)
{
    std::string lcName(acPath);
    const std::size_t lnSlash = lcName.find_last_of('/');
    if (lnSlash != std::string::npos) lcName.erase(0, lnSlash + 1);
    const std::size_t lnDot = lcName.find_last_of('.');
    if (lnDot != std::string::npos) lcName.erase(lnDot);
    return lcName;
}
} // namespace

bool RegisterQtTest(const char* acSourceFile, tfQtTestEntry afEntry)
{
    return Registry().emplace(BaseName(acSourceFile), afEntry).second;
}

// Usage: <program> <test file name> [Qt Test arguments...]. The test sees its program name as
// VX_QT_TEST_PREFIX + test file name in the program's folder, as when each file had its own program,
// so the default application name (and with it the settings and data folders) stays apart per test.
int main(int argc, char** argv)
{
    const auto lcFound = argc > 1 ? Registry().find(argv[1]) : Registry().end();
    if (lcFound == Registry().end())
    {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]; tests:\n", argv[0]);
        for (const auto& lrEntry : Registry())
            std::fprintf(stderr, "  %s\n", lrEntry.first.c_str());
        return 2;
    }
    std::string lcProgram(argv[0]);
    const std::size_t lnSlash = lcProgram.find_last_of('/');
    lcProgram.erase(lnSlash == std::string::npos ? 0 : lnSlash + 1);
    lcProgram += VX_QT_TEST_PREFIX + lcFound->first;

    std::vector<char*> lcArgs{lcProgram.data()};
    lcArgs.insert(lcArgs.end(), argv + 2, argv + argc);
    lcArgs.push_back(nullptr);
    return lcFound->second(static_cast<int>(lcArgs.size()) - 1, lcArgs.data());
}
