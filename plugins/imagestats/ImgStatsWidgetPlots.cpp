// ImgStatsWidgetPlots.cpp - the statistics dock as a plot source: plot ids and their titles, the
// curves of each kind, and the histogram of the source's image.
#include "ImgStatsWidget.h"

#include "ImgStatsPlotChooser.h"

#include <algorithm>

namespace
{
// DecodePlotId names indexes up to 16 bits, as the plot display shows them; no row, column or bin
// count of this source comes near it.
constexpr int kDecodedIndexMask = 0xFFFF;

// Holds untranslated source strings: QT_TRANSLATE_NOOP only marks them for extraction, and
// EncodePlotId passes each through tr() when it builds a plot's metadata.
struct tsKindTexts
{
    const char* Title;
    const char* XLabel;
    const char* YLabel;
};

// Titles and labels by kind (1 .. 8); %1 is the index.
const tsKindTexts kKindTexts[tcImgStatsWidget::kPlotKindCount] = {
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "StdDev Row %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Column"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "Standard Deviation")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "StdDev Col %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Row"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "Standard Deviation")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "Mean Row %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Column"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "counts")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "Mean Col %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Row"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "counts")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "Data Row %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Column"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "counts")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "Data Col %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "Row"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "counts")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "FFT Row %1"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "frequency"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "value")},
    {QT_TRANSLATE_NOOP("tcImgStatsWidget", "Histogram"), QT_TRANSLATE_NOOP("tcImgStatsWidget", "counts"),
     QT_TRANSLATE_NOOP("tcImgStatsWidget", "pixels")},
};

// Element anIndex of the array; outside it, 0.
template <typename A> double At(const std::vector<double, A>& arArray, int64_t anIndex)
{
    // Bounds are checked in 64 bits, so an index past the array, or a negative one, gives 0 rather
    // than a read outside it. A curve longer than its array therefore ends in zeros.
    return anIndex >= 0 && anIndex < int64_t(arArray.size()) ? arArray[size_t(anIndex)] : 0.0;
}

// Same rule for the pixel vector. The index is narrowed to int only after it has passed the size
// check.
double At(const QVector<double>& arArray, int64_t anIndex)
{
    return anIndex >= 0 && anIndex < arArray.size() ? arArray[int(anIndex)] : 0.0;
}
} // namespace

PlotChooserWidget* tcImgStatsWidget::CreatePlotChooser(int anPlotId)
{
    return new tcImgStatsPlotChooser(this, anPlotId);
}

// Kind and index are masked before composing, so out-of-range parameters wrap into range instead
// of failing. Example: params {3, 120} give kind 3, titled "Mean Row 120" with labels "Column" and
// "counts".
int tcImgStatsWidget::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    if (acParams.size() != kPlotIdParamCount) return kNoPlotId;
    const int lnKind = acParams.at(0) & kPlotKindMask;
    const int lnIndex = acParams.at(1) & kMaxPlotIndex;
    const int lnId = ComposePlotId(lnKind, lnIndex);
    // Metadata is set only for kinds 1..8 and a valid id; any other kind returns its id with
    // arMeta untouched.
    if (lnId != kNoPlotId && lnKind >= kePlotStdDevByRow && lnKind <= kePlotHistogram)
    {
        // Kinds start at 1, so kind k reads table entry k - 1.
        const tsKindTexts& lrTexts = kKindTexts[lnKind - 1];
        QString lcTitle = tr(lrTexts.Title);
        // For the histogram the index is the bin count, not a row or column, so it stays out of
        // the title.
        if (lnKind != kePlotHistogram) lcTitle = lcTitle.arg(lnIndex);
        SetPlotMetaData(arMeta, lcTitle, tr(lrTexts.XLabel), tr(lrTexts.YLabel));
    }
    return lnId;
}

QStringList tcImgStatsWidget::DecodePlotId(int anPlotId) const
{
    if (anPlotId == kNoPlotId) return QStringList();
    return QStringList{QString::number(PlotIdKind(anPlotId)),
                       QString::number(PlotIdIndex(anPlotId) & kDecodedIndexMask)};
}

// The source's image is fetched again on each call, so the histogram follows the newest image even
// when no image callback came. The double form is made here if it was not already.
int tcImgStatsWidget::GenerateHistogram(int anBins, tmPlotArray& arX, tmPlotArray& arY)
{
    if (!mcSelected.IsUsable()) return 0;
    PravixWidget* lpSource = mcSelected.mpSource;
    SetCurrentImage(lpSource->GetImage(mcSelected.SourceIndex));
    const tcDoubleCamImage& lrImage = CurrentImage();
    if (lrImage.Pixels.isEmpty()) return 0;
    const int64_t lnFullScale =
        HistogramFullScale(lrImage.ImageType, lpSource->GetImageBitDepth(mcSelected.SourceIndex));
    return MakeHistogram(lrImage, anBins, lnFullScale, arX, arY);
}

