// PlotId.h - how plot sources name their plots. A plot id carries a kind in its low byte (which
// quantity is plotted, 1 to 255) and an index above it (a row, a column, a number of points):
// id = (index << 8) | kind. -1 means no plot, and in PlotReady all plots of the sender.
#pragma once

#include "PravixExport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Plot metadata: "title", "x-label" and "y-label".
typedef QMap<QString, QString> tmStringMap;

constexpr int kNoPlotId = -1;
constexpr int kPlotKindBits = 8;
constexpr int kPlotKindMask = 0xFF;
constexpr int kMinPlotKind = 1;
constexpr int kMaxPlotKind = 0xFF;
// The largest index that survives the shift into a non-negative id.
constexpr int kMaxPlotIndex = 0x7FFFFF;
// The number of chooser parameters of a plot id: {kind, index}.
constexpr int kPlotIdParamCount = 2;

extern PRAVIX_EXPORT const char* const kPlotTitleKey;
extern PRAVIX_EXPORT const char* const kPlotXLabelKey;
extern PRAVIX_EXPORT const char* const kPlotYLabelKey;

// The id of kind and index; kNoPlotId when the kind is outside 1..255 or the index outside
// 0..kMaxPlotIndex, where the id would name another plot or none.
PRAVIX_EXPORT int ComposePlotId(int anKind, int anIndex);
// The id of chooser parameters {kind, index}; kNoPlotId for any other number of parameters.
PRAVIX_EXPORT int ComposePlotId(const QVector<int>& arParams);
PRAVIX_EXPORT int PlotIdKind(int anPlotId);
PRAVIX_EXPORT int PlotIdIndex(int anPlotId);
// The chooser parameters of an id as decimal texts, kind first; empty for kNoPlotId.
PRAVIX_EXPORT QStringList PlotIdParamTexts(int anPlotId);
// Fills the three metadata keys.
PRAVIX_EXPORT void SetPlotMetaData(tmStringMap& arMeta, const QString& acTitle, const QString& acXLabel,
                                   const QString& acYLabel);
