// BinPictures.cpp - drawing of the binning set-up's pictures (see BinPictures.h).
#include "BinPictures.h"

#include <QPainter>

namespace
{
// Draws each rectangle filled with the action's colour at kBinSummaryFillAlpha and outlined in
// white, or none of them once the list holds anLimit or more. For example, a summary 512 lines
// high gives a limit of 128, so 127 runs are drawn and 128 runs leave the picture bare.
void DrawRuns(QPainter& arPainter, const QVector<QRect>& acRects, int anLimit, int anCode)
{
    if (acRects.size() >= anLimit)
    {
        return;
    }
    QColor lcFill = BinActionColour(anCode);
    lcFill.setAlpha(kBinSummaryFillAlpha);
    arPainter.setPen(QPen(Qt::white, 1));
    arPainter.setBrush(lcFill);
    for (const QRect& lcRect : acRects)
    {
        // QPainter outlines a rectangle one pixel past its size; this keeps the outline on its
        // first and last line.
        arPainter.drawRect(lcRect.adjusted(0, 0, -1, -1));
    }
}
} // namespace

QColor BinActionColour(int anCode)
{
    switch (anCode)
    {
    case keBinActionBin:
        return QColor(Qt::blue);
    case keBinActionSum:
        return QColor(Qt::yellow);
    case keBinActionSend:
        return QColor(Qt::green);
    case keBinActionDiscard:
        return QColor(Qt::red);
    default:
        return QColor(Qt::black);
    }
}

void DrawVerticalBinImage(QImage& arImage, const tmBinSet& acSet, const QBrush& acFill)
{
    QPainter lcPainter(&arImage);
    lcPainter.setRenderHint(QPainter::Antialiasing, false);
    // The fill goes down first, so lines without a code keep it: with a picture taller than the
    // set, every line below the set's last one stays in acFill.
    lcPainter.fillRect(arImage.rect(), acFill);
    const int lnLength = static_cast<int>(acSet.size());
    for (int lnRow = 0; lnRow < lnLength; ++lnRow)
    {
        const int lnLine = lnLength - 1 - lnRow;
        lcPainter.setPen(BinActionColour(acSet[static_cast<size_t>(lnRow)]));
        lcPainter.drawLine(0, lnLine, kBinVertPictureWidthPx, lnLine);
    }
}

void DrawHorizontalBinImage(QImage& arImage, const tmBinSet& acSet, const QBrush& acFill)
{
    QPainter lcPainter(&arImage);
    lcPainter.setRenderHint(QPainter::Antialiasing, false);
    // As in the vertical picture, columns past the set's length keep the fill.
    lcPainter.fillRect(arImage.rect(), acFill);
    const int lnLength = static_cast<int>(acSet.size());
    for (int lnColumn = 0; lnColumn < lnLength; ++lnColumn)
    {
        lcPainter.setPen(BinActionColour(acSet[static_cast<size_t>(lnColumn)]));
        // Column n of the set is picture column n; no flip is needed because sensor columns and
        // picture columns both run left to right.
        lcPainter.drawLine(lnColumn, 0, lnColumn, kBinHorzPictureHeightPx);
    }
}

void DrawSummaryBinImage(QImage& arImage, const QImage& acBackground, int anTopMask,
                         int anBottomMask, const tmBinSet& acVertSet, const tmBinSet& acHorzSet,
                         bool abShowHorizontal)
{
    const int lnWidth = arImage.width();
    const int lnHeight = arImage.height();
    QPainter lcPainter(&arImage);
    lcPainter.setRenderHint(QPainter::Antialiasing, false);
    if (acBackground.isNull())
    {
        lcPainter.fillRect(arImage.rect(), Qt::black);
    }
    else
    {
        // drawImage into the whole rect scales the background to the summary's size whatever the
        // background's own size.
        lcPainter.drawImage(arImage.rect(), acBackground);
    }
    const QBrush lcMaskBrush(Qt::black, Qt::Dense4Pattern);
    // The mask bands go over the background before the runs, so the translucent rectangles still
    // show where a run reaches into a masked band.
    if (anTopMask > 0)
    {
        lcPainter.fillRect(QRect(0, 0, lnWidth, anTopMask), lcMaskBrush);
    }
    if (anBottomMask > 0)
    {
        lcPainter.fillRect(QRect(0, lnHeight - anBottomMask, lnWidth, anBottomMask), lcMaskBrush);
    }
    QVector<QRect> lcVertRects;
    for (const tsBinRun& lrRun : VertSummaryRuns(acVertSet))
    {
        // The run's top sensor row is its highest; row r is picture line h - 1 - r.
        const int lnTopRow = lrRun.First + lrRun.Count - 1;
        lcVertRects << QRect(0, lnHeight - 1 - lnTopRow, lnWidth, lrRun.Count);
    }
    // Vertical runs are counted against the picture's height, and horizontal runs against its
    // width.
    DrawRuns(lcPainter, lcVertRects, lnHeight / kBinSummaryRunsDivisor, keBinActionSend);
    if (abShowHorizontal)
    {
        QVector<QRect> lcHorzRects;
        for (const tsBinRun& lrRun : HorzSummaryRuns(acHorzSet))
        {
            // Horizontal runs span the whole height, and their column maps straight to x.
            lcHorzRects << QRect(lrRun.First, 0, lrRun.Count, lnHeight);
        }
        DrawRuns(lcPainter, lcHorzRects, lnWidth / kBinSummaryRunsDivisor, keBinActionSum);
    }
}
