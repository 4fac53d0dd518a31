// image_bad_files_test.cpp - broken and hostile image files for the three readers: each must
// return false and leave the image as it was, without reading or writing outside any buffer.
// The valid base of each table reads, so every failure comes from the one thing changed.
#include "IntCamImage.h"

#include "fixtures/ImageCompare.h"
#include "fixtures/TiffBytes.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Offsets of the .pvi head.
enum tePviOffset
{
    // Each offset is a byte position in the little-endian head: the word at index i of the list in
    // ValidPvi sits at byte 4 * i, so kPviCount at 76 is word 19.
    kPviVersion = 4,
    kPviMillis = 12,
    kPviRows = 20,
    kPviCols = 24,
    kPviStartRow = 28,
    kPviStartCol = 32,
    kPviActiveCols = 44,
    kPviActiveRows = 48,
    kPviCount = 76,
    // The head is 20 words; the pixel words follow it, 4 bytes each, so a file of N pixels is 80 +
    // 4 * N bytes.
    kPviHeadBytes = 80
};

// A valid .pvi file: a 3 x 2 frame whose 1 x 2 window sits at row 1, column 1.
QByteArray ValidPvi()
{
    QByteArray lcFile;
    // By index: version 1 at word 1, millisecond 5 at word 3, window rows 1 and columns 2 at words
    // 5 and 6, start row and column 1 at words 7 and 8, frame 3 x 2 at words 11 and 12, count 6 at
    // word 19, then six pixel words. 26 words make 104 bytes. The window fits: column 1 + 2 = 3
    // and row 1 + 1 = 2.
    for (uint32_t lnWord : {0x0CCD0CCDu, 1u, 1700000000u, 5u, 0u, 1u, 2u, 1u, 1u, 0u, 0u, 3u, 2u,
                            1u,          1u, 0u,          0u, 0u, 9u, 6u, 0u, 0u, 0u, 0u, 3u, 9u})
        tcTiffBytes::AppendLE<uint32_t>(lcFile, lnWord);
    return lcFile;
}

// The file is taken by value, so each patch returns a new copy and the valid base stays as it was.
// The offset plus 4 must lie inside the file.
QByteArray Patched(QByteArray acFile, int anOffset, uint32_t anWord)
{
    // qToLittleEndian writes through the raw pointer without any bounds check.
    qToLittleEndian<uint32_t>(anWord, acFile.data() + anOffset);
    return acFile;
}

// A .pvi file whose count and pixels match the given frame, with a 1 x 1 window at the corner.
QByteArray PviWithFrame(uint32_t anCols, uint32_t anRows, uint32_t anCount)
{
    // The 1 x 1 window at row 0, column 0 fits any frame of at least one pixel, so only the frame
    // and the count decide these rows.
    QByteArray lcFile = Patched(Patched(ValidPvi(), kPviActiveCols, anCols), kPviActiveRows, anRows);
    lcFile = Patched(Patched(Patched(lcFile, kPviRows, 1), kPviCols, 1), kPviStartRow, 0);
    // left(kPviHeadBytes) drops the six old pixel words before the new ones are appended.
    lcFile = Patched(Patched(lcFile, kPviStartCol, 0), kPviCount, anCount).left(kPviHeadBytes);
    // Every pixel byte is 1, so each word reads 0x01010101.
    return lcFile + QByteArray(int(anCount) * 4, '\1');
}

// The valid .pvi file with a head that counts anCols x anRows pixels; the file keeps its 6.
QByteArray PviClaiming(uint32_t anCols, uint32_t anRows)
{
    // For 8192 x 8191 the product, 67,100,672, fits in 32 bits. The count agrees with the frame
    // but not with the 24 pixel bytes in the file.
    return Patched(Patched(Patched(ValidPvi(), kPviActiveCols, anCols), kPviActiveRows, anRows), kPviCount,
                   anCols * anRows);
}

