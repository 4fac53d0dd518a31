// BinRules.cpp - region, mask and code rules of CCD bin sets (see BinRules.h).
#include "BinRules.h"

#include <algorithm>

namespace
{
// Writes a code only where the set reaches: regions and masks may run past a short set.
void SetCode(tmBinSet& arSet, int anIndex, std::uint8_t anCode)
{
    // Negative indexes and indexes at or past the set's end are ignored, so a region from a larger
    // sensor writes only the part that fits.
    if (anIndex >= 0 && static_cast<std::size_t>(anIndex) < arSet.size())
    {
        arSet[static_cast<std::size_t>(anIndex)] = anCode;
    }
}

int CodeAt(const tmBinSet& acSet, int anIndex)
{
    if (anIndex >= 0 && static_cast<std::size_t>(anIndex) < acSet.size())
    {
        return acSet[static_cast<std::size_t>(anIndex)];
    }
    // -1 matches no action code, so a test of the row before row 0, or past the end, never counts
    // as Bin, Sum or Send.
    return -1;
}
} // namespace

std::string ActionName(int anCode)
{
    switch (anCode)
    {
    case keBinActionBin:
        return "Bin";
    case keBinActionSum:
        return "Sum";
    case keBinActionSend:
        return "Send";
    case keBinActionDiscard:
        return "Discard";
    default:
        // An unlisted code such as 7 gives "Unknown Action 7".
        return "Unknown Action " + std::to_string(anCode);
    }
}

int MaxSubRegions(int anFrom, int anTo)
{
    // Regions 10 to 20 allow 10 sub-regions; a one-row region (From == To) still allows 1.
    return std::max(1, anTo - anFrom);
}

void ApplyVertRegion(tmBinSet& arSet, int anFrom, int anTo, int anSubRegions)
{
    if (anFrom < 0 || anTo < anFrom || anSubRegions < 1)
    {
        return;
    }
    // Only a Bin row before the region turns to Discard. A Send or Discard that ends an earlier
    // region is kept, so adjacent regions stay apart.
    if (anFrom > 0 && CodeAt(arSet, anFrom - 1) == keBinActionBin)
    {
        SetCode(arSet, anFrom - 1, keBinActionDiscard);
    }
    // n sub-regions need n - 1 Sum rows between them; the Send row closes the last one. Marking n
    // Sums (one more whenever To - From is no multiple of n) would read back as n + 1 sub-regions.
    const int lnStep = std::max(1, (anTo - anFrom) / anSubRegions);
    int lnRow = anFrom;
    for (int lnSum = 1; lnSum < anSubRegions; ++lnSum)
    {
        lnRow += lnStep;
        // Sums that would land on or past To are skipped. For example, From 5, To 6 and n 4 give
        // step 1 and rows 6, 7 and 8, none below 6, so only the Send at 6 is written.
        if (lnRow < anTo)
        {
            SetCode(arSet, lnRow, keBinActionSum);
        }
    }
    SetCode(arSet, anTo, keBinActionSend);
}

void ApplyHorzRegion(tmBinSet& arSet, int anFrom, int anTo)
{
    if (anFrom < 0 || anTo < anFrom)
    {
        return;
    }
    const int lnBefore = CodeAt(arSet, anFrom - 1);
    if (anFrom > 0 && lnBefore != keBinActionSum && lnBefore != keBinActionSend)
    {
        SetCode(arSet, anFrom - 1, keBinActionDiscard);
    }
    // For a set of 8 Discard codes and region 2 to 5: column 1 stays Discard, columns 2 to 4
    // become Sum, and column 5 becomes Send.
    const int lnLast = std::min(anTo, static_cast<int>(arSet.size()));
    for (int lnColumn = anFrom; lnColumn < lnLast; ++lnColumn)
    {
        SetCode(arSet, lnColumn, keBinActionSum);
    }
    SetCode(arSet, anTo, keBinActionSend);
}

