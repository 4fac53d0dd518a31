// StatusPlots.h - the connection dock's status plots over its heartbeat history: the plot kinds,
// their titles, and the points of a plot (the most recent entries, oldest first).
#pragma once

#include "HistoryEntry.h"
#include "PlotId.h"

#include <QVarLengthArray>

enum tePlotKind
{
    kePlotBoardTemp = 1,
    kePlotCcdTemp = 2,
    kePlotCooling = 3
};

// Fills "title", "x-label" and "y-label" of a kind; false for a kind the dock does not have.
bool StatusPlotMetaData(int anKind, tmStringMap& arMeta);

// The anCount most recent entries of the history, oldest first: x the seconds since the history's
// oldest entry, y the kind's value. Fewer when the history is shorter. An empty history leaves the
// arrays alone and gives false; a count of 0 or below, or an unknown kind, gives no points and false.
bool StatusPlotPoints(const tmHistory& arHistory, int anKind, int anCount, QVarLengthArray<double, 256>& arX,
                      QVarLengthArray<double, 256>& arY);
