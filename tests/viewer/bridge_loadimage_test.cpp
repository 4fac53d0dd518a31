// Injecting image files through the bridge: each reader chosen by the file name's ending,
// delivered like a camera image, and every failure reported in the status text only.
#include "BadFiles.h"
#include "CallbackHandler.h"
#include "ImageFileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// A 4 x 3 frame with a 2 x 2 window at row 1, column 1.
tcIntCamImage SmallImage()
{
    // A 4-column, 3-row frame. Pixels holds all 12 frame values, indexed row*4+col. Window pixel
    // (1,1) is index 5, so indexes 5, 6, 9 and 10 hold 11, 12, 21 and 22, and every other value is
    // 0.
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.ActiveCols = 4;
    lcImage.ActiveRows = 3;
    lcImage.Rows = 2;
    lcImage.Cols = 2;
    lcImage.StartRow = 1;
    lcImage.StartCol = 1;
    lcImage.FrameSeqNo = 2;
    lcImage.ImageNo = 17;
    lcImage.Timestamp = QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7, 8));
    lcImage.Pixels = QVector<int>{0, 0, 0, 0, 0, 11, 12, 0, 0, 21, 22, 0};
    lcImage.MinPixel = 11;
    lcImage.MaxPixel = 22;
    return lcImage;
}

// The same image written by hand. A header line comes first, then two lines of numbers that repeat
// SmallImage's sizes, window position, sequence and image numbers and timestamp fields, then only
// the window's pixels, one row per line.
const char* const kCsvText = "#PRAVIX Image\n"
                             "0,0,0,4,3,2,17\n"
                             "2,2,1,1,2024,3,4,5,6,7,8\n"
                             "11,12\n"
                             "21,22\n";

// Selects what WriteImageFile puts in the file. In LoadImage_data, a writer of -1 means no file is
// written, and -2 minus a bad-file kind means a tcBadFile is built instead.
enum teWriter
{
    kWriteBinary,
    kWriteTiff,
    kWriteCsv,
    kWriteGarbage
};

// Returns false if the file cannot be opened or the write fails. The CSV branch succeeds only if
// every byte is written.
bool WriteImageFile(const QString& acPath, int anWriter)
{
    const tcIntCamImage lcImage = SmallImage();
    // The TIFF writer takes the path itself, so no QFile is opened for it.
    if (anWriter == kWriteTiff) return lcImage.WriteTiff(acPath);
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly)) return false;
    if (anWriter == kWriteBinary) return lcImage.WriteBinary(&lcFile);
    if (anWriter == kWriteCsv) return lcFile.write(kCsvText) == qint64(strlen(kCsvText));
    return lcFile.write("not an image") > 0;
}
} // namespace

class tcBridgeLoadImageTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gets a fresh singleton bridge. cleanup destroys it, so no connections or mode carry
    // over to the next row.
    void init() { mpBridge = tcCallbackHandler::Instance(); }
    void cleanup() { tcCallbackHandler::DestroyInstance(); }

    void LoadImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("reason"); // the file's error text when it does not load
        QTest::newRow("binary") << "frame.pvi" << int(kWriteBinary) << true << QString();
        QTest::newRow("csv") << "frame.csv" << int(kWriteCsv) << true << QString();
        QTest::newRow("tif") << "frame.tif" << int(kWriteTiff) << true << QString();
        QTest::newRow("TIF") << "frame.TIF" << int(kWriteTiff) << true << QString();
        QTest::newRow("tiff") << "frame.tiff" << int(kWriteTiff) << true << QString();
        // Endings compare case-sensitively: a binary file named in capitals has no reader.
        QTest::newRow("PVI") << "frame.PVI" << int(kWriteBinary) << false << "its name ends in none of";
        QTest::newRow("unknown ending") << "frame.png" << int(kWriteBinary) << false << "its name ends in none of";
        QTest::newRow("garbage pvi") << "bad.pvi" << int(kWriteGarbage) << false << "its contents are damaged";
        QTest::newRow("garbage tif") << "bad.tif" << int(kWriteGarbage) << false << "its contents are damaged";
        // Writer -1 writes nothing, so the path does not exist when the load runs.
        QTest::newRow("missing pvi") << "missing.pvi" << -1 << false << "the file does not exist";
        QTest::newRow("missing csv") << "missing.csv" << -1 << false << "the file does not exist";
        QTest::newRow("missing tif") << "missing.tif" << -1 << false << "the file does not exist";
        // Files no reader may take are refused at once, with the reader's own cause.
        for (const tsBadFileRow& lrRow : kBadFileRows)
            if (lrRow.Kind != eBadSwappedLink)
                QTest::addRow("%s", lrRow.Name) << "bad.pvi" << -2 - int(lrRow.Kind) << false
                                                << QString::fromLatin1(lrRow.Reason);
    }

    void LoadImage()
    {
        QFETCH(QString, name);
        QFETCH(int, writer);
        QFETCH(bool, loads);
        QFETCH(QString, reason);
        QTemporaryDir lcFolder;
        const QString lcPath = lcFolder.filePath(name);
        if (writer >= 0) QVERIFY(WriteImageFile(lcPath, writer));
        std::unique_ptr<tcBadFile> lpBad;
        if (writer <= -2)
        {
            // Decodes the kind from the writer column; for example, writer -3 gives kind 1. The
            // size passed is one byte above LargestImageFileBytes for this path.
            lpBad = std::make_unique<tcBadFile>(teBadFile(-2 - writer), lcPath, QByteArray("x"),
                                                LargestImageFileBytes(lcPath) + 1);
            // If the bad file could not be made, the test fails here instead of at the load
            // result.
            QVERIFY(lpBad->IsMade());
        }

        // The spies are made after the file is set up, so they see only the LoadImage call.
        QSignalSpy lcStatus(mpBridge, SIGNAL(StatusUpdate(QString)));
        QSignalSpy lcImages(mpBridge, SIGNAL(ImageCallbackReceived(tcIntCamImage)));
        mpBridge->LoadImage(lcPath);

        // Success and failure each emit exactly one status text. On failure the text must start
        // with the file's prefix and contain the row's reason, and no image may be emitted.
        QCOMPARE(lcStatus.size(), 1);
        if (!loads)
        {
            const QString lcText = lcStatus.at(0).at(0).toString();
            QVERIFY2(lcText.startsWith(QStringLiteral("Error loading image from file %1:").arg(lcPath)) &&
                         lcText.contains(reason),
                     qPrintable(lcText));
            QCOMPARE(lcImages.size(), 0);
            return;
        }
        QCOMPARE(lcStatus.at(0).at(0).toString(), QStringLiteral("loaded image from file %1").arg(lcPath));
        // The image is already in the spy when LoadImage returns, with no event processing in
        // between, so delivery is synchronous.
        QCOMPARE(lcImages.size(), 1);
        const tcIntCamImage lcImage = lcImages.at(0).at(0).value<tcIntCamImage>();
        const tcIntCamImage lcExpected = SmallImage();
        // Compares the whole-frame Pixels, so every reader must also rebuild the zeros outside the
        // window.
        QCOMPARE(lcImage.Pixels, lcExpected.Pixels);
        QCOMPARE(lcImage.ActiveCols, lcExpected.ActiveCols);
        QCOMPARE(lcImage.ActiveRows, lcExpected.ActiveRows);
        QCOMPARE(lcImage.StartRow, lcExpected.StartRow);
        QCOMPARE(lcImage.StartCol, lcExpected.StartCol);
    }

    // An injected image does not pass through the queue: it is delivered at once, also while a
    // delivery of the queue would find a backlog.
    void InjectedImageIsDeliveredSynchronously()
    {
        QTemporaryDir lcFolder;
        const QString lcPath = lcFolder.filePath(QStringLiteral("a.pvi"));
        QVERIFY(WriteImageFile(lcPath, kWriteBinary));
        int lnDelivered = 0;
        connect(mpBridge, &tcCallbackHandler::ImageCallbackReceived, this, [&] { ++lnDelivered; });
        mpBridge->LoadImage(lcPath);
        mpBridge->LoadImage(lcPath);
        mpBridge->LoadImage(lcPath);
        // Three loads with no event loop in between are all counted. Through the queue, a backlog
        // of three would have been dropped instead.
        QCOMPARE(lnDelivered, 3);
    }

private:
    // Set by init to the singleton. The test does not own it; DestroyInstance in cleanup frees it.
    tcCallbackHandler* mpBridge = nullptr;
};

QTEST_MAIN(tcBridgeLoadImageTest)
#include "bridge_loadimage_test.moc"