// A device that cannot tell its size, as a pipe: it hands out the bytes in small pieces.
class tcStreamDevice : public QIODevice
{
public:
    // The bytes are held by value; mnRead is the read position within them.
    explicit tcStreamDevice(const QByteArray& acBytes) : mcBytes(acBytes) {}
    // Being sequential, the device gives the reader no size to check a head against.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* apData, qint64 anMax) override
    {
        // With 7-byte pieces the 80-byte head arrives as eleven full pieces and one of 3, so a
        // reader must gather it over several calls.
        constexpr qint64 kPieceBytes = 7;
        const qint64 lnCount = qMin(qMin(anMax, kPieceBytes), qint64(mcBytes.size()) - mnRead);
        // Once all bytes are handed out, lnCount is 0 and -1 tells QIODevice that the data has
        // ended.
        if (lnCount <= 0) return -1;
        memcpy(apData, mcBytes.constData() + mnRead, size_t(lnCount));
        mnRead += lnCount;
        return lnCount;
    }
    // The device is only opened for reading; writing always fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mcBytes;
    qint64 mnRead = 0;
};

const char* const kValidCsv = "#PRAVIX Image\n"
                              "0,0,0,5,4,1,1\n"
                              "2,3,1,2,2024,03,05,12,34,56,789\n"
                              "1,2,3\n"
                              "4,5,6\n";

// Replaces line anLine (from 0) of the valid CSV file; an empty replacement drops the line.
QByteArray CsvWithLine(int anLine, const QByteArray& acLine)
{
    // The text ends in a newline, so the split yields an empty last element, and the join restores
    // the final line break.
    QList<QByteArray> lcLines = QByteArray(kValidCsv).split('\n');
    if (acLine.isEmpty())
        lcLines.removeAt(anLine);
    else
        lcLines[anLine] = acLine;
    return lcLines.join('\n');
}

// An image that is not cleared, so any change a failed read makes shows. Its window starts at the
// frame's corner: a TIFF without position tags keeps the image's start, and the valid bases must
// read into it.
tcIntCamImage Untouched()
{
    // Untouched builds a fresh, equal image on every call, so a failed read can be compared with a
    // new one.
    tcIntCamImage lcImage = WindowImage(4, 3, 0, 0, 2, 2, false);
    // The type, the extra value and the timestamp are set away from their defaults, so a reader
    // that resets them also shows up in ImageDifference.
    lcImage.ImageType = VX_IMAGE_TYPE_MASK_V;
    lcImage.ExtraValue = 11;
    lcImage.Timestamp = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 6));
    return lcImage;
}
} // namespace

class tcImageBadFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // Every call writes to the same bad.tif and overwrites the previous row's file. An empty path
    // means the write failed, which badTiff checks before reading.
    QString WriteTemp(const QByteArray& acBytes)
    {
        const QString lcPath = mDir.filePath(QStringLiteral("bad.tif"));
        QFile lcFile(lcPath);
        if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            lcFile.write(acBytes) != acBytes.size())
            return QString();
        return lcPath;
    }

