// StatusPlots.cpp - status plot titles and points.
#include "StatusPlots.h"

#include "DegreeTenths.h"

#include <QCoreApplication>

namespace
{

double PlotValue(const HistoryEntry& arEntry, int anKind)
{
    switch (anKind)
    {
    case kePlotBoardTemp:
        // Temperatures are kept as 16-bit tenths; dividing by kTenthsPerDegree gives degrees for
        // the plot.
        return arEntry.BoardTemp / kTenthsPerDegree;
    case kePlotCcdTemp:
        return arEntry.CCDTemp / kTenthsPerDegree;
    default:
        // Cooling is plotted as stored; StatusPlotPoints passes only the three known kinds here.
        return arEntry.Cooling;
    }
}

QString Tr(const char* acText)
{
    // Uses the dock's translation context, so these titles are translated with the dock's other
    // strings.
    return QCoreApplication::translate("tcConnectionDock", acText);
}
} // namespace

bool StatusPlotMetaData(int anKind, tmStringMap& arMeta)
{
    switch (anKind)
    {
    case kePlotBoardTemp:
        SetPlotMetaData(arMeta, Tr("Board Temp"), Tr("Time (s)"), Tr("Temp (\u00b0C)"));
        return true;
    case kePlotCcdTemp:
        SetPlotMetaData(arMeta, Tr("CCD Temp"), Tr("Time (s)"), Tr("Temp (\u00b0C)"));
        return true;
    case kePlotCooling:
        SetPlotMetaData(arMeta, Tr("TE Cooling"), Tr("Time (s)"), Tr("Rate (0.0 - 1.0)"));
        return true;
    default:
        return false;
    }
}

bool StatusPlotPoints(const tmHistory& arHistory, int anKind, int anCount, QVarLengthArray<double, 256>& arX,
                      QVarLengthArray<double, 256>& arY)
{
    if (arHistory.isEmpty()) return false;
    const bool lbKnown = anKind == kePlotBoardTemp || anKind == kePlotCcdTemp || anKind == kePlotCooling;
    const int lnCount = lbKnown ? qBound(0, anCount, arHistory.size()) : 0;
    arX.resize(lnCount);
    arY.resize(lnCount);
    const int64_t lnStart = arHistory.first().Time;
    // The plotted entries are the last lnCount, so lnFirst skips the older ones.
    const int lnFirst = arHistory.size() - lnCount;
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        const HistoryEntry& lrEntry = arHistory.at(lnFirst + lnIndex);
        // x counts from the history's oldest entry, not from the first plotted one: times 100,
        // 101, 103, 106 and 110 with a count of 3 give x values of 3, 6 and 10.
        arX[lnIndex] = static_cast<double>(lrEntry.Time - lnStart);
        arY[lnIndex] = PlotValue(lrEntry, anKind);
    }
    return lnCount != 0;
}
