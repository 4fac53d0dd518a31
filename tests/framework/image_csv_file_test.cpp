// image_csv_file_test.cpp - the CSV image reader: a window away from the frame's corner comes back
// at its place, the frame grows to hold the window, and the time stamp's seven fields.
#include "IntCamImage.h"

#include "fixtures/ImageCompare.h"

#include <QBuffer>
#include <QtTest>

namespace
{
// The CSV file of an image as the image display plugin writes it.
QByteArray CsvOf(const tcIntCamImage& arImage, const QByteArray& acLineEnd)
{
    QByteArray lcText = "#PRAVIX Image" + acLineEnd;
    lcText += QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                  .arg(arImage.ImageType)
                  .arg(arImage.VerticalBinSet)
                  .arg(arImage.HorizontalBinSet)
                  .arg(arImage.ActiveCols)
                  .arg(arImage.ActiveRows)
                  .arg(arImage.FrameSeqNo)
                  .arg(arImage.ImageNo)
                  .toLatin1() +
              acLineEnd;
    lcText += QStringLiteral("%1,%2,%3,%4,")
                  .arg(arImage.Rows)
                  .arg(arImage.Cols)
                  .arg(arImage.StartRow)
                  .arg(arImage.StartCol)
                  .toLatin1() +
              arImage.Timestamp.toString(QStringLiteral("yyyy,MM,dd,HH,mm,ss,zzz")).toLatin1() + acLineEnd;
    for (int r = 0; r < arImage.Rows; ++r)
    {
        QStringList lcValues;
        for (int c = 0; c < arImage.Cols; ++c)
            lcValues << QString::number(
                arImage.Pixels[(arImage.StartRow + r) * arImage.ActiveCols + arImage.StartCol + c]);
        lcText += lcValues.join(QLatin1Char(',')).toLatin1() + acLineEnd;
    }
    return lcText;
}

bool ReadCsvText(QByteArray acText, tcIntCamImage& arImage)
{
    QBuffer lcBuffer(&acText);
    lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return arImage.ReadCsv(&lcBuffer);
}
} // namespace

class tcImageCsvFileTest : public QObject
{
    Q_OBJECT

private slots:
    void windowRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CRLF") << QByteArray("\r\n");
    }
    void windowRoundTrip()
    {
        QFETCH(QByteArray, lineEnd);
        // Values of both signs, so the extremes do not depend on the cleared image's 0.
        tcIntCamImage lcImage = WindowImage(10, 8, 2, 3, 4, 3, false);
        lcImage.Timestamp = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12));
        tcIntCamImage lcRead;
        QVERIFY(ReadCsvText(CsvOf(lcImage, lineEnd), lcRead));
        QCOMPARE(ImageDifference(lcRead, lcImage), QString());
        QCOMPARE(lcRead.Pixels[2 * 10 + 3], lcImage.Pixels[2 * 10 + 3]); // first value: row 2, column 3
        QVERIFY(lcImage.Pixels[2 * 10 + 3] != 0);
    }

    // The frame line may name a frame smaller than the window's end; the frame grows to it.
    void frameGrowsToWindowEnd()
    {
        tcIntCamImage lcRead;
        QVERIFY(ReadCsvText("#PRAVIX Image exported\n"
                            "0,0,0,4,1,1,1\n"
                            "2,3,2,3,2024,03,05,12,34,56,789\n"
                            "1,2,3\n"
                            "4,5,-6\n",
                            lcRead));
        QCOMPARE(lcRead.ActiveCols, 6);
        QCOMPARE(lcRead.ActiveRows, 4);
        QCOMPARE(lcRead.Pixels.size(), 24);
        QCOMPARE(lcRead.GetRow(2), (QVector<int>{0, 0, 0, 1, 2, 3}));
        QCOMPARE(lcRead.GetRow(3), (QVector<int>{0, 0, 0, 4, 5, -6}));
        QCOMPARE(lcRead.MinPixel, -6);
        QCOMPARE(lcRead.MaxPixel, 5);
        QCOMPARE(lcRead.Timestamp, QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56, 789)));
    }

    // Blanks around values and a plus sign are numbers still; a time that does not parse is no
    // error; a window of no rows reads as a cleared frame.
    void lenientParts()
    {
        tcIntCamImage lcRead;
        QVERIFY(ReadCsvText("#PRAVIX Image\n"
                            "1, 2, 3, 3, 2, 4, 5\n"
                            "1,2,1,1,2024,13,45,99,99,99,999\n"
                            " +7 ,\t-8\n",
                            lcRead));
        QCOMPARE(lcRead.Pixels, (QVector<int>{0, 0, 0, 0, 7, -8}));
        QCOMPARE(lcRead.HorizontalBinSet, 3);
        QVERIFY(!lcRead.Timestamp.isValid());

        tcIntCamImage lcNoRows;
        QVERIFY(ReadCsvText("#PRAVIX Image\n0,0,0,5,5,1,1\n0,3,0,0,2024,03,05,12,34,56,789\n", lcNoRows));
        QCOMPARE(lcNoRows.Pixels, QVector<int>(25));
    }
};

QTEST_GUILESS_MAIN(tcImageCsvFileTest)
#include "image_csv_file_test.moc"
