// The image item's table-driven drawing against the spectrogram's own per-pixel drawing, pixel by
// pixel: zoomed in and out, partly and wholly off the frame, flat, fractional, beyond 16 bits, odd
// sizes, one row, short pixel vectors, every colour map with and without clip colours, scale
// transforms and inverted axes; the fallback for other rasters; when the colour table is rebuilt.
#include "ClippedColorMap.h"
#include "ColorMapList.h"
#include "DoubleCamImage.h"
#include "ImageData.h"
#include "ImagePlot.h"

#include <qwt_color_map.h>
#include <qwt_scale_map.h>
#include <qwt_transform.h>

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// The maps a picture is drawn with: scale and paint intervals of each axis, and the picture size.
struct tsView
{
    double XScale1, XScale2, XPaint1, XPaint2;
    double YScale1, YScale2, YPaint1, YPaint2;
    int Width, Height;
};

// As the plot hands the maps to the item for a picture over acArea (plot coordinates): the paint
// intervals end at the last picture pixel and row 0 of the picture is the area's top.
tsView PlotView(const QRectF& acArea, int anWidth, int anHeight)
{
    return tsView{acArea.left(),   acArea.right(), 0.0, anWidth - 1.0,  // x
                  acArea.bottom(), acArea.top(),   0.0, anHeight - 1.0, // y
                  anWidth,         anHeight};
}

// The whole frame over a picture, paint intervals as wide as the picture (as the benchmark draws).
tsView FullView(int anCols, int anRows, int anWidth, int anHeight)
{
    const double lrWidth = anWidth;
    const double lrHeight = anHeight;
    return tsView{0.0,     double(anCols), 0.0,      lrWidth, // x
                  0.0,     double(anRows), lrHeight, 0.0,     // y
                  anWidth, anHeight};
}

QwtScaleMap Map(double arScale1, double arScale2, double arPaint1, double arPaint2)
{
    QwtScaleMap lcMap;
    lcMap.setScaleInterval(arScale1, arScale2);
    lcMap.setPaintInterval(arPaint1, arPaint2);
    return lcMap;
}

tcDoubleCamImage Frame(int anCols, int anRows, const QVector<double>& acPixels)
{
    return tcDoubleCamImage(acPixels, anCols, anRows);
}

// Pixel (c, r) = anStart + anStep * (r * anCols + c).
tcDoubleCamImage Ramp(int anCols, int anRows, double arStart, double arStep)
{
    QVector<double> lcPixels;
    for (int i = 0; i < anCols * anRows; ++i)
        lcPixels.append(arStart + arStep * i);
    return Frame(anCols, anRows, lcPixels);
}

// Values scattered over the 16-bit range, neighbours far apart.
tcDoubleCamImage Scattered(int anCols, int anRows)
{
    QVector<double> lcPixels;
    for (int i = 0; i < anCols * anRows; ++i)
        lcPixels.append((i * 7919 + (i / anCols) * 31) & 0xFFFF);
    return Frame(anCols, anRows, lcPixels);
}

std::unique_ptr<tcImageData> ImageRaster(const tcDoubleCamImage& acImage)
{
    auto lpRaster = std::make_unique<tcImageData>();
    lpRaster->SetImage(acImage);
    return lpRaster;
}

const tcColorMapList& Maps()
{
    static const tcColorMapList scMaps;
    return scMaps;
}