void RebuildVertBinSet(tmBinSet& arSet, bool abHasCamera, int anBottomMask, int anTopMask,
                       const tmBinRegions& acRegions)
{
    // Every rebuild starts from all Bin, so the result depends only on the masks and regions,
    // never on the set's old codes.
    std::fill(arSet.begin(), arSet.end(), static_cast<std::uint8_t>(keBinActionBin));
    if (!abHasCamera)
    {
        return;
    }
    const int lnLength = static_cast<int>(arSet.size());
    // The mask is clamped to 0 through the set's length. With a length of 100 and a bottom mask of
    // 10, row 9 becomes Discard.
    const int lnBottom = std::min(std::max(anBottomMask, 0), lnLength);
    if (lnBottom > 0)
    {
        SetCode(arSet, lnBottom - 1, keBinActionDiscard);
    }
    for (const tsBinRegion& lrRegion : acRegions)
    {
        ApplyVertRegion(arSet, lrRegion.From, lrRegion.To, lrRegion.SubRegions);
    }
    const int lnTop = std::min(std::max(anTopMask, 0), lnLength);
    // The top mask is applied after the regions and overrides any region codes inside it. With a
    // length of 100 and a top mask of 5, rows 95 to 99 go back to Bin, then row 99 becomes
    // Discard.
    for (int lnRow = lnLength - lnTop; lnRow < lnLength; ++lnRow)
    {
        SetCode(arSet, lnRow, keBinActionBin);
    }
    if (lnTop > 0)
    {
        SetCode(arSet, lnLength - 1, keBinActionDiscard);
    }
}

void RebuildHorzBinSet(tmBinSet& arSet, bool abHasCamera, const tmBinRegions& acRegions)
{
    // Horizontal columns outside every region stay Discard.
    std::fill(arSet.begin(), arSet.end(), static_cast<std::uint8_t>(keBinActionDiscard));
    if (!abHasCamera)
    {
        return;
    }
    for (const tsBinRegion& lrRegion : acRegions)
    {
        ApplyHorzRegion(arSet, lrRegion.From, lrRegion.To);
    }
}

tmBinRegions VertRegionsFromCodes(const tmBinSet& acSet)
{
    tmBinRegions lcRegions;
    // A region starts on the row after each Send or Discard. Sum rows count its sub-regions, and
    // Bin rows are passed over.
    int lnStart = 0;
    int lnSubRegions = 1;
    for (std::size_t lnRow = 0; lnRow < acSet.size(); ++lnRow)
    {
        const int lnRowInt = static_cast<int>(lnRow);
        switch (acSet[lnRow])
        {
        case keBinActionSum:
            ++lnSubRegions;
            break;
        case keBinActionSend:
            // The codes written for 0 to 10 with 3 sub-regions (Sums at 3 and 6, Send at 10) give
            // back {0, 10, 3}.
            lcRegions.push_back({lnStart, lnRowInt, lnSubRegions});
            lnStart = lnRowInt + 1;
            lnSubRegions = 1;
            break;
        case keBinActionDiscard:
            lnStart = lnRowInt + 1;
            lnSubRegions = 1;
            break;
        default:
            break;
        }
    }
    return lcRegions;
}

tmBinRegions HorzRegionsFromCodes(const tmBinSet& acSet)
{
    tmBinRegions lcRegions;
    int lnStart = -1;
    for (std::size_t lnColumn = 0; lnColumn < acSet.size(); ++lnColumn)
    {
        const int lnColumnInt = static_cast<int>(lnColumn);
        if (acSet[lnColumn] == keBinActionSum && lnStart < 0)
        {
            lnStart = lnColumnInt;
        }
        else if (acSet[lnColumn] == keBinActionSend)
        {
            // A Send with no Sum before it gives a one-column region with From == To. Discard
            // columns 0 and 1, Sums 2 to 4 and a Send at 5 give {2, 5, 0}.
            lcRegions.push_back({lnStart < 0 ? lnColumnInt : lnStart, lnColumnInt, 0});
            lnStart = -1;
        }
    }
    return lcRegions;
}

void SetCodes(tmBinSet& arSet, const std::vector<int>& acIndexes, std::uint8_t anCode)
{
    for (int lnIndex : acIndexes)
    {
        SetCode(arSet, lnIndex, anCode);
    }
}

