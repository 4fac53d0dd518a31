// image_tiff_file_test.cpp - the 16-bit TIFF image file: the window round trip, the tags as
// libtiff's own tools read them, plain TIFFs from elsewhere, and what the writer refuses.
#include "IntCamImage.h"

#include "fixtures/FileSizeLimit.h"
#include "fixtures/ImageCompare.h"
#include "fixtures/TiffBytes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace
{
// The image of the 10 x 20 window at row 5, column 7 of a 100 x 50 frame.
tcIntCamImage WindowTiffImage()
{
    tcIntCamImage lcImage = WindowImage(100, 50, 5, 7, 10, 20, true);
    lcImage.ImageType = VX_IMAGE_TYPE_MASK_H;
    lcImage.Timestamp = QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56, 789));
    return lcImage;
}

// Runs a libtiff tool; empty when it is not installed or fails.
QString RunTiffTool(const QString& acTool, const QStringList& acArguments)
{
    const QString lcProgram = QStandardPaths::findExecutable(acTool);
    if (lcProgram.isEmpty()) return QString();
    QProcess lcProcess;
    lcProcess.start(lcProgram, acArguments);
    if (!lcProcess.waitForFinished() || lcProcess.exitCode() != 0) return QString();
    return QString::fromLatin1(lcProcess.readAllStandardOutput());
}

// Tag number -> value text of tiffdump's lines "Name (tag) TYPE (n) count<value>", where unknown
// tags show their number as the name.
QMap<int, QString> DumpTags(const QString& acDump)
{
    QMap<int, QString> lcTags;
    const QRegularExpression lcLine(QStringLiteral("^(\\S+) \\((\\S+)\\) \\S+ \\(\\d+\\) \\d+<(.*)>$"),
                                    QRegularExpression::MultilineOption);
    auto lcMatches = lcLine.globalMatch(acDump);
    while (lcMatches.hasNext())
    {
        const QRegularExpressionMatch lcMatch = lcMatches.next();
        bool lbNumbered = false;
        int lnTag = lcMatch.captured(1).toInt(&lbNumbered);
        if (!lbNumbered) lnTag = lcMatch.captured(2).toInt();
        QString lcValue = lcMatch.captured(3);
        lcValue.remove(QStringLiteral("\\0"));
        lcTags.insert(lnTag, lcValue);
    }
    return lcTags;
}

bool WriteFile(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::WriteOnly) && lcFile.write(acBytes) == acBytes.size();
}
} // namespace

class tcImageTiffFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString Path(const char* acName) const { return mDir.filePath(QString::fromLatin1(acName)); }

