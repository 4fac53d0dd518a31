// ProfilePlots.h - the row and column profiles every capture dock offers the plot display: a row or
// a column of the raw image or of the background-subtracted image. The plot ids, their titles and
// axis labels, and the points of a profile are defined here once for all the docks.
#pragma once

#include "CapturePlotChooser.h"
#include "IntCamImage.h"
#include "PlotId.h"

#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

// The plot kinds are those of the docks' plot chooser (tcCapturePlotChooser::tePlotKind): the low
// byte of a plot id; the index above it is a frame row or column.
// {kind, index} -> (index << 8) | kind with the title and axis labels, the kind taken from the low
// byte of its parameter; -1 for another kind, an index outside 0..kMaxPlotIndex or another number
// of parameters (for another kind or index "y-label" is set all the same).
int EncodeProfilePlotId(const QVector<int>& acParams, tmStringMap& arMeta);
// {kind, index} as decimal texts; empty for -1.
QStringList DecodeProfilePlotId(int anPlotId);
// A row (kinds 1 and 3, and unknown kinds) or a column (2 and 4) of acRaw (1, 2) or of
// acCorrected (3, 4), over acRaw's whole frame width or height: x = 0, 1, ... and y the values,
// 0 where the chosen image holds none. False for an index outside acRaw's frame.
bool ProfilePlotData(int anPlotId, const tcIntCamImage& acRaw, const tcIntCamImage& acCorrected,
                     QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY);
