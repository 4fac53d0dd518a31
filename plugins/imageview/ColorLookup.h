// ColorLookup.h - a colour map's colours for the whole-numbered values of an intensity range, kept in
// a table so the image display looks colours up instead of asking the map once per pixel.
#pragma once

#include <qwt_interval.h>

#include <QRgb>

#include <cstdint>
#include <vector>

class QwtColorMap;

class tcColorLookup
{
public:
    // One entry for every 16-bit value: a 16-bit frame over its full range is all table hits.
    static constexpr int kMaxEntries = 1 << 16;

    // Fills the table with acMap's colour over acRange for each whole number from the range's lower
    // end rounded up, at most kMaxEntries of them, none past the upper end. The map must outlive
    // the table's use.
    void Build(const QwtColorMap& acMap, const QwtInterval& acRange);

    // Whether the table was built from this map and range.
    bool IsFor(const QwtColorMap& acMap, const QwtInterval& acRange) const
    {
        return mpMap == &acMap && mcRange == acRange;
    }

    // The table slot of the value, or -1 when the table does not hold it (a fraction, NaN, or a
    // value outside the table). Written as selects and arithmetic on doubles, with the conversions
    // made on a value already clamped into the table, so a loop over a row can be vectorised: the
    // clamped value's whole part equals the value only for a whole number inside the table, and
    // then hit * (whole - low + 1) - 1 is its slot, else -1.
    int32_t Slot(double arValue) const
    {
        const double lrAbove = mrLow < arValue ? arValue : mrLow; // NaN gives mrLow
        const double lrClamped = lrAbove < mrLast ? lrAbove : mrLast;
        const double lrWhole = static_cast<double>(static_cast<int32_t>(lrClamped));
        const double lrHit = static_cast<double>(lrWhole == arValue);
        return static_cast<int32_t>(lrHit * (lrWhole - mrLow + 1.0) - 1.0);
    }
    QRgb Entry(int32_t anSlot) const { return mcTable[static_cast<size_t>(anSlot)]; }
    // The entries by slot; at least one, even for an empty table, so that a loop may read entry 0
    // in place of a slot of -1 and mend those pixels afterwards.
    const QRgb* Table() const { return mcTable.data(); }
    // The map's own colour of the value; the table's entry for a value it holds is the same.
    QRgb MapColor(double arValue) const;
    QRgb Color(double arValue) const
    {
        const int32_t lnSlot = Slot(arValue);
        return lnSlot >= 0 ? Entry(lnSlot) : MapColor(arValue);
    }

private:
    const QwtColorMap* mpMap = nullptr;
    QwtInterval mcRange;
    // The table holds the whole numbers mrLow .. mrLast. Empty, mrLast = mrLow - 1: the clamp then
    // always gives mrLast, whose slot is -1 too.
    double mrLow = 0.0;
    double mrLast = -1.0;
    std::vector<QRgb> mcTable = std::vector<QRgb>(1, QRgb(0));
};
