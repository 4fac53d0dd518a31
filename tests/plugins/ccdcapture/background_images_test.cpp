// Background averaging and subtraction as pixel arithmetic: the single-precision average and its
// truncation, values that would overflow 32 bits, windows that do not fit the image they are
// applied to, and the warning for images of different windows.
#include "BackgroundImages.h"
#include "BackgroundMeasurement.h"

#include <QtTest>

#include <limits>

namespace
{
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct tsWindow
{
    int StartRow;
    int StartCol;
    int Rows;
    int Cols;
};

// A frame of anRows x anCols whose window holds anValue and everything else 0.
tcIntCamImage MakeImage(int anRows, int anCols, const tsWindow& arWindow, int anValue, int anType = VX_IMAGE_TYPE_AREA)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = anType;
    lcImage.ActiveRows = anRows;
    lcImage.ActiveCols = anCols;
    lcImage.StartRow = arWindow.StartRow;
    lcImage.StartCol = arWindow.StartCol;
    lcImage.Rows = arWindow.Rows;
    lcImage.Cols = arWindow.Cols;
    lcImage.Pixels = QVector<int>(anRows * anCols, 0);
    for (int r = arWindow.StartRow; r < arWindow.StartRow + arWindow.Rows && r < anRows; ++r)
        for (int c = arWindow.StartCol; c < arWindow.StartCol + arWindow.Cols && c < anCols; ++c)
            lcImage.Pixels[r * anCols + c] = anValue;
    lcImage.MinPixel = anValue;
    lcImage.MaxPixel = anValue;
    return lcImage;
}

tcIntCamImage Flat(int anValue)
{
    return MakeImage(1, 1, {0, 0, 1, 1}, anValue);
}
} // namespace

class tcBackgroundImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void AverageIsSinglePrecisionTruncatedTowardZero_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("framesSoFar");
        QTest::addColumn<int>("expected");
        QTest::newRow("second frame") << 100 << 200 << 1 << 150;
        QTest::newRow("third frame") << 150 << 300 << 2 << 200;
        QTest::newRow("(10 + 3 x 2) / 3 = 5.33") << 3 << 10 << 2 << 5;
        QTest::newRow("negative, toward zero") << 0 << -5 << 1 << -2;
        QTest::newRow("negative binned values") << -100 << -300 << 1 << -200;
        // 2e9 x 50 needs more than 32 bits; single precision keeps about seven digits.
        QTest::newRow("bright binned over many frames") << 2000000000 << 2000000000 << 50 << 2000000000;
        QTest::newRow("top of the int range") << kIntMax << kIntMax << 1 << kIntMax;
        QTest::newRow("bottom of the int range") << kIntMin << kIntMin << 1 << kIntMin;
    }

    void AverageIsSinglePrecisionTruncatedTowardZero()
    {
        QFETCH(int, background);
        QFETCH(int, frame);
        QFETCH(int, framesSoFar);
        QFETCH(int, expected);
        tcIntCamImage lcNoise = Flat(background);
        AverageIntoBackground(lcNoise, Flat(frame), framesSoFar);
        // Single precision is exact to the last unit only below 2^24.
        const double ldTolerance = std::abs(double(expected)) < (1 << 24) ? 0.0 : 256.0;
        QVERIFY2(std::abs(double(lcNoise.Pixels.at(0)) - expected) <= ldTolerance,
                 qPrintable(QString::number(lcNoise.Pixels.at(0))));
    }

    void AveragingWidensTheRangeAndLeavesOtherImagesAlone()
    {
        const tcIntCamImage lcFirst = MakeImage(2, 3, {0, 0, 2, 3}, 100);
        tcIntCamImage lcNoise = lcFirst; // shares the pixels, as the first measured frame does
        AverageIntoBackground(lcNoise, MakeImage(2, 3, {0, 0, 2, 3}, 300), 1);
        QCOMPARE(lcNoise.Pixels, QVector<int>(6, 200));
        QCOMPARE(lcFirst.Pixels, QVector<int>(6, 100));
        // Not reset per frame: the range spans every value written during the measurement.
        QCOMPARE(lcNoise.MinPixel, 100);
        QCOMPARE(lcNoise.MaxPixel, 200);
    }

    void WindowsThatDoNotFitTouchOnlyPixelsThatExist_data()
    {
        QTest::addColumn<int>("noiseRows");
        QTest::addColumn<int>("noiseCols");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QVector<int>>("expected");
        // A frame larger than the background's: rows beyond it are skipped.
        QTest::newRow("taller frame") << 1 << 3 << 0 << 0 << 4 << 3 << QVector<int>{50, 50, 50};
        QTest::newRow("window past the frame")
            << 2 << 2 << 1 << 1 << 1000000 << 1000000 << QVector<int>{0, 0, 0, 50};
        QTest::newRow("window before the frame") << 2 << 2 << -5 << -5 << 6 << 6 << QVector<int>{50, 0, 0, 0};
        QTest::newRow("empty background") << 0 << 0 << 0 << 0 << 3 << 3 << QVector<int>{};
    }

    void WindowsThatDoNotFitTouchOnlyPixelsThatExist()
    {
        QFETCH(int, noiseRows);
        QFETCH(int, noiseCols);
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QVector<int>, expected);
        // The frame's window claims more than its pixels; only places inside both are read.
        tcIntCamImage lcFrame = MakeImage(4, 3, {0, 0, 4, 3}, 100);
        lcFrame.StartRow = startRow;
        lcFrame.StartCol = startCol;
        lcFrame.Rows = rows;
        lcFrame.Cols = cols;
        tcIntCamImage lcNoise = MakeImage(noiseRows, noiseCols, {0, 0, noiseRows, noiseCols}, 0);
        AverageIntoBackground(lcNoise, lcFrame, 1);
        QCOMPARE(lcNoise.Pixels, expected);

        // The same window subtracted from itself never writes outside the result either.
        tcIntCamImage lcLeft = lcNoise;
        lcLeft.StartRow = startRow;
        lcLeft.StartCol = startCol;
        lcLeft.Rows = rows;
        lcLeft.Cols = cols;
        QCOMPARE(SubtractImages(lcLeft, lcLeft).Pixels, QVector<int>(expected.size(), 0));
    }

    void SubtractionCoversTheWindowAndClampsToTheIntRange_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("expected");
        QTest::newRow("light minus dark") << 150 << 100 << 50;
        QTest::newRow("below the background") << 90 << 100 << -10;
        QTest::newRow("above the int range") << kIntMax << -1 << kIntMax;
        QTest::newRow("below the int range") << kIntMin << 1 << kIntMin;
    }

    void SubtractionCoversTheWindowAndClampsToTheIntRange()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, expected);
        const tsWindow lsWindow{1, 1, 2, 2};
        tcIntCamImage lcLeft = MakeImage(3, 4, lsWindow, left);
        lcLeft.Pixels[0] = 7; // outside the window: kept as it is
        const tcIntCamImage lcResult = SubtractImages(lcLeft, MakeImage(3, 4, lsWindow, right));
        QCOMPARE(lcResult.Pixels.at(0), 7);
        QCOMPARE(lcResult.Pixels.at(1 * 4 + 1), expected);
        QCOMPARE(lcResult.Pixels.at(2 * 4 + 2), expected);
        QCOMPARE(lcResult.Pixels.at(2 * 4 + 3), 0);
        QCOMPARE(lcLeft.Pixels.at(1 * 4 + 1), left); // the left image keeps its pixels
    }

    void ABackgroundOfAnotherLayoutIsReadByFramePlace_data()
    {
        QTest::addColumn<int>("rightRows");
        QTest::addColumn<int>("rightCols");
        QTest::addColumn<QVector<int>>("expected"); // the left frame's 2 x 3 pixels after subtraction
        // The same window, row by row: the background's own row length finds each frame place.
        QTest::newRow("longer background rows") << 2 << 5 << QVector<int>{0, 90, 90, 0, 90, 90};
        QTest::newRow("background rows of the same length") << 2 << 3 << QVector<int>{0, 90, 90, 0, 90, 90};
        // Places past the background's pixels read 0: the left value stays.
        QTest::newRow("a background one row short") << 1 << 3 << QVector<int>{0, 90, 90, 0, 100, 100};
    }
    void ABackgroundOfAnotherLayoutIsReadByFramePlace()
    {
        QFETCH(int, rightRows);
        QFETCH(int, rightCols);
        QFETCH(QVector<int>, expected);
        const tsWindow lsWindow{0, 1, 2, 2};
        const tcIntCamImage lcLeft = MakeImage(2, 3, lsWindow, 100);
        tcIntCamImage lcRight = MakeImage(rightRows, rightCols, lsWindow, 10);
        lcRight.Rows = lsWindow.Rows; // the same window even where the pixels stop short
        QCOMPARE(SubtractImages(lcLeft, lcRight).Pixels, expected);

        // Averaged into a background of that layout, the frame lands on the same frame places.
        tcIntCamImage lcNoise = MakeImage(rightRows, rightCols, lsWindow, 10);
        AverageIntoBackground(lcNoise, lcLeft, 1);
        if (rightRows > 1) QCOMPARE(lcNoise.Pixels.at(rightCols + 1), 55);
        QCOMPARE(lcNoise.Pixels.at(2), 55);
        QCOMPARE(lcNoise.Pixels.at(0), 0);
    }

    void TheDifferenceStatesItsOwnRange()
    {
        // A bright raw frame over a background that is nearly as bright: the difference spans a
        // few counts, far below the raw range, and a display scaled to it shows the structure.
        const tsWindow lsWindow{0, 1, 2, 3};
        tcIntCamImage lcRaw = MakeImage(2, 4, lsWindow, 5000);
        lcRaw.Pixels[0 * 4 + 2] = 5007;
        lcRaw.Pixels[1 * 4 + 3] = 4998;
        lcRaw.MinPixel = 0; // the frame's 0 outside the window, as a reader may have counted it
        lcRaw.MaxPixel = 5007;
        const tcIntCamImage lcCorrected = SubtractImages(lcRaw, MakeImage(2, 4, lsWindow, 4999));
        QCOMPARE(lcCorrected.MinPixel, -1);
        QCOMPARE(lcCorrected.MaxPixel, 8);
        // The raw image keeps its own figures.
        QCOMPARE(lcRaw.MinPixel, 0);
        QCOMPARE(lcRaw.MaxPixel, 5007);

        // A window that holds no pixel has no differences: the left image's figures stay.
        tcIntCamImage lcOutside = MakeImage(2, 4, {5, 0, 1, 4}, 0);
        lcOutside.MinPixel = 3;
        lcOutside.MaxPixel = 9;
        const tcIntCamImage lcEmpty = SubtractImages(lcOutside, lcOutside);
        QCOMPARE(lcEmpty.MinPixel, 3);
        QCOMPARE(lcEmpty.MaxPixel, 9);
    }

    void DifferentWindowsKeepTheLeftImageAndWarn()
    {
        const tcIntCamImage lcLeft = MakeImage(4, 6, {1, 0, 2, 6}, 150);
        const tcIntCamImage lcRight = MakeImage(4, 6, {0, 0, 4, 6}, 100);
        QTest::ignoreMessage(QtWarningMsg,
                             "tcSnapshotDock::SubtractImages :Images are not the same dimension "
                             " L = 1,0 6x2   R = 0,0 6x4");
        const tcIntCamImage lcResult = SubtractImages(lcLeft, lcRight);
        QCOMPARE(lcResult.Pixels, lcLeft.Pixels);
        QCOMPARE(lcResult.MaxPixel, 150);
    }
};

QTEST_MAIN(tcBackgroundImagesTest)
#include "background_images_test.moc"
