// The image window's raster and the double-pixel image record: pixel lookup at plot coordinates
// (borders, outside points, short and over-claiming pixel vectors, row 0 at the bottom) and the
// intervals the spectrogram draws over.
#include "DoubleCamImage.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "IntCamImage.h"
#include "ScriptedImageSource.h"

#include <qwt_color_map.h>
#include <qwt_scale_map.h>

#include <QtTest>

#include <limits>
#include <memory>

namespace
{
// A raster of anCols x anRows frame claimed by the header, holding the given pixels.
std::unique_ptr<tcImageData> Raster(int anCols, int anRows, const QVector<double>& acPixels)
{
    // The header claims anCols x anRows whatever the vector holds, so the rows below can pair a
    // frame with a short or over-claiming pixel vector; the caller owns the raster through the
    // returned pointer.
    auto lpRaster = std::make_unique<tcImageData>();
    lpRaster->SetImage(tcDoubleCamImage(acPixels, anCols, anRows));
    return lpRaster;
}

// 4 x 3 frame: pixel (r, c) = 10 r + c.
QVector<double> Grid4x3()
{
    // Pixels are stored row by row, index 4 r + c, and each value spells its own row and column:
    // 12 is row 1, column 2, so a wrong lookup shows up as a different value.
    QVector<double> lcPixels;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            lcPixels.append(10 * r + c);
    return lcPixels;
}
} // namespace

class tcRasterTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the claimed frame size, the pixels, a plot point (x, y) and the value
    // expected there; 0 also stands for a point outside the frame or past the vector's end.
    void Lookup_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QVector<double>>("pixels");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("value");
        QTest::newRow("row 0, column 0 at the lower left") << 4 << 3 << Grid4x3() << 0.0 << 0.0 << 0.0;
        // x = 2.7 falls in column 2 and y = 1.2 in row 1, so the expected value is 10 * 1 + 2 =
        // 12.
        QTest::newRow("inside a pixel") << 4 << 3 << Grid4x3() << 2.7 << 1.2 << 12.0;
        // The right border belongs to the frame: x = 4 reads column 3 of row 0, value 3, not 0.
        QTest::newRow("x = ActiveCols is the last column") << 4 << 3 << Grid4x3() << 4.0 << 0.5 << 3.0;
        // y = 3 reads row 2, column 0, value 20, so the top border also belongs to the frame.
        QTest::newRow("y = ActiveRows is the last row") << 4 << 3 << Grid4x3() << 0.5 << 3.0 << 20.0;
        // The nearest pixel, row 1 column 0, holds 10, so the expected 0 shows the point counts as
        // outside.
        QTest::newRow("x = -0.5 is outside") << 4 << 3 << Grid4x3() << -0.5 << 1.0 << 0.0;
        QTest::newRow("x past the frame is outside") << 4 << 3 << Grid4x3() << 4.01 << 1.0 << 0.0;
        QTest::newRow("NaN is outside")
            << 4 << 3 << Grid4x3() << std::numeric_limits<double>::quiet_NaN() << 1.0 << 0.0;
        QTest::newRow("NaN y is outside")
            << 4 << 3 << Grid4x3() << 2.5 << std::numeric_limits<double>::quiet_NaN() << 0.0;
        // The vector holds 1, 2, 3, yet a frame of no columns reads 0.
        QTest::newRow("ActiveCols 0") << 0 << 3 << QVector<double>{1, 2, 3} << 0.0 << 0.0 << 0.0;
        // (3.5, 2.5) is index 2 * 4 + 3 = 11, past the two pixels held, so it reads 0.
        QTest::newRow("a short vector reads 0 past its end")
            << 4 << 3 << QVector<double>{5, 6} << 3.5 << 2.5 << 0.0;
        // (1.5, 0.5) is index 1, the second pixel held, 6.
        QTest::newRow("a short vector reads what it has")
            << 4 << 3 << QVector<double>{5, 6} << 1.5 << 0.5 << 6.0;
        // 100000 x 100000 overflows 32 bits in row x ActiveCols; the pixels hold one row.
        QTest::newRow("a claimed 100000 x 100000 frame, far corner")
            << 100000 << 100000 << QVector<double>(100000, 9.0) << 99999.5 << 99999.5 << 0.0;
        // Row 0, column 99999 is index 99999, the last pixel held, 9; the far corner row above is
        // index 99999 * 100000 + 99999, past both the vector and 32 bits, and reads 0.
        QTest::newRow("a claimed 100000 x 100000 frame, first row")
            << 100000 << 100000 << QVector<double>(100000, 9.0) << 99999.5 << 0.5 << 9.0;
    }
    void Lookup()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QVector<double>, pixels);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, value);
        QCOMPARE(Raster(cols, rows, pixels)->value(x, y), value);
    }

    // The expected Z interval runs from the start value 100 to 100 + 1024 * 256 - 1 = 262243, the
    // ramp's last pixel, while X and Y span the whole frame.
    void IntervalsOfAnImage()
    {
        tcIntCamImage lcImage = tcScriptedImageSource::RampImage(1024, 256, 100);
        tcImageData lcRaster;
        lcRaster.SetImage(tcDoubleCamImage(lcImage));
        QCOMPARE(lcRaster.interval(Qt::XAxis), QwtInterval(0, 1024));
        QCOMPARE(lcRaster.interval(Qt::YAxis), QwtInterval(0, 256));
        QCOMPARE(lcRaster.interval(Qt::ZAxis), QwtInterval(100, 100 + 1024 * 256 - 1));
        QCOMPARE(lcRaster.Cols(), 1024);
        QCOMPARE(lcRaster.Rows(), 256);

        // The clone shares the pixels.
        std::unique_ptr<tcImageData> lpClone(lcRaster.Clone());
        // Equal data pointers mean the clone reads the same pixel buffer, not a copy of it.
        QCOMPARE(lpClone->Image().Pixels.constData(), lcRaster.Image().Pixels.constData());
        // (1023.5, 255.5) is the top right pixel, the ramp's last index, so the clone reads
        // 262243.
        QCOMPARE(lpClone->value(1023.5, 255.5), double(100 + 1024 * 256 - 1));
    }

    void FlatFrameGetsAOneUnitZInterval()
    {
        const std::unique_ptr<tcImageData> lpRaster = Raster(2, 2, QVector<double>(4, 7.0));
        // The data interval of a flat frame has no width; the Z interval handed to the colour map
        // is widened to 7 .. 8 so the map gets a range of one unit.
        QCOMPARE(lpRaster->DataInterval(), QwtInterval(7, 7));
        QCOMPARE(lpRaster->interval(Qt::ZAxis), QwtInterval(7, 8));

        // Drawn, the flat frame shows the map's first colour rather than nothing.
        tcImagePlot lcItem;
        lcItem.setColorMap(new QwtLinearColorMap(Qt::red, Qt::blue));
        lcItem.setData(lpRaster->Clone());
        QwtScaleMap lcX;
        lcX.setScaleInterval(0, 2);
        lcX.setPaintInterval(0, 2);
        QwtScaleMap lcY;
        lcY.setScaleInterval(0, 2);
        // The y paint interval runs from 2 down to 0, putting row 0 at the picture's bottom as the
        // plot does.
        lcY.setPaintInterval(2, 0);
        const QImage lcPicture = lcItem.renderImage(lcX, lcY, QRectF(0, 0, 2, 2), QSize(2, 2));
        // Value 7 sits at the bottom of the 7 .. 8 range, so the map's first colour, red, is
        // expected.
        QCOMPARE(QColor::fromRgba(lcPicture.pixel(0, 0)), QColor(Qt::red));

        lcItem.SetBlank(true);
        // A blanked item gives a null picture rather than drawing the frame.
        QVERIFY(lcItem.renderImage(lcX, lcY, QRectF(0, 0, 2, 2), QSize(2, 2)).isNull());
    }

    void DoubleImageFromAnIntegerImage()
    {
        tcIntCamImage lcImage = tcScriptedImageSource::RampImage(3, 2, -5);
        lcImage.StartRow = 1;
        lcImage.Rows = 1;
        lcImage.ExtraValue = 77;
        lcImage.ImageNo = 9;
        // The conversion is expected to keep Rows, StartRow and ImageNo, clear ExtraValue to 0,
        // leave Data null and stamp a valid timestamp.
        const tcDoubleCamImage lcDouble(lcImage);
        QCOMPARE(lcDouble.Rows, 1);
        QCOMPARE(lcDouble.StartRow, 1);
        QCOMPARE(lcDouble.ImageNo, 9);
        QCOMPARE(lcDouble.ExtraValue, uint16_t(0));
        QVERIFY(lcDouble.Data == nullptr);
        // All six pixels of the 3 x 2 frame come across although Rows was set to 1, and MinPixel
        // and MaxPixel come from them: -5 and 0.
        QCOMPARE(lcDouble.Pixels, (QVector<double>{-5, -4, -3, -2, -1, 0}));
        QCOMPARE(lcDouble.MinPixel, -5.0);
        QCOMPARE(lcDouble.MaxPixel, 0.0);
        QVERIFY(lcDouble.Timestamp.isValid());
    }

    void DoubleImageReadsOnlyPixelsThatExist()
    {
        // A header claiming more than the vector holds: no pixels are made up.
        tcIntCamImage lcImage;
        lcImage.ActiveCols = 100000;
        lcImage.ActiveRows = 100000;
        lcImage.Pixels = QVector<int>{1, 2, 3};
        // A claimed 100000 x 100000 frame over three pixels yields those three; a negative column
        // count yields none.
        QCOMPARE(tcDoubleCamImage(lcImage).Pixels, (QVector<double>{1, 2, 3}));
        lcImage.ActiveCols = -4;
        QVERIFY(tcDoubleCamImage(lcImage).Pixels.isEmpty());
    }

    void DoubleImageFromAVector()
    {
        // Built from a vector, Cols and ActiveCols both take the given 3, the extremes come from
        // the values, and the timestamp stays null.
        const tcDoubleCamImage lcImage(QVector<double>{3, -1, 8}, 3, 1);
        QCOMPARE(lcImage.Cols, 3);
        QCOMPARE(lcImage.ActiveCols, 3);
        QCOMPARE(lcImage.ActiveRows, 1);
        QCOMPARE(lcImage.MinPixel, -1.0);
        QCOMPARE(lcImage.MaxPixel, 8.0);
        QVERIFY(lcImage.Timestamp.isNull());
        const tcDoubleCamImage lcEmpty(QVector<double>(), 0, 0);
        // With no pixels the extremes are left inverted, maximum below minimum.
        QVERIFY(lcEmpty.MaxPixel < lcEmpty.MinPixel);

        tcImageData lcRaster;
        lcRaster.SetImage(lcEmpty);
        // Such an image gives the Z interval 0 .. 1 and reads 0 at the origin.
        QCOMPARE(lcRaster.interval(Qt::ZAxis), QwtInterval(0, 1));
        QCOMPARE(lcRaster.value(0, 0), 0.0);
    }
};

QTEST_MAIN(tcRasterTest)

#include "raster_test.moc"