private slots:
    void windowRoundTrip()
    {
        const tcIntCamImage lcImage = WindowTiffImage();
        QVERIFY(lcImage.WriteTiff(Path("window.tif")));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("window.tif")));
        QCOMPARE(lcRead.Pixels.size(), 5000);
        QCOMPARE(ImageDifference(lcRead, lcImage), QString());
        QCOMPARE(lcRead.Timestamp.time().msec(), 789);
    }

    // What a standard reader sees: the window's size, 16-bit grey samples with min-is-black, the
    // program's date form, the private tags, and the window's last row as the first scanline.
    void tagsAsLibtiffReadsThem()
    {
        const tcIntCamImage lcImage = WindowTiffImage();
        QVERIFY(lcImage.WriteTiff(Path("tags.tif")));
        if (QStandardPaths::findExecutable(QStringLiteral("tiffdump")).isEmpty())
            QSKIP("tiffdump (libtiff-tools) is not installed");
        const QMap<int, QString> lcTags = DumpTags(RunTiffTool("tiffdump", {Path("tags.tif")}));
        const QMap<int, QString> lcExpected = {
            {256, "20"},    {257, "10"},    {258, "16"},
            {262, "1"},     {277, "1"},     {306, "2024-03-05 12:34:56"},
            {65000, "789"}, {65001, "5"},   {65002, "2"},
            {65003, "3"},   {65004, "100"}, {65005, "50"},
            {65006, "4"},   {65007, "5"},   {65008, QString::number(lcImage.MaxPixel)},
            {65009, "7"},   {65010, "2"},   {65011, QString::number(lcImage.MinPixel)}};
        for (auto lcTag = lcExpected.cbegin(); lcTag != lcExpected.cend(); ++lcTag)
            QCOMPARE(QStringLiteral("%1=%2").arg(lcTag.key()).arg(lcTags.value(lcTag.key())),
                     QStringLiteral("%1=%2").arg(lcTag.key()).arg(lcTag.value()));

        const QString lcInfo = RunTiffTool("tiffinfo", {Path("tags.tif")});
        QVERIFY2(lcInfo.contains(QStringLiteral("Photometric Interpretation: min-is-black")),
                 qPrintable(lcInfo));

        // tiffdump shows the first strip's offset; its first sample is frame row 14, column 7.
        QFile lcFile(Path("tags.tif"));
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QByteArray lcBytes = lcFile.readAll();
        const int lnStrip = lcTags.value(273).section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY(lnStrip > 0 && lnStrip + 2 <= lcBytes.size());
        const int lnFirstSample = qFromLittleEndian<uint16_t>(lcBytes.constData() + lnStrip);
        QCOMPARE(lnFirstSample, lcImage.Pixels[14 * 100 + 7]);
    }

    // Only the low 16 bits of a pixel go into the file.
    void samplesKeepLow16Bits()
    {
        tcIntCamImage lcImage = WindowImage(2, 1, 0, 0, 1, 2, true);
        lcImage.Pixels = QVector<int>{0x12345, -1};
        QVERIFY(lcImage.WriteTiff(Path("low16.tif")));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("low16.tif")));
        QCOMPARE(lcRead.Pixels, (QVector<int>{0x2345, 0xFFFF}));
    }

    // A grey 16-bit TIFF from elsewhere: the frame is the picture, scanlines bottom-up, and only
    // the image types 1 to 4 are taken over.
    void plainTiffReadsAsWholeFrame_data()
    {
        QTest::addColumn<qint64>("typeTag"); // -1: no tag
        QTest::addColumn<int>("type");
        QTest::newRow("no type tag") << qint64(-1) << 0;
        QTest::newRow("MaskH") << qint64(2) << 2;
        QTest::newRow("Custom") << qint64(4) << 4;
        QTest::newRow("5 is not named") << qint64(5) << 0;
        QTest::newRow("all bits") << qint64(0xFFFFFFFF) << 0;
    }
    void plainTiffReadsAsWholeFrame()
    {
        QFETCH(qint64, typeTag);
        QFETCH(int, type);
        tcTiffBytes lcTiff = tcTiffBytes::Grey16(3, 2);
        if (typeTag >= 0) lcTiff.SetLong(65010, static_cast<uint32_t>(typeTag));
        QVERIFY(WriteFile(Path("plain.tif"), lcTiff.Build()));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("plain.tif")));
        QCOMPARE(lcRead.ImageType, type);
        QCOMPARE((QVector<int>{lcRead.Rows, lcRead.Cols, lcRead.StartRow, lcRead.StartCol, lcRead.ActiveRows,
                               lcRead.ActiveCols}),
                 (QVector<int>{2, 3, 0, 0, 2, 3}));
        QCOMPARE(lcRead.Pixels, (QVector<int>{4, 5, 6, 1, 2, 3}));
        // The extremes widen what the cleared image held.
        QCOMPARE(lcRead.MinPixel, 0);
        QCOMPARE(lcRead.MaxPixel, 6);
        QVERIFY(lcRead.Timestamp.isNull());
    }

    void dateTimeWithMilliseconds()
    {
        tcTiffBytes lcTiff = tcTiffBytes::Grey16(1, 1);
        lcTiff.SetAscii(tcTiffBytes::kDateTime, "2024-03-05 12:34:56");
        lcTiff.SetLong(65000, 250);
        QVERIFY(WriteFile(Path("time.tif"), lcTiff.Build()));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("time.tif")));
        QCOMPARE(lcRead.Timestamp, QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56, 250)));
    }

    // Pixels missing from a short vector are written as 0, never read past its end.
    void shortPixelVector()
    {
        tcIntCamImage lcImage = WindowImage(4, 3, 0, 0, 3, 4, true);
        lcImage.Pixels.resize(6);
        QVERIFY(lcImage.WriteTiff(Path("short.tif")));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("short.tif")));
        QCOMPARE(lcRead.Pixels.mid(0, 6), lcImage.Pixels);
        QCOMPARE(lcRead.Pixels.mid(6), QVector<int>(6));
    }

    void writeFailures_data()
    {
        QTest::addColumn<QVector<int>>("window"); // start row, start column, rows, columns in 100 x 50
        QTest::addColumn<QString>("path");        // empty: a file in the test folder
        QTest::newRow("no rows") << QVector<int>{0, 0, 0, 5} << QString();
        QTest::newRow("no columns") << QVector<int>{0, 0, 5, 0} << QString();
        QTest::newRow("negative rows") << QVector<int>{0, 0, -1, 5} << QString();
        QTest::newRow("past the right") << QVector<int>{0, 90, 5, 20} << QString();
        QTest::newRow("past the bottom") << QVector<int>{45, 0, 10, 5} << QString();
        QTest::newRow("negative start") << QVector<int>{-1, 0, 5, 5} << QString();
        QTest::newRow("huge window") << QVector<int>{1, 1, INT_MAX, INT_MAX} << QString();
        QTest::newRow("missing folder")
            << QVector<int>{0, 0, 5, 5} << QStringLiteral("/nonexistent/folder/x.tif");
        QTest::newRow("full disk") << QVector<int>{0, 0, 5, 5} << QStringLiteral("/dev/full");
    }
    void writeFailures()
    {
        QFETCH(QVector<int>, window);
        QFETCH(QString, path);
        if (path == QLatin1String("/dev/full") && !QFile::exists(path)) QSKIP("/dev/full is not available");
        tcIntCamImage lcImage = WindowImage(100, 50, 0, 0, 5, 5, true);
        lcImage.StartRow = window[0];
        lcImage.StartCol = window[1];
        lcImage.Rows = window[2];
        lcImage.Cols = window[3];
        const QString lcPath = path.isEmpty() ? Path("refused.tif") : path;
        QVERIFY(!lcImage.WriteTiff(lcPath));
    }

    // A file that cannot grow past its header: the pixels and the directory fail after the open
    // succeeded, and the result must say so.
    void writeStopsAtFileSizeLimit()
    {
        constexpr rlim_t kLimitBytes = 64;
        bool lbWritten = false;
        bool lbWrittenWithCause = false;
        int lnErrno = 0;
        {
            const tcFileSizeLimit lcLimit(kLimitBytes);
            if (!lcLimit.Applied()) QSKIP("file size limit cannot be set");
            lbWritten = WindowTiffImage().WriteTiff(Path("limited.tif"));
            lbWrittenWithCause = WindowTiffImage().WriteTiffFile(Path("limited-cause.tif"), lnErrno);
        }
        QVERIFY(!lbWritten);
        // The cause is the write's own (a full disk likewise gives ENOSPC), not a general I/O error.
        QVERIFY(!lbWrittenWithCause);
        QCOMPARE(lnErrno, EFBIG);
    }
};

QTEST_GUILESS_MAIN(tcImageTiffFileTest)
#include "image_tiff_file_test.moc"
