// HistoryEntry.h - one heartbeat as the connection dock keeps it in its history.
#pragma once

#include <QVector>

#include <cstdint>

struct HistoryEntry
{
    int16_t CCDTemp = 0;   // tenths of a degree Celsius
    int16_t BoardTemp = 0; // tenths of a degree Celsius
    float Cooling = 0.0f;  // cooler drive, 0.0 to 1.0
    int64_t Time = 0;      // arrival, seconds since 1970-01-01 UTC
};

// Oldest first.
typedef QVector<HistoryEntry> tmHistory;

// The heartbeats a connected camera's history keeps.
constexpr int kHistoryCap = 10000;
