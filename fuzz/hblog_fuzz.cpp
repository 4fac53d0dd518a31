// hblog_fuzz.cpp - feeds the heartbeat log reading an arbitrary file, line by line as the connection
// dock loads one: the tag line, the column line, then data lines. Every line it takes must give an
// entry with a cooling value that is a finite number; a line written back from that entry must be
// taken again with the same time and temperatures.
#include "HBLogFile.h"
#include "FuzzQtInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{

// A heartbeat record carrying the entry's values, as the camera would have sent them.
tsHeartBeatData Heartbeat(const HistoryEntry& arEntry)
{
    tsHeartBeatData lsData{};
    lsData.CCDTemp = arEntry.CCDTemp;
    lsData.boardTemp = arEntry.BoardTemp;
    lsData.coolingUsed = arEntry.Cooling;
    return lsData;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DropQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    tcFuzzDevice lcFile(apData, anSize);
    if (!IsHBLogTag(lcFile.readLine())) return 0;
    if (SplitHBLogLine(lcFile.readLine()).size() != kHBLogFieldCount) return 0;
    HistoryEntry lsEntry;
    while (!lcFile.atEnd())
    {
        if (!ParseHBLogFields(SplitHBLogLine(lcFile.readLine()), lsEntry)) continue;
        if (!std::isfinite(lsEntry.Cooling) || lsEntry.Time < 0) abort();
        HistoryEntry lsBack;
        if (!ParseHBLogFields(SplitHBLogLine(HBLogLine(quint64(lsEntry.Time), Heartbeat(lsEntry))), lsBack)) abort();
        if (lsBack.Time != lsEntry.Time || lsBack.CCDTemp != lsEntry.CCDTemp || lsBack.BoardTemp != lsEntry.BoardTemp)
            abort();
    }
    return 0;
}
