// The image window's files and report: saving the current image (the writer chosen by the last
// suffix, the directory of the last save offered next time), opening image files and plain numeric
// CSV files, failed opens that change nothing (files no reader may take among them), and the pixel
// values as a text report.
#include "BadFiles.h"
#include "BadTargets.h"
#include "ImageData.h"
#include "ImageFileRead.h"
#include "ImagePlot.h"
#include "ColorMapList.h"
#include "ScriptedPrompt.h"
#include "WindowRig.h"

#include <qwt_color_map.h>
#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace
{
// The one save item the window offers; SaveItem with any other name asks nothing and returns
// false.
const QString kSaveName = QStringLiteral("Image Data...");

// A 6 x 4 frame with a 3 x 2 window at row 1, column 2.
tcIntCamImage WindowedImage()
{
    // A 6 x 4 ramp from 100 with a 3 x 2 window at row 1, column 2: the window holds 108 .. 110
    // and 114 .. 116, so MinPixel and MaxPixel are the window's extremes, not the frame's 100 ..
    // 123.
    tcIntCamImage lcImage =
        tcScriptedImageSource::RampImage(6, 4, 100, QDateTime(QDate(2026, 3, 3), QTime(9, 5, 7, 45)));
    lcImage.Rows = 2;
    lcImage.Cols = 3;
    lcImage.StartRow = 1;
    lcImage.StartCol = 2;
    lcImage.ImageNo = 12;
    lcImage.FrameSeqNo = 3;
    lcImage.MinPixel = 108;
    lcImage.MaxPixel = 116;
    return lcImage;
}

void WriteFile(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    // A failed open marks the test failed and returns from this helper only; the caller runs on.
    QVERIFY(lcFile.open(QIODevice::WriteOnly));
    lcFile.write(acBytes);
}
// The windowed image's file of the kind acSuffix names ("pvi", "csv" or "tif"), as its bytes.
QByteArray WindowedImageFile(const QString& acSuffix, const QTemporaryDir& acDir)
{
    // The file is written with the writer the suffix names and read back; an empty array means it
    // was not written, which the caller checks.
    const QString lcPath = acDir.filePath(QStringLiteral("good.") + acSuffix);
    const tcIntCamImage lcImage = WindowedImage();
    bool lbWritten = false;
    if (acSuffix == QLatin1String("tif"))
        lbWritten = lcImage.WriteTiff(lcPath);
    else
    {
        QFile lcFile(lcPath);
        lbWritten = lcFile.open(QIODevice::WriteOnly) &&
                    (acSuffix == QLatin1String("csv") ? lcImage.WriteCsv(&lcFile) : lcImage.WriteBinary(&lcFile));
    }
    return lbWritten ? ReadTestFile(lcPath) : QByteArray();
}

// The saved file opens again as the windowed image it was saved from.
void VerifyOpensAsTheWindowedImage(const QString& acPath)
{
    // A second window opens the file so the window under test keeps its image.
    tcWindowRig lcOther;
    QVERIFY(lcOther.Window().OpenFile(acPath));
    const tcIntCamImage& lrRead = lcOther.Window().CurrentImage();
    QCOMPARE(lrRead.Rows, 2);
    QCOMPARE(lrRead.Cols, 3);
    // Only the windowed part is compared: columns 2 .. 4 of rows 1 and 2.
    QCOMPARE(lrRead.GetRow(1).mid(2, 3), (QVector<int>{108, 109, 110}));
    QCOMPARE(lrRead.GetRow(2).mid(2, 3), (QVector<int>{114, 115, 116}));
}
} // namespace

class tcWindowFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Run before every test: a new window with one source, chosen, that has announced the
        // windowed image, so each test starts with image 12 current.
        mpRig = std::make_unique<tcWindowRig>();
        tcScriptedImageSource& lrSource = mpRig->AddSource(QStringLiteral("Cam"));
        mpRig->Choose(lrSource, 0);
        lrSource.Announce(0, WindowedImage());
    }
    // Destroys the window after each test so no state passes to the next.
    void cleanup() { mpRig.reset(); }

    void SaveChoosesTheWriterBySuffix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("saved");
        // The rows show that only the last dot counts, the suffix is matched without regard to
        // case, both TIFF suffixes are taken, and an unknown suffix or a missing folder is not
        // saved.
        QTest::newRow("pvi") << "image.pvi" << true;
        QTest::newRow("dotted name") << "run.01.pvi" << true;
        QTest::newRow("a.b.pvi") << "a.b.pvi" << true;
        QTest::newRow("csv") << "image.CSV" << true;
        QTest::newRow("tiff") << "image.tiff" << true;
        QTest::newRow("tif") << "image.tif" << true;
        QTest::newRow("dat") << "image.dat" << false;
        QTest::newRow("a folder that does not exist") << "missing/image.pvi" << false;
    }
    void SaveChoosesTheWriterBySuffix()
    {
        QFETCH(QString, file);
        QFETCH(bool, saved);
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcDir.filePath(file));
        QCOMPARE(mpRig->Window().SaveItem(kSaveName), saved);
        // Each save asks once, titled by the item name, with the three writers as filters.
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eSaveFile), QStringList{"Save Image Data...|"});
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eSaveFile).first().Detail,
                 QStringLiteral("Binary Files (*.pvi);;CSV Files (*.csv);;TIFF Images (*.tif *.tiff)"));
        // A save that writes nothing says so, with the path; one that writes says nothing.
        const QStringList lcWarnings = lcPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), saved ? 0 : 1);
        if (!saved)
        {
            QCOMPARE(lcWarnings.first(),
                     QStringLiteral("Save Image Data...|Nothing was saved to %1.").arg(lcDir.filePath(file)));
            // The warning carries a non-empty detail beside the line naming the path, and no file
            // is left behind.
            QVERIFY(!lcPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail.isEmpty());
            QVERIFY(!QFileInfo::exists(lcDir.filePath(file)));
            return;
        }

        // What was written opens again as the same image.
        VerifyOpensAsTheWindowedImage(lcDir.filePath(file));
    }

    // A name typed without an extension is written as the filter the operator left chosen, and
    // opens again as the same image.
    void ABareNameIsSavedAsTheChosenKind_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // An empty chosen filter falls to the first one, so the bare name becomes a .pvi file.
        QTest::newRow("first filter") << "" << "img1.pvi";
        QTest::newRow("binary") << "Binary Files (*.pvi)" << "img1.pvi";
        QTest::newRow("csv") << "CSV Files (*.csv)" << "img1.csv";
        QTest::newRow("tiff") << "TIFF Images (*.tif *.tiff)" << "img1.tif";
    }
    void ABareNameIsSavedAsTheChosenKind()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("img1")), chosen);
        QVERIFY(mpRig->Window().SaveItem(kSaveName));
        // Exactly one file is written, the typed name with the chosen filter's suffix added.
        QCOMPARE(QDir(lcDir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 0);
        VerifyOpensAsTheWindowedImage(lcDir.filePath(written));
    }

    // A folder that cannot be written to (read-only, or a file standing where the folder should
    // be): a warning with the path, nothing written, nothing reported as saved.
    void ASaveIntoAnUnwritableFolderWarns_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a file in place of the folder") << false;
    }
    void ASaveIntoAnUnwritableFolderWarns()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir lcDir;
        QString lcFolder = lcDir.path();
        if (readOnly)
        {
            QVERIFY(QFile::setPermissions(lcFolder, QFile::ReadOwner | QFile::ExeOwner));
            // Where the folder stays writable after the permission change, as with an account that
            // ignores permissions, the test restores the folder and skips.
            if (QFileInfo(lcFolder).isWritable())
            {
                QFile::setPermissions(lcFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("running with rights that write into a read-only folder");
            }
        }
        else
        {
            // A plain file is created where the folder should be, so no path below it can be
            // written.
            lcFolder = lcDir.filePath(QStringLiteral("plain"));
            QFile lcPlain(lcFolder);
            QVERIFY(lcPlain.open(QIODevice::WriteOnly));
        }
        const QString lcTyped = lcFolder + QStringLiteral("/img1");
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcTyped);
        QVERIFY(!mpRig->Window().SaveItem(kSaveName));
        // The bare name falls to the first filter, so the warning names the path with .pvi added.
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Save Image Data...|Nothing was saved to %1.pvi.").arg(lcTyped)});
        QVERIFY(!lcPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail.isEmpty());
        QVERIFY(!QFileInfo::exists(lcTyped + QStringLiteral(".pvi")));
        // Write permission is given back so the temporary folder can be removed.
        QFile::setPermissions(lcDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Every save target no writer may damage, for each writer: refused or reported with a
    // warning, the old file as it was.
    void SaveKeepsBadTargets_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        // Each target kind paired with whether a save is expected; only the damaged target is
        // expected to take a save.
        const QList<QPair<int, bool>> lcRows{{eTargetFifo, false},    {eTargetDevice, false},
                                             {eTargetDevFull, false}, {eTargetDamaged, true},
                                             {eTargetReadOnlyFolder, false}, {eTargetFullDisk, false}};
        // Every target kind is tried with each of the three writers.
        for (const char* lcSuffix : {"pvi", "csv", "tif"})
            for (const auto& lrRow : lcRows)
                QTest::addRow("%s target %d", lcSuffix, lrRow.first)
                    << QString::fromLatin1(lcSuffix) << lrRow.first << lrRow.second;
    }
    void SaveKeepsBadTargets()
    {
        QFETCH(QString, Suffix);
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        bool lbSaved = false;
        bool lbUnchanged = false;
        QString lcPath;
        {
            // The target lives only in this block; whether the old file is unchanged is read
            // before the target is taken down.
            tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("image.") + Suffix, "old");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            // /dev/full keeps its name: the writer is chosen by the suffix, so name it through a link.
            if (Target == eTargetDevFull)
            {
                // A link named with the suffix points at the target, so the writer for that suffix
                // is the one that meets it.
                lcPath = lcDir.filePath(QStringLiteral("full.") + Suffix);
                QVERIFY(QFile::link(lcTarget.Path(), lcPath));
            }
            lcPrompt.AnswerSaveFile(lcPath);
            lbSaved = mpRig->Window().SaveItem(kSaveName);
            lbUnchanged = lcTarget.Unchanged();
        }
        QCOMPARE(lbSaved, Saved);
        if (Saved)
        {
            tcWindowRig lcOther;
            // A save reported as done must open again.
            QVERIFY(lcOther.Window().OpenFile(lcPath));
            return;
        }
        // A refused save leaves the old file as it was and gives exactly one warning naming the
        // path.
        QVERIFY(lbUnchanged);
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcPrompt.Lines(tcScriptedPrompt::eWarning).first().contains(lcPath));
        // A full disk is named as such by every writer, not as an I/O error.
        if (Target == eTargetFullDisk)
        {
            const QString lcDetail = lcPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail;
            // The detail must hold the system's own text for EFBIG, whichever writer ran.
            QVERIFY2(lcDetail.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(lcDetail));
        }
    }

    void SaveOffersTheLastFolder()
    {
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        // Two answers are queued: a CSV path, then an empty answer, which cancels the second save.
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("first.csv")));
        lcPrompt.AnswerSaveFile(QString()); // cancelled
        QVERIFY(mpRig->Window().SaveItem(kSaveName));
        QVERIFY(!mpRig->Window().SaveItem(kSaveName));
        // The first save offers no folder; the second offers the folder of the first.
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eSaveFile).at(0).Text, QString());
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eSaveFile).at(1).Text, lcDir.path());
        // Another item name asks nothing.
        QVERIFY(!mpRig->Window().SaveItem(QStringLiteral("Plot Data...")));
        // The other item name added no third prompt.
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eSaveFile), 2);
        QCOMPARE(mpRig->Window().GetSaveNames(), QStringList{kSaveName});
        // The load filters are worded apart from the save filters.
        QCOMPARE(mpRig->Window().GetLoadFilters(),
                 (QStringList{"PVI Files (*.pvi)", "CSV Files (*.csv)", "TIFF Image Files (*.tif *.tiff)"}));
    }

    void FailedOpensChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // none: the file does not exist
        QTest::newRow("missing pvi") << "missing.pvi" << QByteArray();
        QTest::newRow("pvi of garbage") << "garbage.pvi" << QByteArray("not an image at all");
        // A plain CSV file begins with the column and row counts before its pixel values; these
        // rows break that rule with a short line, zero rows, or a frame too large.
        QTest::newRow("plain csv, first line too short") << "short.csv" << QByteArray("4,5,6\n7,8\n");
        QTest::newRow("plain csv, zero rows") << "zero.csv" << QByteArray("4,0,6,7,8\n");
        QTest::newRow("plain csv, too many pixels") << "huge.csv" << QByteArray("10000,10000,1,2\n");
        QTest::newRow("csv image cut short") << "cut.csv" << QByteArray("#PRAVIX Image\r\n0,0,0,4,4,1,1\r\n");
        QTest::newRow("missing tiff") << "missing.tiff" << QByteArray();
        // The length 11 keeps the embedded NUL byte in the content.
        QTest::newRow("tiff of garbage") << "garbage.tif" << QByteArray("II*\0garbage", 11);
        // A file with a plain CSV's content is refused for its unknown suffix.
        QTest::newRow("unknown suffix") << "image.dat" << QByteArray("3,2,1,2,3,4,5,6\n");
    }
    void FailedOpensChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QTemporaryDir lcDir;
        // Empty content means the file is never created, so the missing-file rows open a path that
        // does not exist.
        if (!content.isEmpty()) WriteFile(lcDir.filePath(file), content);
        const QString lcLabel = mpRig->Find<QLabel>("infoLabel")->text();
        const int lnXMax = mpRig->Find<QSpinBox>("xRangeMaxBox")->value();
        QVERIFY(!mpRig->Window().OpenFile(lcDir.filePath(file)));
        QCOMPARE(mpRig->Window().CurrentImage().ImageNo, 12);
        QCOMPARE(mpRig->Window().CurrentImage().Pixels, WindowedImage().Pixels);
        // The raster holds the 3-column window while its image keeps the 6-column frame; both must
        // survive the failed open.
        QCOMPARE(mpRig->Window().Raster().Cols(), 3);
        QCOMPARE(mpRig->Window().Raster().Image().ActiveCols, 6);
        QCOMPARE(mpRig->Find<QLabel>("infoLabel")->text(), lcLabel);
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMaxBox")->value(), lnXMax);
    }

    void BadFilesRefusedWithTheirCause_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        // Every kind of bad file from the shared table is tried with each of the three readers.
        for (const char* lpSuffix : {"pvi", "csv", "tif"})
            for (const tsBadFileRow& lrRow : kBadFileRows)
                QTest::addRow("%s %s", lpSuffix, lrRow.Name)
                    << QString::fromLatin1(lpSuffix) << int(lrRow.Kind) << QString::fromLatin1(lrRow.Reason);
    }
    void BadFilesRefusedWithTheirCause()
    {
        QFETCH(QString, Suffix);
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.") + Suffix);
        const QByteArray lcGood = WindowedImageFile(Suffix, lcDir);
        QVERIFY(!lcGood.isEmpty());
        // The bad file is made from a good file's bytes; the size passed is one byte past the
        // largest file the reader takes for that path.
        tcBadFile lcBad(teBadFile(Kind), lcPath, lcGood, LargestImageFileBytes(lcPath) + 1);
        QVERIFY(lcBad.IsMade());
        // Some kinds need the file to be read whole once and then have its content swapped.
        if (lcBad.ReadsGoodFirst())
        {
            // Read whole once (by another window, so this one keeps its image), then swapped.
            tcWindowRig lcOther;
            QVERIFY(lcOther.Window().OpenFile(lcPath));
            QVERIFY(lcBad.Swap());
        }
        QVERIFY(!mpRig->Window().OpenFile(lcPath));
        const QString lcProblem = mpRig->Window().OpenFileProblem();
        // The refusal must carry the cause the table names for that kind, and leave the current
        // image as it was.
        QVERIFY2(lcProblem.contains(Reason), qPrintable(lcProblem));
        QCOMPARE(mpRig->Window().CurrentImage().ImageNo, 12);
        QCOMPARE(mpRig->Window().CurrentImage().Pixels, WindowedImage().Pixels);
    }

    void PlainCsvOpensAsAnAreaImage()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("plain.csv"));
        // Three columns and two rows; 5.6 and the empty last field make the pixels of row 1.
        WriteFile(lcPath, "3,2,1,2,3\n4,5.6,\n");
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        const tcIntCamImage& lrImage = mpRig->Window().CurrentImage();
        // The record Save writes holds the values rounded; the raster holds them as read.
        QCOMPARE(lrImage.Pixels, (QVector<int>{1, 2, 3, 4, 6, 0}));
        // (2.5, 1.5) is column 2 of row 1, the empty field, 0; (1.5, 1.5) is column 1, 5.6 as
        // read.
        QCOMPARE(mpRig->Window().Raster().value(2.5, 1.5), 0.0);
        QCOMPARE(mpRig->Window().Raster().value(1.5, 1.5), 5.6);
        // The range boxes take the file's frame size, and the label names it an area image of 3 x
        // 2.
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMaxBox")->value(), 3);
        QCOMPARE(mpRig->Find<QSpinBox>("yRangeMaxBox")->value(), 2);
        QCOMPARE(mpRig->Find<QLabel>("infoLabel")->text(), QStringLiteral("Area Image 0 [frame 0]  3 x 2"));

        // Saved as a CSV image and opened again, it is the same image.
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("again.csv")));
        QVERIFY(mpRig->Window().SaveItem(kSaveName));
        tcWindowRig lcOther;
        QVERIFY(lcOther.Window().OpenFile(lcDir.filePath(QStringLiteral("again.csv"))));
        // The CSV writer and reader give back the same rounded pixels.
        QCOMPARE(lcOther.Window().CurrentImage().Pixels, lrImage.Pixels);
    }

    // A binned image saved and opened again is framed by its bins, with the y axis locked or
    // autoscaled, as it was when it came live.
    void OpenedBinnedImageIsFramedByItsBins_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("yAuto");
        QTest::newRow("pvi, y locked") << "bins.pvi" << false;
        QTest::newRow("pvi, y autoscaled") << "bins.pvi" << true;
        QTest::newRow("csv, y autoscaled") << "bins.csv" << true;
        QTest::newRow("tiff, y autoscaled") << "bins.tif" << true;
    }
    void OpenedBinnedImageIsFramedByItsBins()
    {
        QFETCH(QString, name);
        QFETCH(bool, yAuto);
        // A 1024 x 256 ramp marked as binned with 3 rows; the extremes are those of the whole
        // ramp.
        tcIntCamImage lcBinned = tcScriptedImageSource::RampImage(1024, 256);
        lcBinned.ImageType = VX_IMAGE_TYPE_BINNED;
        lcBinned.Rows = 3;
        lcBinned.MinPixel = 0;
        lcBinned.MaxPixel = 1024 * 256 - 1;
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(name);
        QFile lcFile(lcPath);
        if (name.endsWith(QLatin1String(".tif")))
            QVERIFY(lcBinned.WriteTiff(lcPath));
        else
        {
            QVERIFY(lcFile.open(QIODevice::WriteOnly));
            QVERIFY(name.endsWith(QLatin1String(".pvi")) ? lcBinned.WriteBinary(&lcFile)
                                                         : lcBinned.WriteCsv(&lcFile));
            lcFile.close();
        }

        // The y autoscale box is clicked before the open, so both of its states are checked
        // against the same frame.
        if (yAuto) mpRig->Find<QCheckBox>("yAutoscaleCheck")->click();
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        QwtPlot* lpPlot = mpRig->Window().Plot();
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 0.0);
        // The y axis spans the 3 bins and the x axis the 1024 columns.
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 3.0);
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 1024.0);
    }

    void DataReportHoldsTheWindowsValues()
    {
        mpRig->Window().findChild<QPushButton*>(QStringLiteral("dataReportButton"))->click();
        QCOMPARE(mpRig->Host().Reports().size(), 1);
        QCOMPARE(mpRig->Host().Reports().first().Title, QStringLiteral("Plot Data"));
        // Each window row gives one line: the row number, then its three pixel values.
        QCOMPARE(mpRig->Host().Reports().first().Text, QStringLiteral("1,108,109,110\n2,114,115,116\n"));
    }

    void DataReportShowsTheBusyCursorWhileItWorks()
    {
        QList<int> lcShapes;
        // The cursor is read while the report is being shown, and after it no override cursor is
        // left.
        QObject::connect(&mpRig->Window(), &PravixWidget::ShowReport, &mpRig->Window(),
                         [&lcShapes]()
                         {
                             const QCursor* lpCursor = QApplication::overrideCursor();
                             lcShapes.append(lpCursor ? int(lpCursor->shape()) : -1);
                         });
        mpRig->Window().findChild<QPushButton*>(QStringLiteral("dataReportButton"))->click();
        QCOMPARE(lcShapes, QList<int>{int(Qt::WaitCursor)});
        QVERIFY(!QApplication::overrideCursor());
    }

    void DataReportWritesSixDigits()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("big.csv"));
        // A 2 x 1 frame; the report writes six significant digits, so 1234567 appears as
        // 1.23457e+06, and the row number comes first.
        WriteFile(lcPath, "2,1,1234567,-0.25\n");
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        mpRig->Window().findChild<QPushButton*>(QStringLiteral("dataReportButton"))->click();
        QCOMPARE(mpRig->Host().Reports().last().Text, QStringLiteral("0,1.23457e+06,-0.25\n"));
    }

    // A file of fractions is shown as its numbers say: data interval, colours, readout and report.
    void PlainCsvKeepsItsFractions()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("fractions.csv"));
        WriteFile(lcPath, "3,2,0.1,0.25,0.5,\n0.6,0.75,0.9\n");
        // Scale to data is turned on before the open.
        mpRig->Find<QCheckBox>("scaleToDataCheck")->click();
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        QCOMPARE(mpRig->Window().Raster().DataInterval(), QwtInterval(0.1, 0.9));

        // The Range boxes hold whole numbers (0 .. 0 here), so the map spreads over the data.
        const QwtColorMap* lpMap = mpRig->Window().ImageItem().colorMap();
        const QwtInterval lcZ = mpRig->Window().ImageItem().data()->interval(Qt::ZAxis);
        QCOMPARE(lcZ, QwtInterval(0.1, 0.9));
        const QwtLinearColorMap& lrBase = mpRig->Window().ColorMaps().Map(0);
        // The data's ends give the base map's two end colours, and the middle value the same red
        // as the base map half way along 0 .. 1.
        QCOMPARE(lpMap->rgb(lcZ, 0.1), lrBase.color1().rgba());
        QCOMPARE(lpMap->rgb(lcZ, 0.9), lrBase.color2().rgba());
        QCOMPARE(qRed(lpMap->rgb(lcZ, 0.5)), qRed(lrBase.rgb(QwtInterval(0, 1), 0.5)));

        // (1, 1) is column 1 of row 1, index 4, which holds 0.75.
        mpRig->Window().onTrackerUpdate(QPoint(1, 1));
        QCOMPARE(mpRig->Find<QLabel>("trackerLabel")->text(), QStringLiteral("(1, 1, Val=0.75)"));
        mpRig->Window().findChild<QPushButton*>(QStringLiteral("dataReportButton"))->click();
        QCOMPARE(mpRig->Host().Reports().last().Text, QStringLiteral("0,0.1,0.25,0.5\n1,0.6,0.75,0.9\n"));
    }

private:
    // Rebuilt by init before each test and released by cleanup after it.
    std::unique_ptr<tcWindowRig> mpRig;
};

QTEST_MAIN(tcWindowFilesTest)

#include "window_files_test.moc"
