// The binning set-up in the viewer's main window against the simulated camera on loopback: the
// capture dock in binned mode opens the dialog with "configure...", which shows the camera's sets,
// regions and sequence; the operator's edits go to the camera with Apply code for code and come back
// in a new dialog; bin files restore what they kept and bad ones change nothing; OK hands the summary
// picture to the binned page. The sensor has more than 1024 rows, so its sets are longer than 1024
// codes. The dialog is reached only through its controls, by object name, as an operator reaches it.
#include "BinFile.h"
#include "BinRules.h"
#include "BinSetup.h"
#include "ChildWidget.h"
#include "LayoutCheck.h"
#include "PravixWidget.h"
#include "SnapshotTestConstants.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

namespace
{
constexpr uint16_t kTallSimRows = 1100; // more than 1024: every vertical set carries 1100 codes
constexpr char kTallSimModel[] = "CCD-BIN1100";
// The set the simulator starts with regions in (set 3), and its regions in row order, one of them
// above row 1024.
constexpr int kPresetSet = 2;
const tmBinRegions kPresetVertRegions{{20, 29, 2}, {1030, 1060, 3}};
const tmBinRegions kPresetHorzRegions{{100, 103, 0}};
// The region and the sequence step the test adds.
const tsBinRegion kAddedRegion{500, 520, 2};
constexpr int kAddedStepRow = 2;
constexpr int kAddedStepSet = 2; // as the table shows it, 1 to 8
// A bin list entry carries its code as item data of this role (the first user role of the toolkit the
// dialog was first written for).
constexpr int kCodeRole = 32;

tmBinSet VertSet(const tmBinRegions& acRegions)
{
    tmBinSet lcSet(kTallSimRows);
    RebuildVertBinSet(lcSet, true, kBottomMask, kTopMask, acRegions);
    return lcSet;
}

tmBinSet HorzSet(const tmBinRegions& acRegions)
{
    tmBinSet lcSet(kSimCols);
    RebuildHorzBinSet(lcSet, true, acRegions);
    return lcSet;
}

tmBinSet SimCodes(const tsSimBinSet& acSet)
{
    return tmBinSet(acSet.Codes.begin(), acSet.Codes.begin() + acSet.CodeCount);
}

// Empty when equal, else the lengths or the first code that differs.
QString Difference(const tmBinSet& acActual, const tmBinSet& acExpected)
{
    if (acActual.size() != acExpected.size())
        return QStringLiteral("%1 codes, expected %2").arg(acActual.size()).arg(acExpected.size());
    for (size_t i = 0; i < acActual.size(); ++i)
        if (acActual[i] != acExpected[i])
            return QStringLiteral("code %1 is %2, expected %3").arg(i).arg(acActual[i]).arg(acExpected[i]);
    return QString();
}

// The camera's whole binning set-up, as the simulator keeps it or as the dialog shows it.
struct tsBinning
{
    std::array<tmBinSet, kBinSetCount> Vert;
    std::array<tmBinSet, kBinSetCount> Horz;
    QStringList SeqV; // the 16 cells of each sequence column
    QStringList SeqH;

