// The two CSV forms of an image: the CSV image file the image window writes (byte for byte, a
// window inside its frame read back whole, write failures) and the plain numeric CSV it also reads
// (pieces and line ends, bad counts, non-numbers); and which reader or writer a file name chooses.
#include "ImageFileKind.h"
#include "IntCamImage.h"
#include "PlainCsvReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A 2 x 3 window at row 1, column 1 of a 4 x 3 frame; frame pixel i holds 10 i - 20.
tcIntCamImage SmallFixture()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = 1;
    lcImage.VerticalBinSet = 2;
    lcImage.HorizontalBinSet = 3;
    lcImage.ActiveCols = 4;
    lcImage.ActiveRows = 3;
    // The writer prints this as 4294967295 in the second line.
    lcImage.FrameSeqNo = -1; // every bit set
    lcImage.ImageNo = 7;
    lcImage.Rows = 2;
    lcImage.Cols = 3;
    lcImage.StartRow = 1;
    lcImage.StartCol = 1;
    lcImage.Timestamp = QDateTime(QDate(2026, 3, 3), QTime(9, 5, 7, 45));
    // The frame holds -20 .. 90; the window covers indices 5..7 and 9..11, which hold 30, 40, 50
    // and 70, 80, 90.
    for (int i = 0; i < 12; ++i)
        lcImage.Pixels.append(10 * i - 20);
    // The minimum and maximum are those of the window, not of the frame, whose minimum is -20.
    lcImage.MinPixel = 30;
    lcImage.MaxPixel = 90;
    return lcImage;
}

QByteArray Written(const tcIntCamImage& acImage)
{
    QByteArray lcBytes;
    QBuffer lcBuffer(&lcBytes);
    lcBuffer.open(QIODevice::WriteOnly);
    // On a failed write, "failed" is returned, so any byte comparison fails visibly.
    if (!acImage.WriteCsv(&lcBuffer)) return QByteArray("failed");
    return lcBytes;
}

bool ReadBack(const QByteArray& acBytes, tcIntCamImage& arImage)
{
    QByteArray lcBytes = acBytes;
    QBuffer lcBuffer(&lcBytes);
    // In text mode, reading turns CR LF into LF.
    lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return arImage.ReadCsv(&lcBuffer);
}

bool ReadPlain(const QByteArray& acText, tsPlainCsv& arCsv)
{
    QByteArray lcText = acText;
    QBuffer lcBuffer(&lcText);
    lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return ReadPlainCsv(lcBuffer, arCsv);
}
} // namespace

class tcCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void WriterByteForByte()
    {
        // The header is followed by a line of type, bin sets, active size, sequence number and
        // image number, then a line of window size and start with fixed-width, zero-padded time
        // fields and three-digit milliseconds, then one line per window row.
        QCOMPARE(Written(SmallFixture()), QByteArray("#PRAVIX Image\r\n"
                                                     "1,2,3,4,3,4294967295,7\r\n"
                                                     "2,3,1,1,2026,03,03,09,05,07,045\r\n"
                                                     "30,40,50\r\n"
                                                     "70,80,90\r\n"));
    }

    void WindowOfALargeFrameRoundTrips()
    {
        tcIntCamImage lcImage;
        lcImage.ActiveCols = 1024;
        lcImage.ActiveRows = 256;
        lcImage.Rows = 10;
        lcImage.Cols = 20;
        lcImage.StartRow = 100;
        lcImage.StartCol = 200;
        lcImage.FrameSeqNo = -1;
        lcImage.ImageNo = -2;
        lcImage.Timestamp = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999));
        lcImage.Pixels = QVector<int>(1024 * 256, 0);
        lcImage.MinPixel = std::numeric_limits<int>::max();
        lcImage.MaxPixel = std::numeric_limits<int>::min();
        for (int r = 100; r < 110; ++r)
            for (int c = 200; c < 220; ++c)
            {
                // Row 100, column 200 gives 100000 + 200 - 150000 = -49800, and the next column
                // gives -49799, as checked below.
                const int lnValue = r * 1000 + c - 150000;
                lcImage.Pixels[r * 1024 + c] = lnValue;
                lcImage.MinPixel = std::min(lcImage.MinPixel, lnValue);
                lcImage.MaxPixel = std::max(lcImage.MaxPixel, lnValue);
            }
        const QByteArray lcBytes = Written(lcImage);
        // Three header lines plus ten window rows.
        QCOMPARE(lcBytes.count('\n'), 3 + 10);
        QVERIFY(lcBytes.contains("\r\n-49800,-49799,"));

        tcIntCamImage lcRead;
        QVERIFY(ReadBack(lcBytes, lcRead));
        QCOMPARE(lcRead.FrameSeqNo, -1); // 4294967295 reads back
        QCOMPARE(lcRead.ImageNo, -2);
        QCOMPARE(lcRead.Timestamp, lcImage.Timestamp);
        QCOMPARE(lcRead.ActiveCols, 1024);
        QCOMPARE(lcRead.ActiveRows, 256);
        QCOMPARE(lcRead.StartRow, 100);
        QCOMPARE(lcRead.StartCol, 200);
        // The whole frame vector is compared, so reading back must place the window at its start
        // row and column and leave zeros everywhere else.
        QCOMPARE(lcRead.Pixels, lcImage.Pixels);
        QCOMPARE(lcRead.MinPixel, lcImage.MinPixel);
        QCOMPARE(lcRead.MaxPixel, lcImage.MaxPixel);
    }

    void WriterReadsOnlyPixelsThatExist()
    {
        // The window reaches past a short pixel vector: the missing pixels are written as 0.
        tcIntCamImage lcImage = SmallFixture();
        // Only indices 0..6 remain: index 5 is 30 and index 6 is 40, while index 7 and the whole
        // second row are missing.
        lcImage.Pixels.resize(7);
        QVERIFY(Written(lcImage).endsWith("\r\n30,40,0\r\n0,0,0\r\n"));
        // Without a time stamp the time fields are zeros, which read back as no time.
        lcImage.Timestamp = QDateTime();
        const QByteArray lcBytes = Written(lcImage);
        QVERIFY(lcBytes.contains("\r\n2,3,1,1,0000,00,00,00,00,00,000\r\n"));
        tcIntCamImage lcRead;
        QVERIFY(ReadBack(lcBytes, lcRead));
        QVERIFY(!lcRead.Timestamp.isValid());
    }

    void WriterReportsAFullDevice()
    {
        // Every write to /dev/full fails for lack of space, so WriteCsv must report failure; a
        // QBuffer that was never opened must fail as well.
        if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full here");
        QFile lcFull(QStringLiteral("/dev/full"));
        QVERIFY(lcFull.open(QIODevice::WriteOnly));
        QVERIFY(!SmallFixture().WriteCsv(&lcFull));
        QBuffer lcClosed;
        QVERIFY(!SmallFixture().WriteCsv(&lcClosed));
    }

    void PlainCsv_data()
    {
        // The first two numbers are the column and row counts, and the rest are values in row
        // order.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("one line") << QByteArray("3,2,1,2,3,4,5,6") << true << 3 << 2
                                  << QVector<double>{1, 2, 3, 4, 5, 6};
        QTest::newRow("a line end ends a field")
            << QByteArray("2,2,5,7\n8,9\n") << true << 2 << 2 << QVector<double>{5, 7, 8, 9};
        QTest::newRow("CR LF line ends")
            << QByteArray("2,2,5,7\r\n8,9\r\n") << true << 2 << 2 << QVector<double>{5, 7, 8, 9};
        // Empty fields are skipped, so the counts are 2 and 1 and the values are 0.5 and -3.
        QTest::newRow("empty fields are skipped")
            << QByteArray(",2,,1,,0.5,\n,-3,\n") << true << 2 << 1 << QVector<double>{0.5, -3};
        // The values read before the non-number are kept, and the file still counts as valid with
        // fewer values than columns times rows.
        QTest::newRow("reading stops at a non-number")
            << QByteArray("2,2,1,x,3") << true << 2 << 2 << QVector<double>{1};
        QTest::newRow("reading stops at nan")
            << QByteArray("2,2,1,nan,3") << true << 2 << 2 << QVector<double>{1};
        QTest::newRow("reading stops at inf")
            << QByteArray("2,2,1,2\ninf,3") << true << 2 << 2 << QVector<double>{1, 2};
        // A 1 x 2 image takes two values, so 3 and 4 are dropped.
        QTest::newRow("surplus values are not kept")
            << QByteArray("1,2,1,2,3,4") << true << 1 << 2 << QVector<double>{1, 2};
        QTest::newRow("4,5,6 alone is invalid")
            << QByteArray("4,5,6") << false << 0 << 0 << QVector<double>{};
        QTest::newRow("4,5,6 with a comma after it")
            << QByteArray("4,5,6,") << true << 4 << 5 << QVector<double>{6};
        QTest::newRow("an empty file") << QByteArray() << false << 0 << 0 << QVector<double>{};
        QTest::newRow("no columns") << QByteArray("0,2,1,1,") << false << 0 << 0 << QVector<double>{};
        QTest::newRow("negative rows") << QByteArray("2,-2,1,1,") << false << 0 << 0 << QVector<double>{};
        QTest::newRow("a count that is no integer")
            << QByteArray("2.5,2,1,1,") << false << 0 << 0 << QVector<double>{};
        // 8192 x 8192 = 67108864 is rejected while 67108863 is accepted, so the cell count must
        // stay below 67108864.
        QTest::newRow("product 67108864")
            << QByteArray("8192,8192,1,1,") << false << 0 << 0 << QVector<double>{};
        QTest::newRow("product 67108863")
            << QByteArray("67108863,1,4,") << true << 67108863 << 1 << QVector<double>{4};
        // 65536 x 65536 = 2^32, which wraps to 0 in 32 bits, and must still be rejected.
        QTest::newRow("product past 32 bits")
            << QByteArray("65536,65536,1,1,") << false << 0 << 0 << QVector<double>{};
    }
    void PlainCsv()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QVector<double>, values);
        tsPlainCsv lsCsv;
        QCOMPARE(ReadPlain(text, lsCsv), valid);
        // For invalid rows, the counts stay 0 and the values stay empty.
        QCOMPARE(lsCsv.Cols, cols);
        QCOMPARE(lsCsv.Rows, rows);
        QCOMPARE(lsCsv.Values, values);
    }

    void LongLinesAreReadInPieces()
    {
        // A first line of 600 characters with a number cut at character 512.
        QByteArray lcLine = "2,2,";
        // The loop stops at 508 characters, so "1234" of the long number takes characters 509 ..
        // 512.
        while (lcLine.size() < 508)
            lcLine += "0,";
        lcLine += "123456789,7"; // "1234" ends the first piece
        QVERIFY(lcLine.size() > 512);
        tsPlainCsv lsCsv;
        QVERIFY(ReadPlain(lcLine + "\n", lsCsv));
        // A 2 x 2 image takes four values, all of them zeros from the start of the line, so the
        // cut number is never stored.
        QCOMPARE(lsCsv.Values.size(), 4);
        QVERIFY(!lsCsv.Values.contains(1234.0));
        QCOMPARE(lsCsv.Values.last(), 0.0);

        // Past the first line: the cut number is whole, and the line's last field ends at its end.
        QByteArray lcText = "3,2,5,\n";
        QByteArray lcSecond;
        // The commas fill 506 characters, so the number starts at character 507 and is split after
        // "123456", yet it is still read whole.
        while (lcSecond.size() < 506)
            lcSecond += ",";
        lcSecond += "123456789,7";
        lcText += lcSecond + "\r\n8\r\n";
        QVERIFY(ReadPlain(lcText, lsCsv));
        // A 3 x 2 image needs six values, but only four are present.
        QCOMPARE(lsCsv.Values, (QVector<double>{5, 123456789, 7, 8}));
    }

    void PlainImageIsAnAreaImageOfTheValues()
    {
        tsPlainCsv lsCsv;
        // Values round to the nearest integer and are held within the int range: 1.4 gives 1, -2.6
        // gives -3, 3e9 gives the int maximum, -4e9 gives the int minimum, 5.5 gives 6, and the
        // missing sixth value is 0.
        QVERIFY(ReadPlain("3,2,1.4,-2.6,3e9\n-4e9,5.5\n", lsCsv));
        const tcIntCamImage lcImage = PlainCsvImage(lsCsv);
        QCOMPARE(lcImage.ImageType, int(VX_IMAGE_TYPE_AREA));
        QCOMPARE(lcImage.Cols, 3);
        QCOMPARE(lcImage.Rows, 2);
        QCOMPARE(lcImage.ActiveCols, 3);
        QCOMPARE(lcImage.ActiveRows, 2);
        QCOMPARE(lcImage.StartRow, 0);
        QCOMPARE(lcImage.StartCol, 0);
        QCOMPARE(lcImage.Pixels, (QVector<int>{1, -3, std::numeric_limits<int>::max(),
                                               std::numeric_limits<int>::min(), 6, 0}));
        // The minimum and maximum are taken from the pixels after they are held within the int
        // range.
        QCOMPARE(lcImage.MinPixel, std::numeric_limits<int>::min());
        QCOMPARE(lcImage.MaxPixel, std::numeric_limits<int>::max());
    }

    void FileKindByLastSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        // Only the last suffix counts, compared without regard to case, so image.pvi.bak is
        // unknown.
        QTest::newRow("pvi") << "/tmp/image.pvi" << int(eImageFileBinary);
        QTest::newRow("dotted name") << "/tmp/run.01.pvi" << int(eImageFileBinary);
        QTest::newRow("a.b.pvi") << "a.b.pvi" << int(eImageFileBinary);
        QTest::newRow("upper case csv") << "/tmp/IMAGE.CSV" << int(eImageFileCsv);
        QTest::newRow("tif") << "x.tif" << int(eImageFileTiff);
        QTest::newRow("tiff") << "image.tiff" << int(eImageFileTiff);
        QTest::newRow("dat") << "image.dat" << int(eImageFileUnknown);
        QTest::newRow("no suffix") << "/tmp/image" << int(eImageFileUnknown);
        QTest::newRow("pvi inside the name") << "/tmp/image.pvi.bak" << int(eImageFileUnknown);
    }
    void FileKindByLastSuffix()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(int(ImageFileKindOf(path)), kind);
    }
};

QTEST_MAIN(tcCsvTest)

#include "csv_test.moc"
