// The binning set-up's summary background from a file the operator chooses: a picture and a .pvi
// image are taken; a file no reader may take, a damaged one and a picture of more pixels than any
// camera frame are refused with a warning that names the file and why, and the background and the
// remembered picture stay as they were.
#include "BinSetup.h"

#include "BadFiles.h"
#include "FakeHost.h"
#include "FlatImage.h"
#include "ImageFileRead.h"
#include "ScriptedPrompt.h"

#include <QBuffer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Named, not anonymous: the test files of a program are compiled together.
namespace summary_background
{
constexpr int kRows = 16;
constexpr int kCols = 12;
const char* const kModel = "SIM-BG";
// A grey level the .pvi background shows, unlike the white picture loaded first.
constexpr int kPviValue = 1000;

QByteArray PictureBytes(const QImage& acPicture, const char* apFormat)
{
    QBuffer lcBuffer;
    lcBuffer.open(QIODevice::WriteOnly);
    acPicture.save(&lcBuffer, apFormat);
    return lcBuffer.data();
}

QByteArray WhitePng()
{
    QImage lcWhite(8, 8, QImage::Format_RGB32);
    lcWhite.fill(Qt::white);
    return PictureBytes(lcWhite, "PNG");
}

QByteArray GreyPvi()
{
    QBuffer lcBuffer;
    lcBuffer.open(QIODevice::WriteOnly);
    FlatImage(VX_IMAGE_TYPE_AREA, kPviValue, 4, 6).WriteBinary(&lcBuffer);
    return lcBuffer.data();
}

// The PNG chunk check sum (CRC-32) over acBytes.
quint32 PngCrc(const QByteArray& acBytes)
{
    quint32 lnCrc = 0xFFFFFFFFu;
    for (const char lcByte : acBytes)
    {
        lnCrc ^= quint8(lcByte);
        for (int lnBit = 0; lnBit < 8; ++lnBit)
            lnCrc = (lnCrc >> 1) ^ (0xEDB88320u & (0u - (lnCrc & 1u)));
    }
    return ~lnCrc;
}

void PutBigEndian(QByteArray& arBytes, int anOffset, quint32 anValue)
{
    for (int lnByte = 0; lnByte < 4; ++lnByte)
        arBytes[anOffset + lnByte] = char(anValue >> (24 - 8 * lnByte));
}

// A PNG whose header claims anWidth x anHeight pixels over the pixels of a 1 x 1 picture: a reader
// that takes the header's word allocates the whole claimed picture before it finds the data short.
QByteArray ClaimedPng(quint32 anWidth, quint32 anHeight)
{
    QByteArray lcPng = PictureBytes(QImage(1, 1, QImage::Format_Grayscale8), "PNG");
    // The header chunk: after the signature (8) its length (4), "IHDR" (4), 13 bytes of which the
    // width and height come first, and its check sum over the name and the 13 bytes.
    constexpr int kNameOffset = 12;
    constexpr int kWidthOffset = 16;
    constexpr int kHeaderChunkBytes = 4 + 13;
    PutBigEndian(lcPng, kWidthOffset, anWidth);
    PutBigEndian(lcPng, kWidthOffset + 4, anHeight);
    PutBigEndian(lcPng, kNameOffset + kHeaderChunkBytes, PngCrc(lcPng.mid(kNameOffset, kHeaderChunkBytes)));
    return lcPng;
}

// Rows that are no file no reader may take: the bytes written as they stand, or no file at all.
constexpr int kWrittenAsGiven = -1;
constexpr int kNoFile = -2;

// The image file the row's kind of file reads, by its name.
QByteArray GoodBytes(const QString& acName)
{
    return acName.endsWith(QLatin1String(".pvi")) ? GreyPvi() : WhitePng();
}
class tcBinSetupBackgroundTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcFakeHost> mpHost;
    std::unique_ptr<tcScriptedPrompt> mpPrompt;
    std::unique_ptr<tcBinSetup> mpSetup;
    // A fresh folder for each test and row: each row leaves its bad file behind.
    std::unique_ptr<QTemporaryDir> mpDir;

    QString InFolder(const QString& acName) const { return mpDir->filePath(acName); }

    QRgb BackgroundPixel() const
    {
        // Far from the masks and every mark: the background shows through.
        return mpSetup->SummaryPixmap().toImage().pixel(kCols - 1, kRows / 2);
    }

    // The operator's way: the button, then the file dialog answered with acPath.
    void Choose(const QString& acPath)
    {
        mpPrompt->AnswerOpenFile(acPath);
        mpSetup->Form().mpLoadBgImage->click();
    }

private slots:
    void init()
    {
        mpDir = std::make_unique<QTemporaryDir>();
        QVERIFY(mpDir->isValid());
        // No picture remembered from an earlier test, whose folder is gone.
        QSettings().remove(QStringLiteral("BinSetup/summary_image"));
        mpHost = std::make_unique<tcFakeHost>();
        tcKnownCamera lcKnown;
        lcKnown.model = QString::fromLatin1(kModel);
        lcKnown.manufacturer = QStringLiteral("Sim");
        lcKnown.rows = kRows;
        lcKnown.cols = kCols;
        mpHost->AddKnownCamera(lcKnown);
        mpPrompt = std::make_unique<tcScriptedPrompt>();
        mpSetup = std::make_unique<tcBinSetup>(mpHost.get(), nullptr);
        mpSetup->onCameraSelected(mpSetup->Form().mpCameraCombo->findText(QString::fromLatin1(kModel)));
        QVERIFY(!mpSetup->SummaryPixmap().isNull());
    }