bool tcImgStatsWidget::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                   QVarLengthArray<double, 256>& arY)
{
    const int lnKind = PlotIdKind(anPlotId);
    const int64_t lnIndex = PlotIdIndex(anPlotId) & kMaxPlotIndex;
    // A histogram with 0 bins fails at once, without touching the image.
    if (lnKind == kePlotHistogram) return lnIndex > 0 && GenerateHistogram(int(lnIndex), arX, arY) != 0;
    const tcDoubleCamImage& lrImage = CurrentImage();
    // Only kinds 1..7 read the current image and the plot arrays; kind 8 returned above.
    if (lrImage.Pixels.isEmpty() || lnKind < kePlotStdDevByRow || lnKind > kePlotFftByRow) return false;

    const tcStatsPlotArrays& p = mcPlots;
    // Negative active sizes clamp to 0, so every curve length n below is non-negative.
    const int64_t lnActiveCols = std::max(lrImage.ActiveCols, 0);
    const int64_t lnActiveRows = std::max(lrImage.ActiveRows, 0);
    // The arrays cover the window of the image they were made from; rows and columns are asked for
    // in sensor coordinates, so window row wr of sensor row r is r - StartRow.
    const int64_t lnWindowRow = lnIndex - p.StartRow();
    const int64_t lnWindowCol = lnIndex - p.StartCol();
    const bool lbRowInside = lnWindowRow >= 0 && lnWindowRow < p.Rows();
    const bool lbColInside = lnWindowCol >= 0 && lnWindowCol < p.Cols();
    // Length of the curve: the deviation kinds take their array's size. Box means and spectra span
    // the full active width or height, but only once their arrays exist. Raw data always spans it.
    int64_t n = 0;
    switch (lnKind)
    {
    case kePlotStdDevByRow:
        n = int64_t(p.ColumnDeviations().size());
        break;
    case kePlotStdDevByColumn:
        n = int64_t(p.RowDeviations().size());
        break;
    case kePlotMeanByRow:
        n = p.BoxMean().empty() ? 0 : lnActiveCols;
        break;
    case kePlotMeanByColumn:
        n = p.BoxMean().empty() ? 0 : lnActiveRows;
        break;
    case kePlotDataByRow:
        n = lnActiveCols;
        break;
    case kePlotDataByColumn:
        n = lnActiveRows;
        break;
    case kePlotFftByRow:
        n = p.RowSpectra().empty() ? 0 : lnActiveCols;
        break;
    default:
        break;
    }
    arX.resize(int(n));
    arY.resize(int(n));
    for (int64_t i = 0; i < n; ++i)
    {
        double y = 0.0;
        switch (lnKind)
        {
        case kePlotStdDevByRow:
            y = At(p.ColumnDeviations(), i);
            break;
        case kePlotStdDevByColumn:
            y = At(p.RowDeviations(), i);
            break;
        case kePlotMeanByRow:
        {
            const int64_t c = i - p.StartCol();
            // Here x is a sensor column. Example: StartCol 10 and Cols 100 give 0 at i = 5, and
            // BoxMean[wr*100 + 5] at i = 15.
            if (lbRowInside && c >= 0 && c < p.Cols()) y = At(p.BoxMean(), lnWindowRow * p.Cols() + c);
            break;
        }
        case kePlotMeanByColumn:
        {
            const int64_t r = i - p.StartRow();
            if (lbColInside && r >= 0 && r < p.Rows()) y = At(p.BoxMean(), r * p.Cols() + lnWindowCol);
            break;
        }
        case kePlotDataByRow:
            // Raw rows are indexed in the whole image with no window offset. A row beyond the
            // image reads as zeros through At.
            y = At(lrImage.Pixels, lnIndex * lnActiveCols + i);
            break;
        case kePlotDataByColumn:
            y = At(lrImage.Pixels, i * lnActiveCols + lnIndex);
            break;
        case kePlotFftByRow:
            // Frequency bins from 0, whatever column the window starts at.
            if (lbRowInside && i < p.Cols()) y = At(p.RowSpectra(), lnWindowRow * p.Cols() + i);
            break;
        default:
            break;
        }
        arX[int(i)] = double(i);
        arY[int(i)] = y;
    }
    // Returns false for an empty curve, such as box means or spectra before any arrays were
    // generated.
    return n != 0;
}
