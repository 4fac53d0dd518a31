// PlotId.cpp - plot id composition and the metadata keys.
#include "PlotId.h"

const char* const kPlotTitleKey = "title";
const char* const kPlotXLabelKey = "x-label";
const char* const kPlotYLabelKey = "y-label";

int ComposePlotId(int anKind, int anIndex)
{
    // Out of range kind or index gives kNoPlotId; otherwise the index sits above the low
    // kPlotKindBits bits and the kind fills them. With, say, 4 kind bits, kind 3 and index 2 give
    // (2 << 4) | 3 = 35.
    if (anKind < kMinPlotKind || anKind > kMaxPlotKind || anIndex < 0 || anIndex > kMaxPlotIndex)
        return kNoPlotId;
    return (anIndex << kPlotKindBits) | (anKind & kPlotKindMask);
}

int ComposePlotId(const QVector<int>& arParams)
{
    // Only a list of exactly kPlotIdParamCount values is accepted: the kind first, then the index.
    if (arParams.size() != kPlotIdParamCount) return kNoPlotId;
    return ComposePlotId(arParams.at(0), arParams.at(1));
}

int PlotIdKind(int anPlotId)
{
    return anPlotId & kPlotKindMask;
}

int PlotIdIndex(int anPlotId)
{
    // Arithmetic shift: the index of a negative id stays negative rather than growing huge.
    return anPlotId >> kPlotKindBits;
}

QStringList PlotIdParamTexts(int anPlotId)
{
    // The texts come in the order ComposePlotId takes its parameters, so they can be parsed back
    // into the same id.
    if (anPlotId == kNoPlotId) return QStringList();
    return QStringList{QString::number(PlotIdKind(anPlotId)), QString::number(PlotIdIndex(anPlotId))};
}

void SetPlotMetaData(tmStringMap& arMeta, const QString& acTitle, const QString& acXLabel,
                     const QString& acYLabel)
{
    arMeta.insert(QString::fromLatin1(kPlotTitleKey), acTitle);
    arMeta.insert(QString::fromLatin1(kPlotXLabelKey), acXLabel);
    arMeta.insert(QString::fromLatin1(kPlotYLabelKey), acYLabel);
}
