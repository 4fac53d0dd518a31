// BinRules.h - the rules of CCD bin sets as plain functions on byte vectors: the action codes and
// their names, regions turned into codes (vertical with sub-regions and masked rows, horizontal) and
// codes walked back into regions, the rectangles the summary picture marks, and the binning sequence
// read from the two columns of the sequence table. Free of Qt so the rules are tested as tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One action code per sensor row (vertical set) or column (horizontal set).
typedef std::vector<std::uint8_t> tmBinSet;

enum teBinAction : std::uint8_t
{
    keBinActionBin = 0,
    keBinActionSum = 4,
    keBinActionSend = 5,
    keBinActionDiscard = 6
};

// The camera keeps eight vertical and eight horizontal sets and a sequence of up to 16 steps.
constexpr int kBinSetCount = 8;
constexpr int kBinSequenceSteps = 16;
// The most codes one set carries: one per row or column of the largest sensor the library serves.
constexpr int kBinSetMaxCodes = 2048;
// A sequence entry naming no set.
constexpr std::uint8_t kBinSequenceUnused = 255;

// One region of an area list: first and last row (column) and, for vertical regions, the number of
// sub-regions (0 for horizontal ones).
struct tsBinRegion
{
    int From;
    int To;
    int SubRegions;

    bool operator==(const tsBinRegion& arOther) const
    {
        return From == arOther.From && To == arOther.To && SubRegions == arOther.SubRegions;
    }
};
typedef std::vector<tsBinRegion> tmBinRegions;

// A run of sensor rows or columns that the summary picture marks: First to First + Count - 1.
struct tsBinRun
{
    int First;
    int Count;

    bool operator==(const tsBinRun& arOther) const
    {
        return First == arOther.First && Count == arOther.Count;
    }
};
typedef std::vector<tsBinRun> tmBinRuns;

// "Bin", "Sum", "Send", "Discard", else "Unknown Action <code>".
std::string ActionName(int anCode);

// Marks a vertical region: the Bin row before it becomes Discard, n - 1 Sum rows spaced evenly
// inside it, its last row Send. Nothing for From < 0, To < From or n < 1. Rows past the set are
// not written.
void ApplyVertRegion(tmBinSet& arSet, int anFrom, int anTo, int anSubRegions);
// Marks a horizontal region: the column before it becomes Discard unless it is Sum or Send,
// From to To - 1 Sum, To Send. Columns past the set are not written.
void ApplyHorzRegion(tmBinSet& arSet, int anFrom, int anTo);

// The whole vertical set from its regions: all Bin; the bottom mask's last row Discard; the
// regions in order; the top mask's rows Bin with the set's last row Discard. abHasCamera false
// leaves the set all Bin (no descriptor: nothing is known of the sensor).
void RebuildVertBinSet(tmBinSet& arSet, bool abHasCamera, int anBottomMask, int anTopMask,
                       const tmBinRegions& acRegions);
// The whole horizontal set from its regions: all Discard, then the regions in order.
void RebuildHorzBinSet(tmBinSet& arSet, bool abHasCamera, const tmBinRegions& acRegions);

// The codes walked back into regions; regions written by the Apply functions come back as
// themselves.
tmBinRegions VertRegionsFromCodes(const tmBinSet& acSet);
tmBinRegions HorzRegionsFromCodes(const tmBinSet& acSet);

// Sets the codes at the given rows (columns); rows outside the set are skipped.
void SetCodes(tmBinSet& arSet, const std::vector<int>& acIndexes, std::uint8_t anCode);

// The largest sub-region count a vertical region From..To may have.
int MaxSubRegions(int anFrom, int anTo);

// The runs the summary picture marks. Vertical: each Send row closes the Bin run before it (one row
// when there is none). Horizontal: each Send column closes the Sum run before it.
tmBinRuns VertSummaryRuns(const tmBinSet& acSet);
tmBinRuns HorzSummaryRuns(const tmBinSet& acSet);

// One column of the sequence table read for sending: from the top, stopping at the first cell that
// is "NA" or not a set number 1 to 8, or after 16 cells. Each cell read gives its set index.
std::vector<std::uint8_t> SequenceColumnIndexes(const std::vector<std::string>& acCells);
// The row, counted from 1, that ends a column's sequence before row anRow (counted from 0): the
// first cell above it that names no set, where sending stops. 0 when every cell above names one.
int SequenceEndAbove(const std::vector<std::string>& acCells, int anRow);
// The text a sequence cell shows for a camera set index: index + 1, or "NA" when unused.
std::string SequenceCellText(std::uint8_t anIndex);
// True for the texts a sequence cell may hold: "NA" and "1" to "8".
bool IsSequenceCellText(const std::string& acText);