    QString Difference(const tsBinning& arExpected) const
    {
        for (int s = 0; s < kBinSetCount; ++s)
        {
            const QString lcVert = ::Difference(Vert[s], arExpected.Vert[s]);
            if (!lcVert.isEmpty()) return QStringLiteral("vertical set %1: %2").arg(s + 1).arg(lcVert);
            const QString lcHorz = ::Difference(Horz[s], arExpected.Horz[s]);
            if (!lcHorz.isEmpty()) return QStringLiteral("horizontal set %1: %2").arg(s + 1).arg(lcHorz);
        }
        if (SeqV != arExpected.SeqV || SeqH != arExpected.SeqH)
            return QStringLiteral("sequence %1 / %2, expected %3 / %4")
                .arg(SeqV.join(','), SeqH.join(','), arExpected.SeqV.join(','), arExpected.SeqH.join(','));
        return QString();
    }
};

QStringList SequenceTexts(const std::array<uint8_t, kSimSequenceEntries>& acIndexes, int anCount)
{
    QStringList lcTexts;
    for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
        lcTexts << (lnRow < anCount ? QString::fromStdString(SequenceCellText(acIndexes[lnRow]))
                                    : QStringLiteral("NA"));
    return lcTexts;
}

tsBinning SimBinning(const tsSimState& acState)
{
    tsBinning lsBinning;
    for (int s = 0; s < kBinSetCount; ++s)
    {
        lsBinning.Vert[s] = SimCodes(acState.VerticalBinSets[s]);
        lsBinning.Horz[s] = SimCodes(acState.HorizontalBinSets[s]);
    }
    const int lnCount = std::min<int>(acState.BinningSequence.Count, kBinSequenceSteps);
    lsBinning.SeqV = SequenceTexts(acState.BinningSequence.Vertical, lnCount);
    lsBinning.SeqH = SequenceTexts(acState.BinningSequence.Horizontal, lnCount);
    return lsBinning;
}

tmBinSet ListCodes(const QListWidget* apList)
{
    tmBinSet lcCodes;
    for (int i = 0; i < apList->count(); ++i)
        lcCodes.push_back(static_cast<uint8_t>(apList->item(i)->data(kCodeRole).toInt()));
    return lcCodes;
}

QStringList ListTexts(const QListWidget* apList)
{
    QStringList lcTexts;
    for (int i = 0; i < apList->count(); ++i)
        lcTexts << apList->item(i)->text();
    return lcTexts;
}

QStringList ColumnTexts(const QTableWidget* apTable, int anColumn)
{
    QStringList lcTexts;
    for (int lnRow = 0; lnRow < apTable->rowCount(); ++lnRow)
        lcTexts << apTable->item(lnRow, anColumn)->text();
    return lcTexts;
}

// Every set as the dialog's bin lists show it, chosen one after the other with the set combos as an
// operator chooses them; the combos end on set 3.
tsBinning DialogBinning(const QDialog& arDialog)
{
    tsBinning lsBinning;
    auto* lpVertCombo = Child<QComboBox>(arDialog, "mpVertBinSetCombo");
    auto* lpHorzCombo = Child<QComboBox>(arDialog, "mpHorzBinSetCombo");
    for (int s = 0; s < kBinSetCount; ++s)
    {
        lpVertCombo->setCurrentIndex(s);
        lsBinning.Vert[s] = ListCodes(Child<QListWidget>(arDialog, "mpVertBinList"));
        lpHorzCombo->setCurrentIndex(s);
        lsBinning.Horz[s] = ListCodes(Child<QListWidget>(arDialog, "mpHorzBinList"));
    }
    lpVertCombo->setCurrentIndex(kPresetSet);
    lpHorzCombo->setCurrentIndex(kPresetSet);
    const auto* lpTable = Child<QTableWidget>(arDialog, "mpBinSeqTable");
    lsBinning.SeqV = ColumnTexts(lpTable, kVertColumn);
    lsBinning.SeqH = ColumnTexts(lpTable, kHorzColumn);
    return lsBinning;
}

// The texts the area lists show for these regions.
QStringList AreaTexts(const tmBinRegions& acRegions)
{
    QStringList lcTexts;
    for (const tsBinRegion& lrRegion : acRegions)
    {
        const QString lcText = QStringLiteral("From %1 to %2").arg(lrRegion.From, 4).arg(lrRegion.To, 4);
        lcTexts << (lrRegion.SubRegions != 0
                        ? lcText + QStringLiteral(" - %1 regions").arg(lrRegion.SubRegions)
                        : lcText);
    }
    return lcTexts;
}

// The bin file text of one vertical entry of anCodes codes ending in acLast.
QByteArray VerticalEntry(int anCodes, const QByteArray& acLast)
{
    QByteArray lcBins;
    for (int i = 0; i + 1 < anCodes; ++i)
        lcBins += "0, ";
    return "[vertical]\nsize=1\n1\\bins=" + lcBins + acLast + "\n";
}

class tcBinningViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kTallSimModel;
        lsConfig.Rows = kTallSimRows;
        lsConfig.Cols = kSimCols;
        lsConfig.MaskedRowsBottom = kBottomMask;
        lsConfig.MaskedRowsTop = kTopMask;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        // Set 3 holds regions, and the sequence has two steps: set 3 then set 1 in both directions.
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = 0;
                const tmBinSet lcVert = VertSet(kPresetVertRegions);
                const tmBinSet lcHorz = HorzSet(kPresetHorzRegions);
                std::copy(lcVert.begin(), lcVert.end(), arState.VerticalBinSets[kPresetSet].Codes.begin());
                std::copy(lcHorz.begin(), lcHorz.end(), arState.HorizontalBinSets[kPresetSet].Codes.begin());
                arState.BinningSequence.Vertical.fill(kBinSequenceUnused);
                arState.BinningSequence.Horizontal.fill(kBinSequenceUnused);
                arState.BinningSequence.Vertical[0] = kPresetSet;
                arState.BinningSequence.Horizontal[0] = kPresetSet;
                arState.BinningSequence.Vertical[1] = 0;
                arState.BinningSequence.Horizontal[1] = 0;
                arState.BinningSequence.Count = 2;
            });
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QVERIFY2(mpDock, "the dock is shown by default");
        Child<QAbstractButton>(*mpDock, "binnedReadButton")->click();
        QVERIFY(Child<QAbstractButton>(*mpDock, "configBinning")->isEnabled());
        QVERIFY(mcFolder.isValid());
    }

    void cleanup()
    {
        if (mpHarness)
        {
            const QStringList lcErrors = mpHarness->Prompt().Errors();
            mpHarness.reset();
            QVERIFY2(lcErrors.isEmpty(), qPrintable(lcErrors.join('\n')));
        }
    }

    void TheDialogShowsTheCameraAndApplySendsTheEditsCodeForCode()
    {
        const tsBinning lsBefore = SimBinning(mpHarness->Camera().State());
        tsBinning lsShown;
        RunDialog(
            [&](QDialog& arDialog)
            {
                QCOMPARE(Child<QComboBox>(arDialog, "mpCameraCombo")->currentText(), QLatin1String(kTallSimModel));
                QCOMPARE(Child<QLineEdit>(arDialog, "mpRows")->text(), QString::number(kTallSimRows));
                QCOMPARE(Child<QLineEdit>(arDialog, "mpCols")->text(), QString::number(kSimCols));
                QCOMPARE(Child<QLineEdit>(arDialog, "mpTopMask")->text(), QString::number(kTopMask));
                QCOMPARE(Child<QLineEdit>(arDialog, "mpBtmMask")->text(), QString::number(kBottomMask));
                ShowBinSetsAndHorizontal(arDialog);

                // What the camera holds, set by set, with the regions of set 3 and the sequence.
                lsShown = DialogBinning(arDialog);
                QVERIFY2(lsShown.Difference(lsBefore).isEmpty(), qPrintable(lsShown.Difference(lsBefore)));
                QCOMPARE(lsShown.SeqV.mid(0, 3), (QStringList{"3", "1", "NA"}));
                QCOMPARE(ListTexts(Child<QListWidget>(arDialog, "mpVertAreaList")),
                         AreaTexts(kPresetVertRegions));
                QCOMPARE(ListTexts(Child<QListWidget>(arDialog, "mpHorzAreaList")),
                         AreaTexts(kPresetHorzRegions));
                QVERIFY(!arDialog.isWindowModified());

                // The first region is current and shown. A region added to set 3 becomes current
                // and is then edited; a third step in both columns.
                auto* lpAreas = Child<QListWidget>(arDialog, "mpVertAreaList");
                QCOMPARE(lpAreas->currentRow(), 0);
                QCOMPARE(Child<QSpinBox>(arDialog, "mpVertFrom")->value(), kPresetVertRegions[0].From);
                QCOMPARE(Child<QSpinBox>(arDialog, "mpVertTo")->value(), kPresetVertRegions[0].To);
                Child<QAbstractButton>(arDialog, "mpVertAddArea")->click();
                QCOMPARE(lpAreas->currentRow(), int(kPresetVertRegions.size()));
                Child<QSpinBox>(arDialog, "mpVertTo")->setValue(kAddedRegion.To);
                Child<QSpinBox>(arDialog, "mpVertFrom")->setValue(kAddedRegion.From);
                Child<QSpinBox>(arDialog, "mpVertSubRegions")->setValue(kAddedRegion.SubRegions);
                tmBinRegions lcRegions = kPresetVertRegions;
                lcRegions.push_back(kAddedRegion);
                const tmBinSet lcEdited = VertSet(lcRegions);
                const QString lcDiff =
                    Difference(ListCodes(Child<QListWidget>(arDialog, "mpVertBinList")), lcEdited);
                QVERIFY2(lcDiff.isEmpty(), qPrintable(lcDiff));
                QVERIFY(arDialog.isWindowModified());
                AddSequenceStep(arDialog);
                CheckNothingIsCut(arDialog);

                lsShown = DialogBinning(arDialog);
                mpHarness->Camera().ClearReceived();
                Child<QAbstractButton>(arDialog, "mpApply")->click();
                QCOMPARE(mpHarness->Warnings(), QStringList());

                // Cancel asks about the unsaved edits; they are discarded.
                mpHarness->Prompt().AnswerSaveChanges(tcDialogPrompt::eDiscardChoice);
                Child<QAbstractButton>(arDialog, "mpCancel")->click();
                QCOMPARE(arDialog.result(), int(QDialog::Rejected));
            });
        if (QTest::currentTestFailed()) return;

        // The camera holds exactly what the dialog showed: the edited set 3, the other sets as they
        // were, and three steps.
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinningSequence), size_t(1));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinParam), size_t(kBinSetCount));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetHorBinParam), size_t(kBinSetCount));
        const tsSimState lsState = mpHarness->Camera().State();
        const tsBinning lsApplied = SimBinning(lsState);
        QVERIFY2(lsApplied.Difference(lsShown).isEmpty(), qPrintable(lsApplied.Difference(lsShown)));
        QCOMPARE(lsState.BinningSequence.Count, uint16_t(kAddedStepRow + 1));
        tsBinning lsExpected = lsBefore;
        tmBinRegions lcRegions = kPresetVertRegions;
        lcRegions.push_back(kAddedRegion);
        lsExpected.Vert[kPresetSet] = VertSet(lcRegions);
        lsExpected.SeqV[kAddedStepRow] = QString::number(kAddedStepSet);
        lsExpected.SeqH[kAddedStepRow] = QString::number(kAddedStepSet);
        QVERIFY2(lsApplied.Difference(lsExpected).isEmpty(), qPrintable(lsApplied.Difference(lsExpected)));

        // A new dialog reads it all back, the regions in row order.
        RunDialog(
            [&](QDialog& arDialog)
            {
                ShowBinSetsAndHorizontal(arDialog, true);
                const tsBinning lsRead = DialogBinning(arDialog);
                QVERIFY2(lsRead.Difference(lsExpected).isEmpty(), qPrintable(lsRead.Difference(lsExpected)));
                QCOMPARE(ListTexts(Child<QListWidget>(arDialog, "mpVertAreaList")),
                         AreaTexts({kPresetVertRegions[0], kAddedRegion, kPresetVertRegions[1]}));
                QVERIFY(!arDialog.isWindowModified());
                Child<QAbstractButton>(arDialog, "mpCancel")->click();
                QCOMPARE(arDialog.result(), int(QDialog::Rejected));
            });
    }

    void BinFilesRestoreAndBadOnesChangeNothing()
    {
        const QString lcSaved = mcFolder.filePath(QStringLiteral("kept.ini"));
        RunDialog(
            [&](QDialog& arDialog)
            {
                ShowBinSetsAndHorizontal(arDialog);
                AddSequenceStep(arDialog);
                const tsBinning lsKept = DialogBinning(arDialog);
                mpHarness->Prompt().AnswerSaveFile(lcSaved);
                Child<QAbstractButton>(arDialog, "mpSave")->click();
                QVERIFY(QFile::exists(lcSaved));

                // Edits: set 3 cleared in both directions, the first "V" step and the third "H" step
                // removed.
                Child<QAbstractButton>(arDialog, "mpVertClearArea")->click();
                Child<QAbstractButton>(arDialog, "mpHorzClearArea")->click();
                auto* lpTable = Child<QTableWidget>(arDialog, "mpBinSeqTable");
                mpHarness->Prompt().AnswerInt(0);
                emit lpTable->cellDoubleClicked(0, kVertColumn);
                mpHarness->Prompt().AnswerPopup(QStringLiteral("NA"));
                emit lpTable->customContextMenuRequested(
                    lpTable->visualItemRect(lpTable->item(kAddedStepRow, kHorzColumn)).center());
                QCOMPARE(lpTable->item(kAddedStepRow, kHorzColumn)->text(), QStringLiteral("NA"));
                QVERIFY(!DialogBinning(arDialog).Difference(lsKept).isEmpty());
                QVERIFY(arDialog.isWindowModified());

                mpHarness->Prompt().AnswerOpenFile(lcSaved);
                Child<QAbstractButton>(arDialog, "mpLoad")->click();
                const tsBinning lsLoaded = DialogBinning(arDialog);
                QVERIFY2(lsLoaded.Difference(lsKept).isEmpty(), qPrintable(lsLoaded.Difference(lsKept)));
                QCOMPARE(ListTexts(Child<QListWidget>(arDialog, "mpVertAreaList")),
                         AreaTexts(kPresetVertRegions));
                QCOMPARE(arDialog.windowTitle(), QStringLiteral("Binning Setup - %1 [*]").arg(lcSaved));
                QVERIFY(!arDialog.isWindowModified());
                QCOMPARE(mpHarness->Warnings(), QStringList());

                RefuseBadFiles(arDialog, lsLoaded);
                if (QTest::currentTestFailed()) return;
                Child<QAbstractButton>(arDialog, "mpCancel")->click();
                QCOMPARE(arDialog.result(), int(QDialog::Rejected));
            });
        // Files are kept, not sent.
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinParam), size_t(0));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinningSequence), size_t(0));
    }

    void OkGivesTheBinnedPageTheSummaryOfTheSensor()
    {
        QPixmap lcSummary;
        RunDialog(
            [&](QDialog& arDialog)
            {
                lcSummary = Child<QLabel>(arDialog, "mpSummaryImage")->pixmap(Qt::ReturnByValue);
                QCOMPARE(lcSummary.size(), QSize(kSimCols, kTallSimRows));
                mpHarness->Camera().ClearReceived();
                Child<QAbstractButton>(arDialog, "mpOk")->click();
                QCOMPARE(arDialog.result(), int(QDialog::Accepted));
            });
        if (QTest::currentTestFailed()) return;
        // OK applied: the sequence and the eight vertical sets, then one all-Send horizontal set.
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinningSequence), size_t(1));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetBinParam), size_t(kBinSetCount));
        QCOMPARE(mpHarness->Camera().ReceivedCount(kSimSetHorBinParam), size_t(1));
        const tmBinSet lcAllSend(kSimCols, keBinActionSend);
        const QString lcDiff =
            Difference(SimCodes(mpHarness->Camera().State().HorizontalBinSets[0]), lcAllSend);
        QVERIFY2(lcDiff.isEmpty(), qPrintable(lcDiff));

        // The page shows the dialog's summary scaled into its picture label, keeping its aspect.
        const auto* lpPicture = Child<QLabel>(*mpDock, "mpImage");
        const QPixmap lcShown = lpPicture->pixmap(Qt::ReturnByValue);
        QVERIFY(!lcShown.isNull());
        const QPixmap lcExpected =
            lcSummary.scaled(lpPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(lcShown.size(), QSize(kSimCols, kTallSimRows).scaled(lpPicture->size(), Qt::KeepAspectRatio));
        QCOMPARE(lcShown.toImage(), lcExpected.toImage());
    }

