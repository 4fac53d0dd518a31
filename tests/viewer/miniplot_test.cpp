// The cooler drive's strip chart: its figure, its history of ten values, values that are not
// numbers, and the colour of its area, read from the widget rendered to an image.
#include "MiniplotWidget.h"
#include "FormScreenshot.h"

#include <QDir>
#include <QtTest>

#include <QImage>

#include <cmath>
#include <limits>

namespace
{
// areaFromBottom reads pixels near the top and bottom rows of this 100 by 20 image.
constexpr int kWidthPx = 100;
constexpr int kHeightPx = 20;

// Paints onto a white image, so a pixel is red or green only if the widget painted it that colour.
QImage Render(tcMiniplotWidget& arPlot)
{
    arPlot.resize(kWidthPx, kHeightPx);
    QImage lcImage(arPlot.size(), QImage::Format_ARGB32);
    lcImage.fill(Qt::white);
    arPlot.render(&lcImage);
    return lcImage;
}

// Pixels that are clearly the area's colour.
int Count(const QImage& acImage, const QColor& acColour)
{
    int lnCount = 0;
    for (int lnY = 0; lnY < acImage.height(); ++lnY)
        for (int lnX = 0; lnX < acImage.width(); ++lnX)
            lnCount += acImage.pixelColor(lnX, lnY) == acColour ? 1 : 0;
    return lnCount;
}
} // namespace

class tcMiniplotTest : public QObject
{
    Q_OBJECT

private slots:
    void figure_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        const double kNaN = std::numeric_limits<double>::quiet_NaN();
        const double kInf = std::numeric_limits<double>::infinity();
        QTest::newRow("empty") << QList<double>{} << QStringLiteral(" ?? %") << 0;
        QTest::newRow("0.42") << QList<double>{0.42} << QStringLiteral(" 42 %") << 1;
        // Drives come as floats off the wire: their 0.42 and 0.29 lie just below.
        QTest::newRow("0.42 as float") << QList<double>{double(0.42f)} << QStringLiteral(" 42 %") << 1;
        QTest::newRow("0.29 as float") << QList<double>{double(0.29f)} << QStringLiteral(" 29 %") << 1;
        QTest::newRow("0.419 truncated") << QList<double>{0.419} << QStringLiteral(" 41 %") << 1;
        QTest::newRow("1.5") << QList<double>{1.5} << QStringLiteral("100 %") << 1;
        QTest::newRow("-0.2") << QList<double>{-0.2} << QStringLiteral("  0 %") << 1;
        QTest::newRow("huge") << QList<double>{1e300} << QStringLiteral("100 %") << 1;
        QTest::newRow("NaN ignored") << QList<double>{0.3, kNaN} << QStringLiteral(" 30 %") << 1;
        QTest::newRow("infinity ignored") << QList<double>{0.3, kInf, -kInf} << QStringLiteral(" 30 %") << 1;
        QList<double> lcEleven;
        for (int lnIndex = 0; lnIndex < 11; ++lnIndex)
            lcEleven << lnIndex / 20.0;
        // Eleven values from 0 to 0.5 in steps of 0.05. The last, 0.5, sets the text; the first,
        // 0, is dropped, so the oldest kept value is 0.05.
        QTest::newRow("eleven keep ten") << lcEleven << QStringLiteral(" 50 %") << 10;
    }
    void figure()
    {
        QFETCH(QList<double>, values);
        QFETCH(QString, text);
        QFETCH(int, kept);
        tcMiniplotWidget lcPlot(nullptr, 0, 1, 10);
        for (double ldValue : values)
            lcPlot.onNewData(ldValue);
        QCOMPARE(lcPlot.PercentText(), text);
        QCOMPARE(lcPlot.History().size(), kept);
        if (kept == 10) QCOMPARE(lcPlot.History().first(), 1 / 20.0); // the oldest went
        // Painting is exercised for each case, but the image is not checked.
        Render(lcPlot);                                                 // paints whatever it holds
    }

    void colour_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("red");
        // The area is red when a held value reaches 0.95, even one followed by 0.3. 0.94 and
        // 0.9499 stay green, while the float 0.95, just below 0.95 as a double, still counts as
        // high.
        QTest::newRow("low") << QList<double>{0.2, 0.5, 0.94} << false;
        QTest::newRow("0.95") << QList<double>{0.2, 0.95, 0.3} << true;
        QTest::newRow("0.95 as float") << QList<double>{0.2, double(0.95f), 0.3} << true;
        QTest::newRow("0.9499") << QList<double>{0.2, 0.9499, 0.3} << false;
        QTest::newRow("above") << QList<double>{0.3, 1.2} << true;
    }
    void colour()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, red);
        tcMiniplotWidget lcPlot(nullptr, 0, 1, 10);
        for (double ldValue : values)
            lcPlot.onNewData(ldValue);
        const QImage lcImage = Render(lcPlot);
        QCOMPARE(lcPlot.IsHigh(), red);
        // At least one pixel must have the expected colour, and none the other.
        QVERIFY(Count(lcImage, red ? QColor(Qt::red) : QColor(Qt::green)) > 0);
        QCOMPARE(Count(lcImage, red ? QColor(Qt::green) : QColor(Qt::red)), 0);
    }

    // The area rises from the bottom line: a drive of 0.5 fills the lower half only.
    void areaFromBottom()
    {
        tcMiniplotWidget lcPlot(nullptr, 0, 1, 10);
        // Ten values of 0.5 fill the history, so the area spans the width at half height.
        for (int lnIndex = 0; lnIndex < 10; ++lnIndex)
            lcPlot.onNewData(0.5);
        const QImage lcImage = Render(lcPlot);
        // The picture is saved only when a review folder is set.
        if (!ReviewPictureFolder().isEmpty()) lcImage.save(QDir(ReviewPictureFolder()).filePath(QStringLiteral("miniplot.png")));
        const int lnX = 5; // left of the centred figure
        // Three rows from the bottom lies inside the filled lower half; row 2 lies in the empty
        // upper half.
        QCOMPARE(lcImage.pixelColor(lnX, kHeightPx - 3), QColor(Qt::green));
        QVERIFY(lcImage.pixelColor(lnX, 2) != QColor(Qt::green));
    }
};

QTEST_MAIN(tcMiniplotTest)
#include "miniplot_test.moc"
