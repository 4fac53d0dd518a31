// tiff_record_samples_test.cpp - the TIFF written from a library record's 16-bit samples as they
// lie is the file written from the image's pixels, byte for byte, over window shapes, extreme
// values and runs of rows longer than one write takes; records whose samples cannot serve fall
// back to the pixels; failed writes are reported on both paths.
#include "IntCamImage.h"

#include "fixtures/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <vector>

namespace
{
// A frame of samples as the library hands it over, and the image built from it as the bridge
// builds it.
struct tsRecordFrame
{
    std::vector<uint16_t> Samples16;
    std::vector<int32_t> Samples32;
    tsImageData Record{};
    tcIntCamImage Image;
};

// anPattern: 0 counts up from 1, 1 is 0 and 65535 in turn, 2 is every sample 65535.
void BuildFrame(tsRecordFrame& arFrame, const QVector<int>& acGeometry, int anPattern, int anType)
{
    tsImageData& lsRecord = arFrame.Record;
    lsRecord.ImageType = anType;
    lsRecord.ActiveCols = acGeometry[0];
    lsRecord.ActiveRows = acGeometry[1];
    lsRecord.StartRow = acGeometry[2];
    lsRecord.StartCol = acGeometry[3];
    lsRecord.Rows = acGeometry[4];
    lsRecord.Cols = acGeometry[5];
    lsRecord.FrameSeqNo = 11;
    lsRecord.ImageNo = 12;
    const size_t lnFrame = size_t(lsRecord.ActiveCols) * size_t(lsRecord.ActiveRows);
    arFrame.Samples16.resize(lnFrame);
    arFrame.Samples32.resize(lnFrame);
    for (size_t i = 0; i < lnFrame; ++i)
    {
        const uint16_t lnSample = anPattern == 0   ? uint16_t(i + 1)
                                  : anPattern == 1 ? uint16_t(i % 2 == 0 ? 0 : 65535)
                                                   : uint16_t(65535);
        arFrame.Samples16[i] = lnSample;
        // 32-bit samples with bits above the low 16, which the file drops.
        arFrame.Samples32[i] = int32_t(lnSample) - 70000 * int32_t(i % 3);
    }
    const bool lb32 = anType == VX_IMAGE_TYPE_BINNED;
    lsRecord.Data = lb32 ? static_cast<void*>(arFrame.Samples32.data()) : arFrame.Samples16.data();
    arFrame.Image.SetHeader(lsRecord);
    if (lb32)
        arFrame.Image.CopyPixels32(lsRecord);
    else
        arFrame.Image.CopyPixels16(lsRecord);
    arFrame.Image.Timestamp = QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10, 321));
}

QByteArray FileBytes(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}
} // namespace

class tcTiffRecordSamplesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString Path(const char* acName) const { return mDir.filePath(QString::fromLatin1(acName)); }