    void cleanup()
    {
        mpSetup.reset();
        QVERIFY2(mpPrompt->Errors().isEmpty(), qPrintable(mpPrompt->Errors().join('\n')));
        mpPrompt.reset();
        mpHost.reset();
        mpDir.reset();
    }

    void GoodFilesBecomeTheBackground()
    {
        const QString lcPng = InFolder(QStringLiteral("bg.png"));
        const QString lcPvi = InFolder(QStringLiteral("bg.pvi"));
        QVERIFY(WriteTestFile(lcPng, WhitePng()) && WriteTestFile(lcPvi, GreyPvi()));
        Choose(lcPng);
        QCOMPARE(BackgroundPixel(), qRgb(255, 255, 255));
        QCOMPARE(mpSetup->SummaryImagePath(), lcPng);
        // An image file is shown, but the picture stays the file dialog's starting point.
        Choose(lcPvi);
        QVERIFY(BackgroundPixel() != qRgb(255, 255, 255));
        QCOMPARE(mpSetup->SummaryImagePath(), lcPng);
        QVERIFY(mpPrompt->Lines(tcScriptedPrompt::eWarning).isEmpty());
    }

    void RefusedFilesWarnAndKeepTheBackground_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<QString>("Reason");
        // Every file no reader may take, as a picture and as a .pvi image (two readers).
        for (const char* lpName : {"bad.png", "bad.pvi"})
            for (const tsBadFileRow& lrRow : kBadFileRows)
                QTest::addRow("%s %s", lpName, lrRow.Name)
                    << QString::fromLatin1(lpName) << int(lrRow.Kind) << QByteArray()
                    << QString::fromLatin1(lrRow.Reason);
        // Files that are read but are no background.
        QTest::newRow("damaged picture")
            << "bad.png" << kWrittenAsGiven << QByteArray("\x89PNG\r\n\x1a\nnot a picture")
            << "damaged or not a picture";
        QTest::newRow("damaged image") << "bad.pvi" << kWrittenAsGiven << QByteArray("hello, not an image\n")
                                       << "damaged or not an image";
        QTest::newRow("empty picture") << "bad.jpg" << kWrittenAsGiven << QByteArray() << "the file is empty";
        QTest::newRow("picture of too many pixels")
            << "huge.png" << kWrittenAsGiven << ClaimedPng(30000, 30000) << "30000 by 30000 pixels";
        QTest::newRow("missing") << "none.png" << kNoFile << QByteArray() << "does not exist";
    }
    void RefusedFilesWarnAndKeepTheBackground()
    {
        QFETCH(QString, Name);
        QFETCH(int, Kind);
        QFETCH(QByteArray, Bytes);
        QFETCH(QString, Reason);
        const QString lcPng = InFolder(QStringLiteral("bg.png"));
        QVERIFY(WriteTestFile(lcPng, WhitePng()));
        Choose(lcPng);
        const QString lcPath = InFolder(Name);
        std::unique_ptr<tcBadFile> lpBad;
        if (Kind >= 0)
        {
            const qint64 lnLimit = Name.endsWith(QLatin1String(".pvi")) ? LargestImageFileBytes(lcPath)
                                                                        : kLargestSummaryPictureBytes;
            lpBad = std::make_unique<tcBadFile>(teBadFile(Kind), lcPath, GoodBytes(Name), lnLimit + 1);
            QVERIFY(lpBad->IsMade());
            if (lpBad->ReadsGoodFirst())
            {
                Choose(lcPath);
                QVERIFY(lpBad->Swap());
            }
        }
        else if (Kind == kWrittenAsGiven)
            QVERIFY(WriteTestFile(lcPath, Bytes));
        const QRgb lnBefore = BackgroundPixel();
        const QString lcRemembered = mpSetup->SummaryImagePath();
        QVERIFY(mpPrompt->Lines(tcScriptedPrompt::eWarning).isEmpty());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read .* as a summary background"));
        Choose(lcPath);
        const QStringList lcWarnings = mpPrompt->Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().contains(Reason) && lcWarnings.first().contains(lcPath),
                 qPrintable(lcWarnings.first()));
        QCOMPARE(BackgroundPixel(), lnBefore);
        QCOMPARE(mpSetup->SummaryImagePath(), lcRemembered);
    }

    // The picture remembered from an earlier dialog is only the file dialog's starting point: one
    // that has gone bad since is passed over without a warning at every opening.
    void RememberedPictureRefusedQuietly()
    {
        const QString lcFolder = InFolder(QStringLiteral("now a folder.png"));
        QVERIFY(QDir().mkpath(lcFolder));
        QSettings().setValue(QStringLiteral("BinSetup/summary_image"), lcFolder);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read .*now a folder.png"));
        tcBinSetup lcNext(mpHost.get(), nullptr);
        QVERIFY(mpPrompt->Lines(tcScriptedPrompt::eWarning).isEmpty());
        QCOMPARE(lcNext.SummaryImagePath(), QString());
        QSettings().remove(QStringLiteral("BinSetup/summary_image"));
    }
};
} // namespace summary_background

QTEST_MAIN(summary_background::tcBinSetupBackgroundTest)
#include "binsetup_background_test.moc"