private:
    // Opens the dialog with the dock's "configure..." button and runs afBody on it while it is
    // shown, in place of the operator's session; the dialog ends with what afBody left as its result.
    void RunDialog(const std::function<void(QDialog&)>& afBody)
    {
        bool lbRan = false;
        mpHarness->Prompt().AnswerModal(
            [&afBody, &lbRan](QDialog& arDialog)
            {
                lbRan = true;
                arDialog.show();
                if (QTest::qWaitForWindowExposed(&arDialog))
                    afBody(arDialog);
                else
                    QTest::qFail("the dialog was not shown", __FILE__, __LINE__);
                return arDialog.result();
            });
        Child<QAbstractButton>(*mpDock, "configBinning")->click();
        QVERIFY2(lbRan, "configure... ran no dialog");
        Sync();
    }

    // A request the camera answers after the ones before it: what the dialog sent without waiting
    // for a reply has reached the camera's state.
    void Sync()
    {
        int lnExposure = 0;
        QCOMPARE(VXGetExposureTime(mpHarness->Window().GetCameraHandle(), &lnExposure), int(VXRC_OK));
    }

    // Both show toggles start off with fresh settings, and the operator switches them on; a later
    // dialog starts with them on, as the last one left them.
    static void ShowBinSetsAndHorizontal(QDialog& arDialog, bool abRemembered = false)
    {
        for (const char* lpName : {"mpViewBinSets", "mpViewHorizontal"})
        {
            auto* lpButton = Child<QAbstractButton>(arDialog, lpName);
            QCOMPARE(lpButton->isChecked(), abRemembered);
            if (!abRemembered) lpButton->click();
            QVERIFY(lpButton->isChecked());
        }
    }

    // With both directions shown and sets of four-digit rows, the form's controls all fit and each
    // bin list is wide enough for its entries.
    static void CheckNothingIsCut(QDialog& arDialog)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const tcLayoutCheck lcCheck(arDialog);
        QVERIFY2(lcCheck.Passed(), qPrintable(lcCheck.Lines().join('\n')));
        for (const char* lpName : {"mpVertBinList", "mpHorzBinList"})
        {
            const auto* lpList = Child<QListWidget>(arDialog, lpName);
            QVERIFY2(lpList->sizeHintForColumn(0) <= lpList->viewport()->width(),
                     qPrintable(QStringLiteral("%1: entries of %2 px in %3 px")
                                    .arg(QLatin1String(lpName))
                                    .arg(lpList->sizeHintForColumn(0))
                                    .arg(lpList->viewport()->width())));
        }
    }

    // Row 3 becomes set 2 in both columns: "V" by a double click and the integer input, "H" by the
    // cell's context menu.
    void AddSequenceStep(QDialog& arDialog)
    {
        auto* lpTable = Child<QTableWidget>(arDialog, "mpBinSeqTable");
        mpHarness->Prompt().AnswerInt(kAddedStepSet);
        emit lpTable->cellDoubleClicked(kAddedStepRow, kVertColumn);
        mpHarness->Prompt().AnswerPopup(QString::number(kAddedStepSet));
        const QPoint lcCell = lpTable->visualItemRect(lpTable->item(kAddedStepRow, kHorzColumn)).center();
        emit lpTable->customContextMenuRequested(lcCell);
        QCOMPARE(lpTable->item(kAddedStepRow, kVertColumn)->text(), QString::number(kAddedStepSet));
        QCOMPARE(lpTable->item(kAddedStepRow, kHorzColumn)->text(), QString::number(kAddedStepSet));
    }

    // Each bad file is refused with a message naming what is wrong; the dialog still shows
    // arShown and the camera receives nothing.
    void RefuseBadFiles(QDialog& arDialog, const tsBinning& arShown)
    {
        const QByteArray lcCamera = "[Camera]\nmodel=" + QByteArray(kTallSimModel) +
                                    "\nrows=" + QByteArray::number(kTallSimRows) +
                                    "\ncols=" + QByteArray::number(kSimCols) + "\n";
        struct tsBadFile
        {
            const char* Name;
            QByteArray Text; // null: no file
            QString Message;
        };
        const QList<tsBadFile> lcFiles{
            {"missing", QByteArray(), QStringLiteral("does not exist")},
            {"too large", QByteArray(kBinFileMaxBytes + 1, ' '), QStringLiteral("more than a bin file")},
            {"other rows", "[Camera]\nmodel=CCD\nrows=1024\ncols=1024\n",
             QStringLiteral("Row count mismatch... file says 1024, current camera has 1100 rows")},
            {"code 256 past row 1024", lcCamera + VerticalEntry(kTallSimRows, "256"),
             QStringLiteral("vertical entry 1, bins item 1100 \"256\"")},
            {"set of 1024 codes", lcCamera + VerticalEntry(1024, "0"),
             QStringLiteral("vertical entry 1 holds 1024 codes, the sets here hold 1100")},
            {"sequence 9", lcCamera + "[sequences]\nvertical=1, 9\n",
             QStringLiteral("sequences/vertical item 2 \"9\"")},
        };
        const tsBinning lsCamera = SimBinning(mpHarness->Camera().State());
        const QString lcTitle = arDialog.windowTitle();
        mpHarness->Camera().ClearReceived();
        for (const tsBadFile& lrFile : lcFiles)
        {
            const QString lcPath =
                mcFolder.filePath(QStringLiteral("%1.ini").arg(QLatin1String(lrFile.Name)));
            if (!lrFile.Text.isNull())
            {
                QFile lcFile(lcPath);
                QVERIFY(lcFile.open(QIODevice::WriteOnly));
                lcFile.write(lrFile.Text);
            }
            mpHarness->Prompt().ClearRecords();
            mpHarness->Prompt().AnswerOpenFile(lcPath);
            Child<QAbstractButton>(arDialog, "mpLoad")->click();
            Sync();
            const QStringList lcWarnings = mpHarness->Warnings();
            QVERIFY2(
                lcWarnings.size() == 1 && lcWarnings[0].startsWith(QLatin1String("ERROR!|")) &&
                    lcWarnings[0].contains(lrFile.Message),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(lrFile.Name), lcWarnings.join('\n'))));
            const tsBinning lsAfter = DialogBinning(arDialog);
            QVERIFY2(lsAfter.Difference(arShown).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(lrFile.Name),
                                                             lsAfter.Difference(arShown))));
            QCOMPARE(arDialog.windowTitle(), lcTitle);
            QVERIFY(!arDialog.isWindowModified());
        }
        QVERIFY(SimBinning(mpHarness->Camera().State()).Difference(lsCamera).isEmpty());
        for (uint32_t lnSend : {kSimSetBinningSequence, kSimSetBinParam, kSimSetHorBinParam})
            QCOMPARE(mpHarness->Camera().ReceivedCount(lnSend), size_t(0));
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
    QTemporaryDir mcFolder;
};

} // namespace

VX_VIEWER_TEST_MAIN(tcBinningViewerTest, {"connectdock", "ccdcapture"}, {"Connection", "Snapshot Control"})

#include "e2e_binning_test.moc"
