// The pictures of the binning set-up: lines per code, the summary's rectangles (only while there are
// fewer than a quarter of the lines), horizontal ones only when asked for, the mask bands and the
// background.
#include "BinPictures.h"

#include <QtTest>

namespace
{
const QRgb kBlack = qRgb(0, 0, 0);

QImage Picture(int anWidth, int anHeight)
{
    return QImage(anWidth, anHeight, QImage::Format_RGB32);
}

// A vertical set of anRows Bin rows with anSends Send rows, each closing a run of two rows.
tmBinSet SendRows(int anRows, int anSends)
{
    tmBinSet lcSet(static_cast<size_t>(anRows), keBinActionBin);
    for (int lnSend = 0; lnSend < anSends; ++lnSend)
        lcSet[static_cast<size_t>(lnSend * 2 + 1)] = keBinActionSend;
    return lcSet;
}

bool IsDrawn(QRgb anPixel)
{
    return anPixel != kBlack;
}
} // namespace

class tcBinPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void LinesPerCode();
    void RectangleLimit_data();
    void RectangleLimit();
    void HorizontalOnlyWhenShown();
    void MaskBands();
    void Background();
};

void tcBinPicturesTest::LinesPerCode()
{
    const tmBinSet lcSet{keBinActionBin, keBinActionSum, keBinActionSend, keBinActionDiscard, 9};
    QImage lcVert = Picture(kBinVertPictureWidthPx, 5);
    DrawVerticalBinImage(lcVert, lcSet, QBrush(Qt::gray));
    // Row 0 is the bottom line.
    QCOMPARE(lcVert.pixel(0, 4), QColor(Qt::blue).rgb());
    QCOMPARE(lcVert.pixel(kBinVertPictureWidthPx - 1, 3), QColor(Qt::yellow).rgb());
    QCOMPARE(lcVert.pixel(10, 2), QColor(Qt::green).rgb());
    QCOMPARE(lcVert.pixel(10, 1), QColor(Qt::red).rgb());
    QCOMPARE(lcVert.pixel(10, 0), kBlack);

    QImage lcHorz = Picture(6, kBinHorzPictureHeightPx);
    DrawHorizontalBinImage(lcHorz, lcSet, QBrush(Qt::gray));
    QCOMPARE(lcHorz.pixel(0, kBinHorzPictureHeightPx - 1), QColor(Qt::blue).rgb());
    QCOMPARE(lcHorz.pixel(3, 0), QColor(Qt::red).rgb());
    // Past the set the fill stays.
    QCOMPARE(lcHorz.pixel(5, 10), QColor(Qt::gray).rgb());
}

void tcBinPicturesTest::RectangleLimit_data()
{
    QTest::addColumn<int>("Sends");
    QTest::addColumn<bool>("Drawn");
    // 1024 rows: rectangles only while fewer than 256.
    QTest::newRow("255") << 255 << true;
    QTest::newRow("300") << 300 << false;
}

void tcBinPicturesTest::RectangleLimit()
{
    QFETCH(int, Sends);
    QFETCH(bool, Drawn);
    constexpr int kRows = 1024;
    constexpr int kCols = 16;
    QImage lcSummary = Picture(kCols, kRows);
    DrawSummaryBinImage(lcSummary, QImage(), 0, 0, SendRows(kRows, Sends), tmBinSet(kCols, 6),
                        false);
    // The first run closes at row 1 (the line above the bottom one), outlined white; its Bin row 0
    // is not part of it.
    QCOMPARE(lcSummary.pixel(0, kRows - 2) == qRgb(255, 255, 255), Drawn);
    QCOMPARE(IsDrawn(lcSummary.pixel(kCols / 2, kRows - 2)), Drawn);
    QVERIFY(!IsDrawn(lcSummary.pixel(kCols / 2, kRows - 1)));
}

void tcBinPicturesTest::HorizontalOnlyWhenShown()
{
    // One horizontal region over columns 5 to 7 on an otherwise empty summary.
    constexpr int kRows = 40;
    constexpr int kCols = 32;
    tmBinSet lcHorz(kCols, keBinActionDiscard);
    RebuildHorzBinSet(lcHorz, true, {{5, 8, 0}});
    const tmBinSet lcVert(kRows, keBinActionDiscard);
    for (bool lbShow : {false, true})
    {
        QImage lcSummary = Picture(kCols, kRows);
        DrawSummaryBinImage(lcSummary, QImage(), 0, 0, lcVert, lcHorz, lbShow);
        QCOMPARE(IsDrawn(lcSummary.pixel(6, kRows / 2)), lbShow);
        QCOMPARE(IsDrawn(lcSummary.pixel(5, kRows / 2)), lbShow);
        QCOMPARE(IsDrawn(lcSummary.pixel(7, kRows / 2)), lbShow);
        QVERIFY(!IsDrawn(lcSummary.pixel(8, kRows / 2)));
        QVERIFY(!IsDrawn(lcSummary.pixel(4, kRows / 2)));
    }
}

void tcBinPicturesTest::MaskBands()
{
    // Top mask 0 and bottom mask 4 over a white background: only the bottom four lines are dotted.
    constexpr int kRows = 20;
    constexpr int kCols = 8;
    QImage lcWhite = Picture(kCols, kRows);
    lcWhite.fill(Qt::white);
    QImage lcSummary = Picture(kCols, kRows);
    DrawSummaryBinImage(lcSummary, lcWhite, 0, 4, tmBinSet(kRows, 6), tmBinSet(kCols, 6), true);
    for (int lnLine = 0; lnLine < kRows; ++lnLine)
    {
        int lnBlack = 0;
        for (int lnX = 0; lnX < kCols; ++lnX)
            lnBlack += lcSummary.pixel(lnX, lnLine) == kBlack ? 1 : 0;
        QCOMPARE(lnBlack, lnLine >= kRows - 4 ? kCols / 2 : 0);
    }
}

void tcBinPicturesTest::Background()
{
    // The background is scaled over the whole summary.
    QImage lcSmall(2, 2, QImage::Format_RGB32);
    lcSmall.fill(qRgb(90, 90, 90));
    QImage lcSummary = Picture(64, 32);
    DrawSummaryBinImage(lcSummary, lcSmall, 0, 0, tmBinSet(32, 6), tmBinSet(64, 6), true);
    QCOMPARE(lcSummary.pixel(0, 0), qRgb(90, 90, 90));
    QCOMPARE(lcSummary.pixel(63, 31), qRgb(90, 90, 90));
    // Without one the summary is black.
    DrawSummaryBinImage(lcSummary, QImage(), 0, 0, tmBinSet(32, 6), tmBinSet(64, 6), true);
    QCOMPARE(lcSummary.pixel(63, 31), kBlack);
}

QTEST_MAIN(tcBinPicturesTest)
#include "binpictures_test.moc"
