// image_file_read_test.cpp - image files read from a path through the one bounded read: each kind
// reads whole, every file no reader may take is refused at once with the image unchanged and the
// cause named, and a damaged file names where its reader stopped.
#include "BadFiles.h"
#include "FlatImage.h"
#include "ImageFileRead.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A small image's file of the kind acSuffix names.
QByteArray ImageFileBytes(const QString& acSuffix, const QString& acFolder)
{
    // Each kind of file is written from the same image, so a good file of any kind reads back to
    // FlatImage(VX_IMAGE_TYPE_AREA, 7).Pixels, which the good-first read and ReadsEveryKindWhole
    // compare against.
    const tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 7);
    if (acSuffix == QLatin1String("tif"))
    {
        const QString lcPath = acFolder + QStringLiteral("/made.tif");
        // The TIFF writer takes a path, so the TIFF is written into acFolder and its bytes read
        // back. A failed write yields empty bytes, which every caller rejects with
        // QVERIFY(!isEmpty()).
        return lcImage.WriteTiff(lcPath) ? ReadTestFile(lcPath) : QByteArray();
    }
    // CSV and binary go to a buffer in memory. Any suffix other than "csv" or "tif" gives the
    // binary layout.
    QBuffer lcBuffer;
    lcBuffer.open(QIODevice::WriteOnly);
    if (acSuffix == QLatin1String("csv"))
        lcImage.WriteCsv(&lcBuffer);
    else
        lcImage.WriteBinary(&lcBuffer);
    return lcBuffer.data();
}
} // namespace

class tcImageFileReadTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows are the cross product of the three suffixes and every row of kBadFileRows, so each kind
    // of bad file is tried against each reader.
    void RefusesBadFilesOfEveryKind_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        for (const char* lcSuffix : {"pvi", "csv", "tif"})
            for (const tsBadFileRow& lrRow : kBadFileRows)
                QTest::addRow("%s %s", lcSuffix, lrRow.Name)
                    << QString::fromLatin1(lcSuffix) << int(lrRow.Kind) << QString::fromLatin1(lrRow.Reason);
    }
    void RefusesBadFilesOfEveryKind()
    {
        QFETCH(QString, Suffix);
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("image.") + Suffix);
        const QByteArray lcGood = ImageFileBytes(Suffix, lcDir.path());
        QVERIFY(!lcGood.isEmpty());
        // The size given is one byte past LargestImageFileBytes(lcPath), the limit that the
        // "larger" causes must quote.
        tcBadFile lcBad(teBadFile(Kind), lcPath, lcGood, LargestImageFileBytes(lcPath) + 1);
        QVERIFY(lcBad.IsMade());
        // The target holds a different flat image, so a refused read can be shown to leave its
        // pixels as they were.
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 3, 2, 2);
        QString lcCause;
        // For these kinds the good file is served first and must read. Swap then puts the bad file
        // in its place before the read that must fail.
        if (lcBad.ReadsGoodFirst())
        {
            tcIntCamImage lcFirst;
            QVERIFY2(ReadImageFile(lcPath, lcFirst, lcCause), qPrintable(lcCause));
            QCOMPARE(lcFirst.Pixels, FlatImage(VX_IMAGE_TYPE_AREA, 7).Pixels);
            QVERIFY(lcBad.Swap());
        }
        const QVector<int> lcBefore = lcImage.Pixels;
        QVERIFY(!ReadImageFile(lcPath, lcImage, lcCause));
        QCOMPARE(lcImage.Pixels, lcBefore);
        QVERIFY2(lcCause.contains(Reason), qPrintable(lcCause));
        // The shared read is what refuses: each kind's own limit is in the cause.
        if (Reason.contains(QLatin1String("larger")))
            QVERIFY(lcCause.contains(QString::number(LargestImageFileBytes(lcPath))));
    }

    // The TIFF reader's own entry by path goes through the same read.
    void TiffReadByPathRefusesBadFiles_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    // The same flow through ReadTiff, which returns only a bool, so there is no cause to check
    // here.
    void TiffReadByPathRefusesBadFiles()
    {
        QFETCH(int, Kind);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("image.tif"));
        const QByteArray lcGood = ImageFileBytes(QStringLiteral("tif"), lcDir.path());
        QVERIFY(!lcGood.isEmpty());
        tcBadFile lcBad(teBadFile(Kind), lcPath, lcGood, LargestImageFileBytes(lcPath) + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst())
        {
            tcIntCamImage lcFirst;
            QVERIFY(lcFirst.ReadTiff(lcPath));
            QVERIFY(lcBad.Swap());
        }
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 3, 2, 2);
        const QVector<int> lcBefore = lcImage.Pixels;
        QVERIFY(!lcImage.ReadTiff(lcPath));
        QCOMPARE(lcImage.Pixels, lcBefore);
    }

    void DamagedFilesSayWhere_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::addColumn<int>("Keep"); // bytes of the good file kept
        QTest::addColumn<QString>("Cause");
        // The binary head is 80 bytes, so a cut at 40 stops inside the head. A cut at 100 stops at
        // 80, where the pixels begin, and is reported there.
        QTest::newRow("pvi head cut") << "pvi" << 40 << "(at byte 40)";
        QTest::newRow("pvi pixels cut") << "pvi" << 100 << "(at byte 80)";
        QTest::newRow("csv head cut") << "csv" << 20 << "(at byte 20)";
        // A cut TIFF is refused by its format check, not by a byte position.
        QTest::newRow("tif cut") << "tif" << 60 << "not a 16-bit grey TIFF";
    }
    void DamagedFilesSayWhere()
    {
        QFETCH(QString, Suffix);
        QFETCH(int, Keep);
        QFETCH(QString, Cause);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("cut.") + Suffix);
        QVERIFY(WriteTestFile(lcPath, ImageFileBytes(Suffix, lcDir.path()).left(Keep)));
        tcIntCamImage lcImage;
        QString lcCause;
        QVERIFY(!ReadImageFile(lcPath, lcImage, lcCause));
        QVERIFY2(lcCause.contains(Cause), qPrintable(lcCause));
    }

    void ReadsEveryKindWhole()
    {
        QTemporaryDir lcDir;
        for (const QString& lcSuffix : {QStringLiteral("pvi"), QStringLiteral("csv"), QStringLiteral("tif")})
        {
            const QString lcPath = lcDir.filePath(QStringLiteral("whole.") + lcSuffix);
            QVERIFY(WriteTestFile(lcPath, ImageFileBytes(lcSuffix, lcDir.path())));
            tcIntCamImage lcImage;
            QString lcCause;
            QVERIFY2(ReadImageFile(lcPath, lcImage, lcCause), qPrintable(lcSuffix + lcCause));
            QCOMPARE(lcImage.Pixels, FlatImage(VX_IMAGE_TYPE_AREA, 7).Pixels);
        }
    }
};

QTEST_GUILESS_MAIN(tcImageFileReadTest)
#include "image_file_read_test.moc"
