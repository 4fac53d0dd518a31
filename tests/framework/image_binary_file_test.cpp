// image_binary_file_test.cpp - the binary image file (.pvi): byte layout against a hand-made
// fixture, with and without the magic number and in two time zones, the round trip, write
// failures, and the file writer that puts head and pixels out in one write.
#include "BadTargets.h"
#include "IntCamImage.h"

#include "fixtures/ImageCompare.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace
{
// A 3 x 2 frame with a window of 1 row and 2 columns at row 1, column 1, taken at
// 2024-03-05 12:34:56.789 UTC. Offsets as the file format gives them.
const char* const kPviFixtureHex = "cd0ccd0c"                  // 0 magic
                                   "01000000"                  // 4 version
                                   "7011e765"                  // 8 seconds since 1970: 1709642096
                                   "15030000"                  // 12 milliseconds: 789
                                   "01000000"                  // 16 ImageType: Binned
                                   "01000000"                  // 20 Rows
                                   "02000000"                  // 24 Cols
                                   "01000000"                  // 28 StartRow
                                   "01000000"                  // 32 StartCol
                                   "02000000"                  // 36 VerticalBinSet
                                   "03000000"                  // 40 HorizontalBinSet
                                   "03000000"                  // 44 ActiveCols
                                   "02000000"                  // 48 ActiveRows
                                   "07000000"                  // 52 FrameSeqNo
                                   "04030201"                  // 56 ImageNo: 0x01020304
                                   "00000000"                  // 60 Data
                                   "efbe0000"                  // 64 ExtraValue 0xBEEF and 2 bytes of padding
                                   "fbffffff"                  // 68 MinPixel: -5
                                   "70110100"                  // 72 MaxPixel: 70000
                                   "06000000"                  // 76 pixel count
                                   "000000000000000000000000"  // 80 frame row 0
                                   "00000000fbffffff70110100"; // 92 frame row 1
constexpr int kDataOffset = 60;
constexpr int kMagicBytes = 4;
constexpr qint64 kFixtureUtcMs = Q_INT64_C(1709642096789);

QByteArray Fixture()
{
    return QByteArray::fromHex(kPviFixtureHex);
}

// The image of the fixture; its time stamp is local time, as images carry it.
tcIntCamImage FixtureImage()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_BINNED;
    lcImage.Rows = 1;
    lcImage.Cols = 2;
    lcImage.StartRow = 1;
    lcImage.StartCol = 1;
    lcImage.VerticalBinSet = 2;
    lcImage.HorizontalBinSet = 3;
    lcImage.ActiveCols = 3;
    lcImage.ActiveRows = 2;
    lcImage.FrameSeqNo = 7;
    lcImage.ImageNo = 0x01020304;
    lcImage.ExtraValue = 0xBEEF;
    lcImage.MinPixel = -5;
    lcImage.MaxPixel = 70000;
    lcImage.Pixels = QVector<int>{0, 0, 0, 0, -5, 70000};
    lcImage.Timestamp = QDateTime::fromMSecsSinceEpoch(kFixtureUtcMs, Qt::LocalTime);
    return lcImage;
}

void SetTimeZone(const QByteArray& acZone)
{
    qputenv("TZ", acZone);
    tzset();
}

QByteArray WriteToBytes(const tcIntCamImage& arImage)
{
    QByteArray lcBytes;
    QBuffer lcBuffer(&lcBytes);
    lcBuffer.open(QIODevice::WriteOnly);
    if (!arImage.WriteBinary(&lcBuffer)) return QByteArray("write failed");
    return lcBytes;
}

bool ReadFromBytes(QByteArray acBytes, tcIntCamImage& arImage)
{
    QBuffer lcBuffer(&acBytes);
    lcBuffer.open(QIODevice::ReadOnly);
    return arImage.ReadBinary(&lcBuffer);
}
} // namespace

class tcImageBinaryFileTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetTimeZone("UTC"); }

    // The file holds the moment in UTC whatever the local zone; reading gives local time again.
    void fixtureBytes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("localTime");
        QTest::newRow("UTC") << QByteArray("UTC0") << QTime(12, 34, 56, 789);
        QTest::newRow("UTC+9") << QByteArray("JST-9") << QTime(21, 34, 56, 789);
    }
    void fixtureBytes()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, localTime);
        SetTimeZone(zone);
        tcIntCamImage lcImage = FixtureImage();
        lcImage.Timestamp = QDateTime(QDate(2024, 3, 5), localTime, Qt::LocalTime);
        QCOMPARE(lcImage.Timestamp.toMSecsSinceEpoch(), kFixtureUtcMs);
        int lnAnything = 0;
        lcImage.Data = &lnAnything; // a pointer is written as 0
        QCOMPARE(WriteToBytes(lcImage).toHex(), Fixture().toHex());

        lcImage.Data = nullptr;
        for (const QByteArray& lcFile : {Fixture(), Fixture().mid(kMagicBytes)})
        {
            tcIntCamImage lcRead;
            QVERIFY(ReadFromBytes(lcFile, lcRead));
            QCOMPARE(ImageDifference(lcRead, lcImage), QString());
            QCOMPARE(lcRead.Timestamp.time(), localTime);
        }
    }

    // The file's Data word names no memory of this process.
    void dataWordIsNotTakenOver()
    {
        QByteArray lcFile = Fixture();
        lcFile.replace(kDataOffset, 4, QByteArray::fromHex("efbeadde"));
        tcIntCamImage lcRead;
        QVERIFY(ReadFromBytes(lcFile, lcRead));
        QVERIFY(lcRead.Data == nullptr);
        QCOMPARE(ImageDifference(lcRead, FixtureImage()), QString());
    }

    void roundTrip()
    {
        tcIntCamImage lcImage = WindowImage(100, 50, 5, 7, 10, 20, false);
        lcImage.ExtraValue = 3;
        lcImage.Timestamp = QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59, 999));
        const QByteArray lcBytes = WriteToBytes(lcImage);
        QCOMPARE(lcBytes.size(), 80 + 4 * 5000);
        tcIntCamImage lcRead;
        QVERIFY(ReadFromBytes(lcBytes, lcRead));
        QCOMPARE(ImageDifference(lcRead, lcImage), QString());
    }

    // A file written through a QFile goes out on flush; a full disk must show in the result,
    // for a head that sits in the file's buffer as for pixels that bypass it.
    void fullDiskFails_data()
    {
        QTest::addColumn<int>("cols");
        QTest::newRow("small") << 2;
        QTest::newRow("large") << 4000;
    }
    void fullDiskFails()
    {
        QFETCH(int, cols);
        QFile lcFull(QStringLiteral("/dev/full"));
        if (!lcFull.open(QIODevice::WriteOnly)) QSKIP("/dev/full is not available");
        const tcIntCamImage lcImage = WindowImage(cols, 2, 0, 0, 1, 1, true);
        QVERIFY(!lcImage.WriteBinary(&lcFull));
    }

    // The file writer gives the device writer's bytes, replacing a longer file that was there.
    void fileWriterBytes_data()
    {
        QTest::addColumn<int>("cols");
        QTest::newRow("fixture") << 0;
        QTest::newRow("large frame") << 2000;
    }
    void fileWriterBytes()
    {
        QFETCH(int, cols);
        tcIntCamImage lcImage = cols == 0 ? FixtureImage() : WindowImage(cols, 300, 3, 5, 200, 900, true);
        int lnAnything = 0;
        lcImage.Data = &lnAnything;
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("0000000001.pvi"));
        QFile lcOld(lcPath);
        QVERIFY(lcOld.open(QIODevice::WriteOnly));
        lcOld.write(QByteArray(WriteToBytes(lcImage).size() + 100, 'x'));
        lcOld.close();
        QString lcError;
        QVERIFY(lcImage.WriteBinaryFile(lcPath, lcError));
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QByteArray lcBytes = lcFile.readAll();
        QVERIFY(lcBytes == WriteToBytes(lcImage));
        if (cols == 0) QCOMPARE(lcBytes.toHex(), Fixture().toHex());
    }

    void fileWriterFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        // A device as the frame's target is refused unwritten (it stays a device); a disk that fills
        // up while the frame is written (the file size limit) fails the write.
        QTest::newRow("device target") << QStringLiteral("/dev/full") << QStringLiteral("it is a device, not a regular file");
        QTest::newRow("full disk") << QStringLiteral("full") << QString::fromLocal8Bit(strerror(EFBIG));
        QTest::newRow("no such folder")
            << QStringLiteral("/nonexistent-folder/frame.pvi") << QString::fromLocal8Bit(strerror(ENOENT));
    }
    void fileWriterFailures()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        if (path.startsWith(QLatin1String("/dev/")) && !QFile::exists(path))
            QSKIP("the device is not available");
        QString lcError;
        QTemporaryDir lcDir;
        std::unique_ptr<tcBadTarget> lpFull;
        if (path == QLatin1String("full"))
        {
            lpFull = std::make_unique<tcBadTarget>(eTargetFullDisk, lcDir.path(), QStringLiteral("frame.pvi"), "");
            QVERIFY(lpFull->IsMade());
            path = lpFull->Path();
        }
        QVERIFY(!WindowImage(4000, 2, 0, 0, 1, 1, true).WriteBinaryFile(path, lcError));
        lpFull.reset();
        QCOMPARE(lcError, error);
    }

    void closedDeviceFails()
    {
        QBuffer lcClosed;
        QVERIFY(!FixtureImage().WriteBinary(&lcClosed));
        tcIntCamImage lcImage;
        QVERIFY(!lcImage.ReadBinary(&lcClosed));
        QVERIFY(!lcImage.WriteBinary(nullptr));
        QVERIFY(!lcImage.ReadBinary(nullptr));
    }
};

QTEST_GUILESS_MAIN(tcImageBinaryFileTest)
#include "image_binary_file_test.moc"