// The first differing pixel of two pictures, or an empty text when they are the same.
QString Difference(const QImage& acTable, const QImage& acGeneric)
{
    if (acTable.size() != acGeneric.size() || acTable.format() != acGeneric.format())
        return QStringLiteral("picture %1x%2 format %3 against %4x%5 format %6")
            .arg(acTable.width())
            .arg(acTable.height())
            .arg(acTable.format())
            .arg(acGeneric.width())
            .arg(acGeneric.height())
            .arg(acGeneric.format());
    for (int y = 0; y < acTable.height(); ++y)
        for (int x = 0; x < acTable.width(); ++x)
            if (acTable.pixel(x, y) != acGeneric.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(acTable.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(acGeneric.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

// The image item, which can also draw by the spectrogram's own per-pixel road.
class tcProbePlot : public tcImagePlot
{
public:
    QImage GenericImage(const QwtScaleMap& acX, const QwtScaleMap& acY, const QSize& acSize) const
    {
        return QwtPlotSpectrogram::renderImage(acX, acY, QRectF(), acSize);
    }
};

// The item's picture and the spectrogram's own per-pixel picture of the same view.
QString DrawBoth(const tcProbePlot& acItem, const QwtScaleMap& acX, const QwtScaleMap& acY,
                 const QSize& acSize)
{
    const QImage lcTable = acItem.renderImage(acX, acY, QRectF(), acSize);
    const QImage lcGeneric = acItem.GenericImage(acX, acY, acSize);
    if (lcGeneric.isNull()) return QStringLiteral("the generic drawing gave no picture");
    return Difference(lcTable, lcGeneric);
}

QString DrawBoth(const tcProbePlot& acItem, const tsView& acView)
{
    return DrawBoth(acItem, Map(acView.XScale1, acView.XScale2, acView.XPaint1, acView.XPaint2),
                    Map(acView.YScale1, acView.YScale2, acView.YPaint1, acView.YPaint2),
                    QSize(acView.Width, acView.Height));
}

// A colour map that counts the colours asked of it.
class tcCountingMap : public QwtLinearColorMap
{
public:
    tcCountingMap() : QwtLinearColorMap(Qt::darkBlue, Qt::yellow, QwtColorMap::RGB) {}
    QRgb rgb(const QwtInterval& acInterval, double arValue) const override
    {
        ++mnCalls;
        return QwtLinearColorMap::rgb(acInterval, arValue);
    }
    mutable int mnCalls = 0;
};

// A raster of another kind: a constant everywhere.
class tcConstantRaster : public tcImageData
{
public:
    double value(double, double) const override { return kValue; }
    static constexpr double kValue = 5.0;
};

constexpr int kJetMap = 8;
} // namespace

Q_DECLARE_METATYPE(tsView)
Q_DECLARE_METATYPE(tcDoubleCamImage)

class tcRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void SameAsGenericDrawing_data()
    {
        QTest::addColumn<tcDoubleCamImage>("image");
        QTest::addColumn<tsView>("view");
        const double lrNaN = std::numeric_limits<double>::quiet_NaN();
        const double lrInf = std::numeric_limits<double>::infinity();
        QTest::newRow("one to one") << Scattered(16, 12) << FullView(16, 12, 16, 12);
        QTest::newRow("one to one, plot maps") << Scattered(16, 12) << PlotView(QRectF(0, 0, 16, 12), 16, 12);
        QTest::newRow("zoomed in") << Ramp(5, 4, 3, 11) << PlotView(QRectF(1.3, 0.7, 2.5, 2.2), 37, 23);
        QTest::newRow("zoomed in, whole frame") << Ramp(5, 4, 3, 11) << FullView(5, 4, 53, 41);
        QTest::newRow("zoomed out") << Scattered(97, 61) << FullView(97, 61, 20, 13);
        QTest::newRow("zoomed out, uneven step")
            << Scattered(97, 61) << PlotView(QRectF(3.5, 2, 90.3, 55.1), 31, 17);
        QTest::newRow("off the frame to the left and below")
            << Ramp(5, 4, 1, 1) << PlotView(QRectF(-4.5, -3.25, 10, 8), 40, 32);
        QTest::newRow("off the frame to the right and above")
            << Ramp(5, 4, 1, 1) << PlotView(QRectF(3, 2, 10, 8), 40, 32);
        QTest::newRow("wholly off the frame") << Ramp(5, 4, 1, 1) << PlotView(QRectF(20, 20, 5, 5), 7, 6);
        QTest::newRow("flat frame") << Frame(4, 3, QVector<double>(12, 7.0)) << FullView(4, 3, 9, 7);
        QTest::newRow("fractions, NaN, infinities and -0")
            << Frame(4, 3, {0.5, -0.0, 2.25, lrNaN, 3, 1e300, -7.5, lrInf, -lrInf, 9, 1e-20, 4})
            << PlotView(QRectF(-1, -1, 6, 5), 23, 19);
        QTest::newRow("beyond 16 bits, below 0, range wider than the table")
            << Ramp(9, 7, -70000, 4321) << PlotView(QRectF(0, 0, 9, 7), 29, 20);
        QTest::newRow("a fraction range") << Ramp(6, 5, 0.125, 0.25) << FullView(6, 5, 17, 11);
        QTest::newRow("odd sizes") << Scattered(13, 7) << PlotView(QRectF(0.4, 0.2, 12.1, 6.9), 29, 11);
        QTest::newRow("one row") << Ramp(9, 1, 100, 3) << PlotView(QRectF(0, 0, 9, 1), 40, 10);
        QTest::newRow("one row, zoomed out") << Ramp(9, 1, 100, 3) << FullView(9, 1, 4, 3);
        QTest::newRow("one column") << Ramp(1, 9, 100, 3) << PlotView(QRectF(-0.5, 0, 2, 9), 10, 40);
        QTest::newRow("two picture columns over one column") << Ramp(1, 3, 5, 1) << FullView(1, 3, 2, 6);
        QTest::newRow("a pixel vector shorter than the frame")
            << Frame(6, 5, QVector<double>(17, 300.0)) << PlotView(QRectF(0, 0, 6, 5), 25, 21);
        QTest::newRow("no pixels") << Frame(0, 0, {}) << FullView(1, 1, 5, 4);
        QTest::newRow("a picture of one pixel") << Scattered(16, 12) << PlotView(QRectF(2, 3, 8, 5), 1, 1);
    }
    void SameAsGenericDrawing()
    {
        QFETCH(tcDoubleCamImage, image);
        QFETCH(tsView, view);
        tcProbePlot lcItem;
        lcItem.setData(ImageRaster(image).release());
        const QwtInterval lcData = ImageRaster(image)->DataInterval();
        const QwtInterval lcInside(lcData.minValue() + lcData.width() / 4,
                                   lcData.maxValue() - lcData.width() / 4);

        lcItem.setColorMap(BuildClippedColorMap(lcData, lcData, Maps().Map(kJetMap), QColor(), QColor()));
        QCOMPARE(DrawBoth(lcItem, view), QString());
        lcItem.setColorMap(BuildClippedColorMap(lcData, lcInside, Maps().Map(kJetMap), Qt::red, Qt::blue));
        QCOMPARE(DrawBoth(lcItem, view), QString());
        auto* lpFixed = new QwtLinearColorMap(Qt::red, Qt::blue, QwtColorMap::RGB);
        lpFixed->addColorStop(0.3, Qt::green);
        lpFixed->setMode(QwtLinearColorMap::FixedColors);
        lcItem.setColorMap(lpFixed);
        QCOMPARE(DrawBoth(lcItem, view), QString());
    }

    void EveryColorMapWithAndWithoutClipColours()
    {
        const tcDoubleCamImage lcImage = Scattered(64, 48);
        const QwtInterval lcData = ImageRaster(lcImage)->DataInterval();
        const QwtInterval lcRange(1000, 50000);
        tcProbePlot lcItem;
        lcItem.setData(ImageRaster(lcImage).release());
        for (int i = 0; i < Maps().Count(); ++i)
        {
            const QwtLinearColorMap& lrBase = Maps().Map(i);
            for (const QwtInterval& lcColors : {lcData, lcRange})
                for (const QColor& lcClip : {QColor(), QColor(Qt::magenta)})
                {
                    lcItem.setColorMap(BuildClippedColorMap(lcData, lcColors, lrBase, lcClip, lcClip));
                    for (const tsView& lrView : {FullView(64, 48, 64, 48), FullView(64, 48, 23, 17),
                                                 PlotView(QRectF(10.5, 7.25, 6, 4), 50, 33)})
                        QVERIFY2(
                            DrawBoth(lcItem, lrView).isEmpty(),
                            qPrintable(Maps().Name(i) + QStringLiteral(": ") + DrawBoth(lcItem, lrView)));
                }
        }
    }

    void ScaleTransformsAndInvertedAxes()
    {
        tcProbePlot lcItem;
        lcItem.setData(ImageRaster(Scattered(100, 10)).release());
        lcItem.setColorMap(CopyColorMap(Maps().Map(kJetMap)));
        QwtScaleMap lcLogX = Map(1, 100, 0, 199);
        lcLogX.setTransformation(new QwtLogTransform);
        QCOMPARE(DrawBoth(lcItem, lcLogX, Map(0, 10, 29, 0), QSize(200, 30)), QString());
        QCOMPARE(DrawBoth(lcItem, Map(0, 100, 149, 0), Map(10, 0, 0, 29), QSize(150, 30)), QString());
    }

    void OtherRastersTakeTheGenericDrawing()
    {
        // A derived raster answers value() its own way; the picture is its answer, not the pixels'.
        auto lpRaster = std::make_unique<tcConstantRaster>();
        lpRaster->SetImage(Ramp(4, 4, 0, 1));
        const QwtInterval lcRange = lpRaster->interval(Qt::ZAxis);
        tcProbePlot lcItem;
        lcItem.setData(lpRaster.release());
        auto* lpMap = new QwtLinearColorMap(Qt::red, Qt::blue, QwtColorMap::RGB);
        const QRgb lnExpected = lpMap->rgb(lcRange, tcConstantRaster::kValue);
        lcItem.setColorMap(lpMap);
        const QImage lcPicture = lcItem.renderImage(Map(0, 4, 0, 8), Map(4, 0, 0, 8), QRectF(), QSize(8, 8));
        QCOMPARE(lcPicture.pixel(0, 0), lnExpected);
        QCOMPARE(lcPicture.pixel(7, 7), lnExpected);
    }

    void TableBuiltOncePerMapAndRange()
    {
        const QwtScaleMap lcX = Map(0, 2, 0, 100);
        const QwtScaleMap lcY = Map(2, 0, 0, 100);
        const QSize lcSize(100, 100);
        tcProbePlot lcItem;
        lcItem.setData(ImageRaster(Frame(2, 2, {0, 1, 2, 3})).release());
        auto* lpFirst = new tcCountingMap;
        lcItem.setColorMap(lpFirst);

        // One colour per whole number of the range 0 .. 3, not one per picture pixel; none the next time.
        lcItem.renderImage(lcX, lcY, QRectF(), lcSize);
        QCOMPARE(lpFirst->mnCalls, 4);
        lcItem.renderImage(lcX, lcY, QRectF(), lcSize);
        QCOMPARE(lpFirst->mnCalls, 4);

        // A new range (a new frame): the table is made again, for its 36 whole numbers.
        lcItem.setData(ImageRaster(Frame(2, 2, {10, 20, 30, 45})).release());
        lcItem.renderImage(lcX, lcY, QRectF(), lcSize);
        QVERIFY2(lpFirst->mnCalls >= 4 + 36 && lpFirst->mnCalls < 4 + 100,
                 qPrintable(QString::number(lpFirst->mnCalls)));
        QCOMPARE(DrawBoth(lcItem, lcX, lcY, lcSize), QString());

        // A new map over the same range: drawn with the new map's colours.
        auto* lpSecond = new tcCountingMap;
        lpSecond->addColorStop(0.5, Qt::green);
        lcItem.setColorMap(lpSecond);
        QCOMPARE(DrawBoth(lcItem, lcX, lcY, lcSize), QString());
    }
};

QTEST_MAIN(tcRenderTest)

#include "render_test.moc"
