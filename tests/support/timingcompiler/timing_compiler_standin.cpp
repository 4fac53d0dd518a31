// timing_compiler_standin.cpp - a stand-in for the outside timing compiler, for tests: called with
// the source and output paths. The source is key=value lines:
//   name=, version=, id=, and any constant or string field of the layout (a value with a '.' is a
//   float): each prints one line and goes into the block, which is written whole at the end;
//   errors=N prints N lines and exits N without writing; hang sleeps until killed; crash ends by a
//   signal.
#include "TimingImage.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kUsageExit = 100;
constexpr int kHangSleepS = 3600;

void PutU32(std::vector<uint8_t>& arBlock, size_t anAt, uint32_t anValue)
{
    for (int lnByte = 0; lnByte < 4; ++lnByte)
        arBlock[anAt + lnByte] = uint8_t(anValue >> (8 * lnByte));
}

void PutU16(std::vector<uint8_t>& arBlock, size_t anAt, uint16_t anValue)
{
    arBlock[anAt] = uint8_t(anValue);
    arBlock[anAt + 1] = uint8_t(anValue >> 8);
}

// The offset and size of the field of the kind (and name, where given) by the layout table.
bool FindField(teTimingField aeKind, const std::string& acName, size_t& anAt, size_t& anBytes)
{
    size_t lnAt = 0;
    for (const tsTimingLayoutEntry& lrEntry : kTimingImageLayout)
    {
        size_t lnBytes = 4;
        switch (lrEntry.Kind)
        {
        case eTimingVersion:
        case eTimingId: lnBytes = 2; break;
        case eTimingProgram: lnBytes = kTimingProgramWords * 4; break;
        case eTimingSkip:
        case eTimingString:
        case eTimingName: lnBytes = lrEntry.Bytes; break;
        case eTimingEnd: return false;
        default: break;
        }
        if (lrEntry.Kind == aeKind && (acName.empty() || (lrEntry.Name && acName == lrEntry.Name)))
        {
            anAt = lnAt;
            anBytes = lnBytes;
            return true;
        }
        lnAt += lnBytes;
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return kUsageExit;
    std::ifstream lcSource(argv[1]);
    if (!lcSource) return kUsageExit;
    std::vector<uint8_t> lcBlock(kTimingImageBytes, 0);
    std::string lcOutput;
    std::string lcLine;
    while (std::getline(lcSource, lcLine))
    {
        if (lcLine == "hang")
        {
            std::this_thread::sleep_for(std::chrono::seconds(kHangSleepS));
            return 0;
        }
        if (lcLine == "crash") raise(SIGKILL);
        const size_t lnEq = lcLine.find('=');
        if (lnEq == std::string::npos) continue;
        const std::string lcKey = lcLine.substr(0, lnEq);
        const std::string lcValue = lcLine.substr(lnEq + 1);
        if (lcKey == "errors")
        {
            const int lnErrors = std::atoi(lcValue.c_str());
            for (int lnError = 1; lnError <= lnErrors; ++lnError)
                lcOutput += "error " + std::to_string(lnError) + "\n";
            std::fwrite(lcOutput.data(), 1, lcOutput.size(), stdout);
            return lnErrors;
        }
        size_t lnAt = 0, lnBytes = 0;
        if (lcKey == "name" && FindField(eTimingName, "", lnAt, lnBytes))
            std::memcpy(&lcBlock[lnAt], lcValue.data(), std::min(lnBytes, lcValue.size()));
        else if (lcKey == "version" && FindField(eTimingVersion, "", lnAt, lnBytes))
            PutU16(lcBlock, lnAt, uint16_t(std::stoul(lcValue)));
        else if (lcKey == "id" && FindField(eTimingId, "", lnAt, lnBytes))
            PutU16(lcBlock, lnAt, uint16_t(std::stoul(lcValue)));
        else if (FindField(eTimingString, lcKey, lnAt, lnBytes))
            std::memcpy(&lcBlock[lnAt], lcValue.data(), std::min(lnBytes, lcValue.size()));
        else if (FindField(eTimingConstant, lcKey, lnAt, lnBytes))
        {
            uint32_t lnWord = 0;
            if (lcValue.find('.') != std::string::npos)
            {
                const float lrValue = std::stof(lcValue);
                std::memcpy(&lnWord, &lrValue, sizeof lnWord);
            }
            else
                lnWord = uint32_t(std::stoll(lcValue, nullptr, 0));
            PutU32(lcBlock, lnAt, lnWord);
        }
        else
            continue;
        lcOutput += lcKey + " = " + lcValue + "\n";
    }
    std::ofstream lcOut(argv[2], std::ios::binary | std::ios::trunc);
    lcOut.write(reinterpret_cast<const char*>(lcBlock.data()), std::streamsize(lcBlock.size()));
    if (!lcOut) return kUsageExit;
    std::fwrite(lcOutput.data(), 1, lcOutput.size(), stdout);
    return 0;
}