private slots:
    void validBasesRead()
    {
        QByteArray lcPvi = ValidPvi();
        QBuffer lcBuffer(&lcPvi);
        lcBuffer.open(QIODevice::ReadOnly);
        tcIntCamImage lcFromPvi = Untouched();
        QVERIFY(lcFromPvi.ReadBinary(&lcBuffer));

        tcIntCamImage lcFromTiff = Untouched();
        QVERIFY(lcFromTiff.ReadTiff(WriteTemp(tcTiffBytes::Grey16(3, 2).Build())));

        QByteArray lcCsv(kValidCsv);
        QBuffer lcCsvBuffer(&lcCsv);
        lcCsvBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
        tcIntCamImage lcFromCsv = Untouched();
        QVERIFY(lcFromCsv.ReadCsv(&lcCsvBuffer));
    }

    void badBinary_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray lcValid = ValidPvi();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("magic only") << lcValid.left(4);
        QTest::newRow("version 2") << Patched(lcValid, kPviVersion, 2);
        // mid(4) drops the magic, so the version word moves to offset 0.
        QTest::newRow("version 0 without magic") << Patched(lcValid.mid(4), 0, 0);
        QTest::newRow("version 2 without magic") << Patched(lcValid.mid(4), 0, 2);
        QTest::newRow("millisecond 1000") << Patched(lcValid, kPviMillis, 1000);
        QTest::newRow("truncated header") << lcValid.left(40);
        QTest::newRow("truncated header without magic") << lcValid.mid(4, 60);
        QTest::newRow("header without pixels") << lcValid.left(kPviHeadBytes);
        QTest::newRow("truncated pixels") << lcValid.left(lcValid.size() - 2);
        // The head claims no pixels and the file holds none, so an empty frame is refused even
        // though the sizes agree.
        QTest::newRow("zero pixels") << Patched(lcValid, kPviCount, 0).left(kPviHeadBytes);
        // 0x4000000 is 67,108,864 pixels, while the file still holds 6.
        QTest::newRow("pixel count over the limit") << Patched(lcValid, kPviCount, 0x4000000);
        QTest::newRow("pixel count all bits") << Patched(lcValid, kPviCount, 0xFFFFFFFF);
        // The count and the file agree on 5 pixels, but the 3 x 2 frame needs 6.
        QTest::newRow("fewer pixels than the frame")
            << Patched(lcValid, kPviCount, 5).left(lcValid.size() - 4);
        // The extra zero word makes the file hold the 7 pixels its count names, so only the frame
        // disagrees.
        QTest::newRow("more pixels than the frame") << Patched(lcValid, kPviCount, 7) + QByteArray(4, '\0');
        // Read as signed 32-bit, 0xFFFFFFFD and 0xFFFFFFFE are -3 and -2, whose product, 6,
        // matches the count.
        QTest::newRow("negative frame") << PviWithFrame(uint32_t(-3), uint32_t(-2), 6);
        QTest::newRow("zero frame") << PviWithFrame(0, 5, 1);
        // 0x10000 x 0x10001 is 0x10000 in 32 bits.
        QTest::newRow("frame product wraps") << PviWithFrame(0x10000, 0x10001, 0x10000);
        QTest::newRow("negative start row") << Patched(lcValid, kPviStartRow, uint32_t(-1));
        QTest::newRow("negative start column") << Patched(lcValid, kPviStartCol, uint32_t(-1));
        QTest::newRow("negative rows") << Patched(lcValid, kPviRows, uint32_t(-1));
        QTest::newRow("window past the right") << Patched(lcValid, kPviStartCol, 2);
        QTest::newRow("window past the bottom") << Patched(lcValid, kPviRows, 2);
        // With a start of 1, an end of 1 + 0x7FFFFFFF overflows int.
        QTest::newRow("huge window") << Patched(Patched(lcValid, kPviRows, 0x7FFFFFFF), kPviCols, 0x7FFFFFFF);
        // The start row 0x7FFFFFFF plus 1 window row passes INT_MAX.
        QTest::newRow("window end past int") << Patched(lcValid, kPviStartRow, 0x7FFFFFFF);
    }
    void badBinary()
    {
        QFETCH(QByteArray, file);
        QBuffer lcBuffer(&file);
        lcBuffer.open(QIODevice::ReadOnly);
        tcIntCamImage lcImage = Untouched();
        QVERIFY(!lcImage.ReadBinary(&lcBuffer));
        QCOMPARE(ImageDifference(lcImage, Untouched()), QString());
    }

    // Damaged heads that ask for more pixels than the file holds. The readers that read from a
    // device stop right after the head: the pixels are never read, so the frame was never made.
    void headLargerThanFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<qint64>("stopsAt");
        const QByteArray lcCsvHead = "#PRAVIX Image\n0,0,0,4096,4096,1,1\n4096,4096,0,0,2024,03,05,12,34,56,789\n";
        // 67,100,672 is 8192 below the 0x4000000 limit, so only the comparison with the file's
        // size can refuse this head.
        QTest::newRow("pvi: frame of 64 Mi pixels, 6 in the file")
            << PviClaiming(8192, 8191) << false << qint64(kPviHeadBytes);
        QTest::newRow("pvi: frame two pixels larger than the file")
            << PviClaiming(4, 2) << false << qint64(kPviHeadBytes);
        QTest::newRow("pvi: one pixel short") << ValidPvi().left(ValidPvi().size() - 4) << false
                                              << qint64(kPviHeadBytes);
        // 4096 x 4096 is 16,777,216 pixels. Without the magic the head ends 4 bytes earlier, at
        // 76.
        QTest::newRow("pvi without magic: frame of 16 Mi pixels")
            << PviClaiming(4096, 4096).mid(4) << false << qint64(kPviHeadBytes - 4);
        QTest::newRow("csv: window of 16 Mi values, one line in the file")
            << lcCsvHead + "1,2,3\n" << true << qint64(lcCsvHead.size());
        // stopsAt is the offset of the first pixel line: all three head lines are consumed and no
        // pixel line is read.
        QTest::newRow("csv: one value fewer than the window")
            << CsvWithLine(4, "4,5") << true << qint64(QByteArray(kValidCsv).indexOf("1,2,3"));
    }
    void headLargerThanFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, csv);
        QFETCH(qint64, stopsAt);
        QBuffer lcBuffer(&file);
        // QIODevice::NotOpen is zero, so PVI buffers open plain ReadOnly, while CSV buffers add
        // text mode.
        lcBuffer.open(QIODevice::ReadOnly | (csv ? QIODevice::Text : QIODevice::NotOpen));
        tcIntCamImage lcImage = Untouched();
        // Only the CSV reader is expected to warn here. QtTest fails the test if the ignored
        // message never comes.
        if (csv) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("larger than the file")));
        QVERIFY(!(csv ? lcImage.ReadCsv(&lcBuffer) : lcImage.ReadBinary(&lcBuffer)));
        // The position proves where reading stopped: no pixel byte past the head was taken.
        QCOMPARE(lcBuffer.pos(), stopsAt);
        QCOMPARE(ImageDifference(lcImage, Untouched()), QString());
    }

    // The smallest file that holds its window reads: every value one digit, the last line without
    // a line break.
    void csvOfLeastSizeReads()
    {
        // chopped(1) removes the final newline, so the last pixel line ends at the end of the
        // data.
        QByteArray lcFile = QByteArray(kValidCsv).chopped(1);
        QBuffer lcBuffer(&lcFile);
        lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
        tcIntCamImage lcImage = Untouched();
        QVERIFY(lcImage.ReadCsv(&lcBuffer));
        // Window row 1 is the second pixel line, at image row 1 + 1 = 2. The window starts at
        // column 2, so mid(2, 3) yields its three values, 4, 5 and 6.
        QCOMPARE(lcImage.GetRow(2).mid(2, 3), (QVector<int>{4, 5, 6}));
    }

    // A stream cannot tell its size: the valid file still reads in full, and a head that asks for
    // more than comes is refused with the image unchanged.
    void pviFromStream()
    {
        const QByteArray lcValid = ValidPvi();
        QBuffer lcBuffer;
        lcBuffer.setData(lcValid);
        lcBuffer.open(QIODevice::ReadOnly);
        tcIntCamImage lcExpected = Untouched();
        // The same bytes read from a QBuffer give the reference result that the stream must match.
        QVERIFY(lcExpected.ReadBinary(&lcBuffer));

        tcStreamDevice lcStream(lcValid);
        lcStream.open(QIODevice::ReadOnly);
        tcIntCamImage lcImage = Untouched();
        QVERIFY(lcImage.ReadBinary(&lcStream));
        QCOMPARE(ImageDifference(lcImage, lcExpected), QString());

        // The first input claims far more pixels than it holds. The second lacks only its last
        // pixel word, so the stream ends 4 bytes early.
        for (const QByteArray& lcBad : {PviClaiming(8192, 8191), lcValid.left(lcValid.size() - 4)})
        {
            tcStreamDevice lcBadStream(lcBad);
            lcBadStream.open(QIODevice::ReadOnly);
            tcIntCamImage lcRefused = Untouched();
            QVERIFY(!lcRefused.ReadBinary(&lcBadStream));
            QCOMPARE(ImageDifference(lcRefused, Untouched()), QString());
        }
    }

    void badTiff_data()
    {
        QTest::addColumn<QByteArray>("file");
        const tcTiffBytes lcValid = tcTiffBytes::Grey16(3, 2);
        const QByteArray lcValidBytes = lcValid.Build();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a TIFF") << QByteArray("#PRAVIX Image\n");
        QTest::newRow("truncated header") << lcValidBytes.left(6);
        QTest::newRow("truncated directory") << lcValidBytes.left(lcValidBytes.size() - 30);

        // Each variant copies the valid builder, so every row changes only what its lambda sets.
        auto lfVariant = [&lcValid](const char* acName, auto afChange)
        {
            tcTiffBytes lcTiff = lcValid;
            afChange(lcTiff);
            QTest::newRow(acName) << lcTiff.Build();
        };
        lfVariant("8-bit",
                  [](tcTiffBytes& arTiff)
                  {
                      // The 6 data bytes and the strip byte count of 6 match 3 x 2 samples of 8
                      // bits, so only the bit depth is wrong.
                      arTiff.SetShort(tcTiffBytes::kBitsPerSample, 8);
                      arTiff.SetData(QByteArray(6, '\x10'));
                      arTiff.SetLong(tcTiffBytes::kStripByteCounts, 6);
                  });
        // Under the TIFF standard, a missing BitsPerSample means 1 bit per sample.
        lfVariant("no bits tag (1-bit)",
                  [](tcTiffBytes& arTiff) { arTiff.Remove(tcTiffBytes::kBitsPerSample); });
        lfVariant("RGB",
                  [](tcTiffBytes& arTiff)
                  {
                      arTiff.SetShorts(tcTiffBytes::kBitsPerSample, {16, 16, 16});
                      arTiff.SetShort(tcTiffBytes::kSamplesPerPixel, 3);
                      // Photometric 2 is RGB. 36 bytes hold 3 x 2 pixels of three 16-bit samples.
                      arTiff.SetShort(tcTiffBytes::kPhotometric, 2);
                      arTiff.SetData(QByteArray(36, '\x10'));
                      arTiff.SetLong(tcTiffBytes::kStripByteCounts, 36);
                  });
        // SampleFormat 2 marks signed integer samples.
        lfVariant("signed samples",
                  [](tcTiffBytes& arTiff) { arTiff.SetShort(tcTiffBytes::kSampleFormat, 2); });
        lfVariant("tiled",
                  [](tcTiffBytes& arTiff)
                  {
                      // The strip tags are removed, so the only layout left is 16 x 16 tiles of
                      // 16-bit samples, 512 bytes.
                      arTiff.Remove(tcTiffBytes::kRowsPerStrip);
                      arTiff.Remove(tcTiffBytes::kStripByteCounts);
                      arTiff.SetShort(tcTiffBytes::kTileWidth, 16);
                      arTiff.SetShort(tcTiffBytes::kTileLength, 16);
                      arTiff.SetData(QByteArray(16 * 16 * 2, '\x10'));
                      arTiff.SetLong(tcTiffBytes::kTileByteCounts, 16 * 16 * 2);
                  });
        lfVariant("huge picture",
                  [](tcTiffBytes& arTiff)
                  {
                      // 100,000 x 1,000 is 100,000,000 pixels, above 0x4000000 (67,108,864).
                      arTiff.SetLong(tcTiffBytes::kImageWidth, 100000);
                      arTiff.SetLong(tcTiffBytes::kImageLength, 1000);
                      arTiff.SetLong(tcTiffBytes::kRowsPerStrip, 1000);
                  });
        lfVariant("width past int",
                  [](tcTiffBytes& arTiff) { arTiff.SetLong(tcTiffBytes::kImageWidth, 0xFFFFFFFF); });
        lfVariant("huge frame tags",
                  [](tcTiffBytes& arTiff)
                  {
                      // 0x7FFFFFFF squared does not fit in 32 or 31 bits.
                      arTiff.SetLong(65004, 0x7FFFFFFF);
                      arTiff.SetLong(65005, 0x7FFFFFFF);
                  });
        lfVariant("frame tags over the pixel limit",
                  [](tcTiffBytes& arTiff)
                  {
                      // 0x4000000 x 2 is twice the pixel limit.
                      arTiff.SetLong(65004, 0x4000000);
                      arTiff.SetLong(65005, 2);
                  });
        lfVariant("frame product wraps",
                  [](tcTiffBytes& arTiff)
                  {
                      // As in the PVI table, 0x10000 x 0x10001 leaves 0x10000 in 32 bits.
                      arTiff.SetLong(65004, 0x10000);
                      arTiff.SetLong(65005, 0x10001);
                  });
        lfVariant("frame narrower than the picture", [](tcTiffBytes& arTiff) { arTiff.SetLong(65004, 2); });
        lfVariant("negative frame rows", [](tcTiffBytes& arTiff) { arTiff.SetLong(65005, uint32_t(-2)); });
        lfVariant("negative start row", [](tcTiffBytes& arTiff) { arTiff.SetLong(65001, uint32_t(-1)); });
        lfVariant("window past the frame", [](tcTiffBytes& arTiff) { arTiff.SetLong(65009, 1); });
        lfVariant("start past int",
                  [](tcTiffBytes& arTiff)
                  {
                      // 0x7FFFFFFF x 1 stays under the pixel limit, so only the value that
                      // overflows int can make this row fail.
                      arTiff.SetLong(65009, 0x7FFFFFFF);
                      arTiff.SetLong(65004, 0x7FFFFFFF);
                      arTiff.SetLong(65005, 1);
                  });
        // Uncompressed: the file must be as large as the picture's samples.
        lfVariant("picture of 8192 x 8191, 6 samples in the file",
                  [](tcTiffBytes& arTiff)
                  {
                      arTiff.SetLong(tcTiffBytes::kImageWidth, 8192);
                      arTiff.SetLong(tcTiffBytes::kImageLength, 8191);
                      arTiff.SetLong(tcTiffBytes::kRowsPerStrip, 8191);
                      // 8192 x 8191 x 2 is 134,201,344 bytes, which fits in the tag's 32 bits but
                      // far exceeds the file.
                      arTiff.SetLong(tcTiffBytes::kStripByteCounts, 8192 * 8191 * 2);
                  });
        lfVariant("first scanline in the file, the rest not",
                  [](tcTiffBytes& arTiff)
                  {
                      // 6 bytes are one scanline of three 16-bit samples. The tags claim 1000
                      // rows, which needs 6000 bytes.
                      arTiff.SetData(QByteArray(3 * 2, '\x10'));
                      arTiff.SetLong(tcTiffBytes::kImageLength, 1000);
                      arTiff.SetLong(tcTiffBytes::kRowsPerStrip, 1000);
                      arTiff.SetLong(tcTiffBytes::kStripByteCounts, 3 * 1000 * 2);
                  });
        lfVariant("strip past the end",
                  [](tcTiffBytes& arTiff) { arTiff.SetLong(tcTiffBytes::kStripOffsets, 1000000); });
        // libtiff cuts a strip that runs past the end down to the file; its scanlines then fail.
        tcTiffBytes lcCut = lcValid;
        // The strip starts 4 bytes before the end of the file, so it is cut short.
        lcCut.SetLong(tcTiffBytes::kStripOffsets, static_cast<uint32_t>(lcValidBytes.size() - 4));
        QTest::newRow("strip cut by the end of the file") << lcCut.Build();
        // Tag 259 is Compression under the TIFF standard, and 9999 names no scheme.
        lfVariant("unknown compression", [](tcTiffBytes& arTiff) { arTiff.SetShort(259, 9999); });
    }
    void badTiff()
    {
        QFETCH(QByteArray, file);
        const QString lcPath = WriteTemp(file);
        QVERIFY(!lcPath.isEmpty());
        tcIntCamImage lcImage = Untouched();
        QVERIFY(!lcImage.ReadTiff(lcPath));
        QCOMPARE(ImageDifference(lcImage, Untouched()), QString());
    }

    void missingTiff()
    {
        tcIntCamImage lcImage = Untouched();
        QVERIFY(!lcImage.ReadTiff(mDir.filePath(QStringLiteral("none.tif"))));
        QCOMPARE(ImageDifference(lcImage, Untouched()), QString());
    }

    void badCsv_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("warning");
        // With an empty file the tag read is empty, so the warning ends after its space.
        QTest::newRow("empty") << QByteArray() << "Invalid image tag ";
        QTest::newRow("wrong tag") << CsvWithLine(0, "#PRAVIX Imag") << "Invalid image tag #PRAVIX Imag";
        QTest::newRow("tag in lower case")
            << CsvWithLine(0, "#pravix image") << "Invalid image tag #pravix image";
        QTest::newRow("tag only") << QByteArray("#PRAVIX Image\n") << "Bad header1 in csv file - 1 entries";
        QTest::newRow("6 frame fields")
            << CsvWithLine(1, "0,0,0,5,4,1") << "Bad header1 in csv file - 6 entries";
        // The trailing comma makes an empty eighth field.
        QTest::newRow("8 frame fields")
            << CsvWithLine(1, "0,0,0,5,4,1,1,") << "Bad header1 in csv file - 8 entries";
        // An empty warning means no message is expected and none is ignored.
        QTest::newRow("frame line not a number") << CsvWithLine(1, "0,0,x,5,4,1,1") << QString();
        QTest::newRow("frame line empty field") << CsvWithLine(1, "0,0,,5,4,1,1") << QString();
        QTest::newRow("no window line")
            << QByteArray("#PRAVIX Image\n0,0,0,5,4,1,1\n") << "Bad header2 in csv file - 1 entries";
        QTest::newRow("10 window fields")
            << CsvWithLine(2, "2,3,1,2,2024,03,05,12,34,56") << "Bad header2 in csv file - 10 entries";
        QTest::newRow("12 window fields")
            << CsvWithLine(2, "2,3,1,2,2024,03,05,12,34,56,789,0") << "Bad header2 in csv file - 12 entries";
        QTest::newRow("rows not a number")
            << CsvWithLine(2, "two,3,1,2,2024,03,05,12,34,56,789") << QString();
        QTest::newRow("negative rows") << CsvWithLine(2, "-2,3,1,2,2024,03,05,12,34,56,789") << QString();
        QTest::newRow("negative start column")
            << CsvWithLine(2, "2,3,1,-2,2024,03,05,12,34,56,789") << QString();
        // A start column of 2147483647 plus 3 columns passes INT_MAX.
        QTest::newRow("window end past int")
            << CsvWithLine(2, "2,3,1,2147483647,2024,03,05,12,34,56,789") << QString();
        // 100,000 x 100,000 is 10^10, which is past 32 bits as well as the pixel limit.
        QTest::newRow("frame over the pixel limit") << CsvWithLine(1, "0,0,0,100000,100000,1,1") << QString();
        QTest::newRow("empty frame") << QByteArray(
                                            "#PRAVIX Image\n0,0,0,0,0,1,1\n0,0,0,0,2024,03,05,12,34,56,789\n")
                                     << QString();
        QTest::newRow("pixel line short") << CsvWithLine(3, "1,2") << QString();
        QTest::newRow("pixel line long") << CsvWithLine(3, "1,2,3,4") << QString();
        QTest::newRow("pixel line missing") << CsvWithLine(4, QByteArray()) << QString();
        QTest::newRow("pixel line empty") << CsvWithLine(4, "\r") << QString();
        QTest::newRow("pixel not a number") << CsvWithLine(3, "1,x,3") << QString();
        QTest::newRow("pixel field empty") << CsvWithLine(3, "1,,3") << QString();
        // 2147483648 is INT_MAX + 1.
        QTest::newRow("pixel past int") << CsvWithLine(3, "1,2147483648,3") << QString();
        QTest::newRow("pixel sign only") << CsvWithLine(3, "1,-,3") << QString();
        QTest::newRow("pixel two signs") << CsvWithLine(3, "1,+-2,3") << QString();
        QTest::newRow("pixel in hex") << CsvWithLine(3, "1,0x10,3") << QString();
        QTest::newRow("pixel with a fraction") << CsvWithLine(4, "4,5,6.5") << QString();
    }
    void badCsv()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, warning);
        // qPrintable's buffer lives until the end of this statement, which is as long as
        // ignoreMessage needs it.
        if (!warning.isEmpty()) QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QBuffer lcBuffer(&file);
        lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
        tcIntCamImage lcImage = Untouched();
        QVERIFY(!lcImage.ReadCsv(&lcBuffer));
        QCOMPARE(ImageDifference(lcImage, Untouched()), QString());
    }
};

QTEST_GUILESS_MAIN(tcImageBadFilesTest)
#include "image_bad_files_test.moc"