tmBinRuns VertSummaryRuns(const tmBinSet& acSet)
{
    tmBinRuns lcRuns;
    int lnStart = -1;
    for (std::size_t lnRow = 0; lnRow < acSet.size(); ++lnRow)
    {
        const int lnRowInt = static_cast<int>(lnRow);
        // Sum rows fall to the default case and do not break a Bin run; only Send and Discard end
        // one.
        switch (acSet[lnRow])
        {
        case keBinActionBin:
            if (lnStart < 0)
            {
                lnStart = lnRowInt;
            }
            break;
        case keBinActionSend:
        {
            // The run covers the Send row and the rows of the Bin run below it.
            const int lnCount = (lnStart < 0 || lnStart == lnRowInt) ? 1 : lnRowInt - lnStart;
            lcRuns.push_back({lnRowInt - lnCount + 1, lnCount});
            lnStart = -1;
            break;
        }
        case keBinActionDiscard:
            lnStart = -1;
            break;
        default:
            break;
        }
    }
    return lcRuns;
}

tmBinRuns HorzSummaryRuns(const tmBinSet& acSet)
{
    tmBinRuns lcRuns;
    int lnStart = -1;
    for (std::size_t lnColumn = 0; lnColumn < acSet.size(); ++lnColumn)
    {
        const int lnColumnInt = static_cast<int>(lnColumn);
        if (acSet[lnColumn] == keBinActionSum)
        {
            if (lnStart < 0)
            {
                lnStart = lnColumnInt;
            }
        }
        else if (acSet[lnColumn] == keBinActionSend)
        {
            const int lnFirst = lnStart < 0 ? lnColumnInt : lnStart;
            // Sums at columns 2 to 4 and a Send at 5 give First 2 and Count 3. A lone Send at 5
            // gives First 5 and Count 1.
            const int lnCount = lnFirst == lnColumnInt ? 1 : lnColumnInt - lnFirst;
            lcRuns.push_back({lnFirst, lnCount});
            lnStart = -1;
        }
    }
    return lcRuns;
}

std::vector<std::uint8_t> SequenceColumnIndexes(const std::vector<std::string>& acCells)
{
    std::vector<std::uint8_t> lcIndexes;
    for (const std::string& lcCell : acCells)
    {
        // '0' + kBinSetCount is '8'. Reading stops at "NA", at an empty or multi-character cell,
        // at any character outside '1' to '8', or once 16 indexes are read.
        if (static_cast<int>(lcIndexes.size()) >= kBinSequenceSteps || lcCell.size() != 1 ||
            lcCell[0] < '1' || lcCell[0] > '0' + kBinSetCount)
        {
            break;
        }
        // Cell text "3" gives set index 2.
        lcIndexes.push_back(static_cast<std::uint8_t>(lcCell[0] - '1'));
    }
    return lcIndexes;
}

int SequenceEndAbove(const std::vector<std::string>& acCells, int anRow)
{
    // anRow is clamped to 0 through the column's size. For cells {"1", "2", "NA", "4"}: anRow 4
    // reads 2 named cells of 4, so the result is 3, the "NA" row counted from 1. anRow 2 reads 2
    // of 2, so the result is 0.
    const int lnAbove = std::max(0, std::min(anRow, static_cast<int>(acCells.size())));
    const int lnNamed = static_cast<int>(
        SequenceColumnIndexes(std::vector<std::string>(acCells.begin(), acCells.begin() + lnAbove)).size());
    return lnNamed < lnAbove ? lnNamed + 1 : 0;
}

std::string SequenceCellText(std::uint8_t anIndex)
{
    if (anIndex == kBinSequenceUnused)
    {
        return "NA";
    }
    // Index 0 shows as "1" and index 7 as "8".
    return std::to_string(static_cast<int>(anIndex) + 1);
}

bool IsSequenceCellText(const std::string& acText)
{
    return acText == "NA" ||
           (acText.size() == 1 && acText[0] >= '1' && acText[0] <= '0' + kBinSetCount);
}