private slots:
    void sameBytesAsFromPixels_data()
    {
        // frame columns, frame rows, start row, start column, window rows, window columns
        QTest::addColumn<QVector<int>>("geometry");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("type");
        QTest::newRow("whole frame") << QVector<int>{64, 48, 0, 0, 48, 64} << 0 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("odd window inside")
            << QVector<int>{13, 11, 2, 3, 7, 5} << 0 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("one pixel") << QVector<int>{1, 1, 0, 0, 1, 1} << 2 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("0 and 65535") << QVector<int>{9, 7, 1, 1, 5, 7} << 1 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("one wide row") << QVector<int>{3001, 3, 1, 0, 1, 3001} << 0 << int(VX_IMAGE_TYPE_AREA);
        // More rows than one write takes, and more bytes than one converted block holds.
        QTest::newRow("many narrow rows")
            << QVector<int>{3, 2600, 0, 1, 2600, 2} << 0 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("many wide rows")
            << QVector<int>{700, 1100, 3, 5, 1090, 690} << 0 << int(VX_IMAGE_TYPE_AREA);
        QTest::newRow("window clipped to the frame")
            << QVector<int>{20, 10, 6, 15, 8, 9} << 0 << int(VX_IMAGE_TYPE_MASK_V);
        // Binned samples are 32 bits wide: the pixels serve.
        QTest::newRow("binned") << QVector<int>{40, 30, 2, 4, 20, 30} << 0 << int(VX_IMAGE_TYPE_BINNED);
    }
    void sameBytesAsFromPixels()
    {
        QFETCH(QVector<int>, geometry);
        QFETCH(int, pattern);
        QFETCH(int, type);
        tsRecordFrame lsFrame;
        BuildFrame(lsFrame, geometry, pattern, type);
        QVERIFY(lsFrame.Image.WriteTiff(Path("pixels.tif")));
        QVERIFY(lsFrame.Image.WriteTiff(Path("record.tif"), lsFrame.Record));
        const QByteArray lcPixels = FileBytes(Path("pixels.tif"));
        QVERIFY(!lcPixels.isEmpty());
        QVERIFY(lcPixels == FileBytes(Path("record.tif")));
        // And the file holds the window's samples where they belong.
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadTiff(Path("record.tif")));
        QCOMPARE(lcRead.Rows, lsFrame.Image.Rows);
        QCOMPARE(lcRead.Cols, lsFrame.Image.Cols);
        for (int r = 0; r < lcRead.Rows; ++r)
            for (int c = 0; c < lcRead.Cols; ++c)
            {
                const int64_t lnAt = int64_t(lcRead.StartRow + r) * lcRead.ActiveCols + lcRead.StartCol + c;
                QCOMPARE(lcRead.Pixels[int(lnAt)], lsFrame.Image.Pixels[int(lnAt)] & 0xFFFF);
            }
    }

    // A record of another frame than the image's, or without samples, cannot stand for the pixels.
    void recordThatCannotServe_data()
    {
        QTest::addColumn<int>("change"); // 0 other frame width, 1 other frame height, 2 no samples
        QTest::newRow("other width") << 0;
        QTest::newRow("other height") << 1;
        QTest::newRow("no samples") << 2;
    }
    void recordThatCannotServe()
    {
        QFETCH(int, change);
        tsRecordFrame lsFrame;
        BuildFrame(lsFrame, QVector<int>{16, 12, 1, 2, 9, 11}, 0, VX_IMAGE_TYPE_AREA);
        tsImageData lsOther = lsFrame.Record;
        // Samples that are not the pixels: a file from them would differ.
        std::vector<uint16_t> lcWrong(lsFrame.Samples16.size() * 2, uint16_t(7));
        lsOther.Data = change == 2 ? nullptr : lcWrong.data();
        if (change == 0) lsOther.ActiveCols += 1;
        if (change == 1) lsOther.ActiveRows += 1;
        QVERIFY(lsFrame.Image.WriteTiff(Path("pixels.tif")));
        QVERIFY(lsFrame.Image.WriteTiff(Path("other.tif"), lsOther));
        QVERIFY(FileBytes(Path("pixels.tif")) == FileBytes(Path("other.tif")));
    }

    void failedWritesReported_data()
    {
        QTest::addColumn<bool>("fromRecord");
        QTest::newRow("from the pixels") << false;
        QTest::newRow("from the record") << true;
    }
    // The strip fails after the head went out: a full device, and a file that cannot grow past a
    // few hundred bytes (larger than the head, smaller than the strip).
    void failedWritesReported()
    {
        QFETCH(bool, fromRecord);
        tsRecordFrame lsFrame;
        BuildFrame(lsFrame, QVector<int>{300, 200, 0, 0, 200, 300}, 0, VX_IMAGE_TYPE_AREA);
        const auto lfWrite = [&](const QString& acPath) {
            return fromRecord ? lsFrame.Image.WriteTiff(acPath, lsFrame.Record)
                              : lsFrame.Image.WriteTiff(acPath);
        };
        if (QFile::exists(QStringLiteral("/dev/full"))) QVERIFY(!lfWrite(QStringLiteral("/dev/full")));

        constexpr rlim_t kLimitBytes = 512;
        bool lbWritten = false;
        {
            const tcFileSizeLimit lcLimit(kLimitBytes);
            if (!lcLimit.Applied()) QSKIP("file size limit cannot be set");
            lbWritten = lfWrite(Path("limited.tif"));
        }
        QVERIFY(!lbWritten);
    }
};

QTEST_GUILESS_MAIN(tcTiffRecordSamplesTest)
#include "tiff_record_samples_test.moc"
