// The binning set-up dialog with the real camera library against the simulated camera: what it
// reads, what Apply sends (and refuses to send), OK, editing through the lists, menus and the
// sequence table, bin files through the dialog, and the summary's background.
#include "BinSetup.h"

#include "BinSendProgress.h"

#include "FakeHost.h"
#include "IntCamImage.h"
#include "ScriptedPrompt.h"
#include "SimMsgIds.h"
#include "SimTcpServer.h"
#include "SnapshotTestConstants.h"
#include "vxcamlib3.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// The simulated sensor is 40 rows by 24 columns; the model text is what the camera combo and the
// known camera entry are matched on.
constexpr uint16_t kCameraRows = 40;
constexpr uint16_t kCameraCols = 24;
const char* const kModel = "SIM-BIN";

// Vertical set k sends row 10 + k after Discards; horizontal set k sends column k.
tmBinSet PresetVert(int anSet)
{
    // Every row is Discard except row 10 + anSet, so set index 2 sends row 12, and the area list
    // shows it as From 12 to 12.
    tmBinSet lcSet(kCameraRows, keBinActionDiscard);
    lcSet[static_cast<size_t>(10 + anSet)] = keBinActionSend;
    return lcSet;
}

tmBinSet PresetHorz(int anSet)
{
    // Every column is Discard except column anSet, which is Send.
    tmBinSet lcSet(kCameraCols, keBinActionDiscard);
    lcSet[static_cast<size_t>(anSet)] = keBinActionSend;
    return lcSet;
}

tmBinSet SimSet(const tsSimBinSet& acSet)
{
    // Only the first CodeCount codes of the simulator's fixed array belong to the set; the rest
    // are ignored in comparisons.
    return tmBinSet(acSet.Codes.begin(), acSet.Codes.begin() + acSet.CodeCount);
}

QStringList Column(const tcBinSetup& acSetup, int anColumn)
{
    // Reads all kBinSequenceSteps cells of a sequence column as shown; the tests use column 0 for
    // V and column 1 for H.
    QStringList lcTexts;
    for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
        lcTexts << acSetup.Form().mpBinSeqTable->item(lnRow, anColumn)->text();
    return lcTexts;
}

void SetColumn(tcBinSetup& arSetup, int anColumn, const QStringList& acTexts)
{
    // Rows past the end of acTexts become "NA", so an empty list clears the column and {"2", "5"}
    // gives a two-step column.
    for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
        arSetup.Form().mpBinSeqTable->item(lnRow, anColumn)
            ->setText(lnRow < acTexts.size() ? acTexts[lnRow] : QStringLiteral("NA"));
}
// A progress window as the dialog opens it, counted while it is open.
class tcCountedProgress : public tcPromptProgress
{
public:
    // Counts itself into arOpen for as long as it exists and passes value and cancel calls through
    // to the wrapped window, so arOpen equals the number of progress windows alive.
    tcCountedProgress(std::unique_ptr<tcPromptProgress> apInner, int& arOpen)
        : mpInner(std::move(apInner)), mrOpen(arOpen)
    {
        ++mrOpen;
    }
    ~tcCountedProgress() override { --mrOpen; }
    void SetValue(int anValue) override { mpInner->SetValue(anValue); }
    bool WasCancelled() const override { return mpInner->WasCancelled(); }

private:
    std::unique_ptr<tcPromptProgress> mpInner;
    // Refers to the owning prompt's OpenProgress, so the prompt must outlive every window it hands
    // out.
    int& mrOpen;
};

// The scripted prompt, also noting how many progress windows were open at each warning: a modal
// progress window open over a warning takes the warning's clicks.
class tcWatchedPrompt : public tcScriptedPrompt
{
public:
    // The number of progress windows alive right now, kept up to date by tcCountedProgress.
    int OpenProgress = 0;
    // The value of OpenProgress at each warning, in order; cleanup requires every entry to be 0.
    QList<int> OpenAtWarnings;

    void Warning(QWidget* apParent, const QString& acTitle, const QString& acText) override
    {
        // Noted before the warning is passed on, while the count still reflects the windows
        // standing over it.
        OpenAtWarnings << OpenProgress;
        tcScriptedPrompt::Warning(apParent, acTitle, acText);
    }
    std::unique_ptr<tcPromptProgress> Progress(QWidget* apParent, const QString& acLabel,
                                               const QString& acCancelText, int anMinimum,
                                               int anMaximum) override
    {
        // The base prompt's window is wrapped so that its lifetime is counted.
        return std::make_unique<tcCountedProgress>(
            tcScriptedPrompt::Progress(apParent, acLabel, acCancelText, anMinimum, anMaximum), OpenProgress);
    }
};

// Questions come up as the real boxes and are answered with the Enter key, as an operator who
// presses it at once; the default button of each is noted.
class tcEnterPrompt : public tcWatchedPrompt
{
public:
    QStringList DefaultButtons;

    // Calls the dialog prompt's own Question, so a real box is shown instead of a scripted answer;
    // a 10 ms timer, firing inside the box's modal loop, waits for the box, notes its default
    // button and presses Enter.
    bool Question(QWidget* apParent, const QString& acTitle, const QString& acText,
                  teQuestionIcon aeIcon = eQuestionIcon) override
    {
        QTimer lcPoll;
        QObject::connect(&lcPoll, &QTimer::timeout, [this, &lcPoll] {
            auto* lpBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Until a visible message box is the active modal widget, the timer simply fires
            // again.
            if (lpBox == nullptr || !lpBox->isVisible()) return;
            lcPoll.stop();
            // An empty text is noted when the box has no default button.
            DefaultButtons << (lpBox->defaultButton() != nullptr ? lpBox->defaultButton()->text() : QString());
            QWidget* lpFocus = QApplication::focusWidget();
            // Enter goes to the box's focused child if there is one, otherwise to the box itself,
            // as a real key press would.
            QTest::keyClick(lpFocus != nullptr && lpBox->isAncestorOf(lpFocus) ? lpFocus : lpBox, Qt::Key_Enter);
        });
        lcPoll.start(10);
        return tcDialogPrompt::Question(apParent, acTitle, acText, aeIcon);
    }
};

// The override cursor's shape at each warning (-1: none), passed on to the test's own handler.
QList<int> gcCursorsAtWarnings;
// The handler that was installed before, as returned by qInstallMessageHandler; forwarding to it
// keeps QTest::ignoreMessage matching.
QtMessageHandler gfTestHandler = nullptr;

// Notes the override cursor's shape, or -1 when none is set, for each message, then forwards the
// message unchanged.
void RecordCursorAtWarning(QtMsgType aeType, const QMessageLogContext& arContext, const QString& acText)
{
    const QCursor* lpCursor = QApplication::overrideCursor();
    gcCursorsAtWarnings.append(lpCursor != nullptr ? int(lpCursor->shape()) : -1);
    gfTestHandler(aeType, arContext, acText);
}
} // namespace

// The dialog's parent stands in for the snapshot dock.
class tcBinDock : public QWidget
{
    Q_OBJECT
signals:
    // Dialog emits this after building the set-up with the dock as its parent; the set-up takes
    // its camera handle from it, and -1 gives it none.
    void CameraHandleChanged(int anHandle);
};

class tcBinSetupTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tcSimTcpServer> mpServer;
    std::unique_ptr<tcFakeHost> mpHost;
    std::unique_ptr<tcBinDock> mpDock;
    std::unique_ptr<tcWatchedPrompt> mpPrompt;
    // -1 while no camera is open; cleanup closes the handle only when it is not -1.
    int mnHandle = -1;

    // The simulated camera with its sets and a two-step sequence preset; the host knows its type
    // unless abKnown is false.
    void Start(bool abKnown = true, const std::function<void(tsSimState&)>& afChange = {})
    {
        // The mask sizes come from the shared snapshot test constants and match the known camera
        // entry below.
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kModel;
        lsConfig.Rows = kCameraRows;
        lsConfig.Cols = kCameraCols;
        lsConfig.MaskedRowsBottom = kBottomMask;
        lsConfig.MaskedRowsTop = kTopMask;
        mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
        // Every set gets its preset; the sequence holds vertical steps 2, 0 and horizontal steps
        // 1, 0, stored from 0, which the dialog shows as "3", "1" and "2", "1".
        mpServer->Camera().UpdateState([&afChange](tsSimState& arState) {
            for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
            {
                const tmBinSet lcVert = PresetVert(lnSet);
                const tmBinSet lcHorz = PresetHorz(lnSet);
                tsSimBinSet& lrVert = arState.VerticalBinSets[static_cast<size_t>(lnSet)];
                tsSimBinSet& lrHorz = arState.HorizontalBinSets[static_cast<size_t>(lnSet)];
                lrVert.CodeCount = kCameraRows;
                std::copy(lcVert.begin(), lcVert.end(), lrVert.Codes.begin());
                lrHorz.CodeCount = kCameraCols;
                std::copy(lcHorz.begin(), lcHorz.end(), lrHorz.Codes.begin());
            }
            arState.BinningSequence.Vertical.fill(kBinSequenceUnused);
            arState.BinningSequence.Horizontal.fill(kBinSequenceUnused);
            arState.BinningSequence.Vertical[0] = 2;
            arState.BinningSequence.Vertical[1] = 0;
            arState.BinningSequence.Horizontal[0] = 1;
            arState.BinningSequence.Horizontal[1] = 0;
            // Count reports all kBinSequenceSteps steps, even though only the first two hold sets.
            arState.BinningSequence.Count = kBinSequenceSteps;
            // afChange runs last, so a test's change overrides the presets.
            if (afChange) afChange(arState);
        });
        // Opens the simulator through the real camera library; a failed open ends Start before the
        // known camera is added.
        mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
        QVERIFY(mnHandle >= 0);
        // Without the known camera entry the dialog has no descriptor for the model, which the
        // tests that pass abKnown false rely on.
        if (abKnown)
        {
            tcKnownCamera lcKnown;
            lcKnown.model = QString::fromLatin1(kModel);
            lcKnown.manufacturer = QStringLiteral("Sim");
            lcKnown.rows = kCameraRows;
            lcKnown.cols = kCameraCols;
            lcKnown.bottom_mask = kBottomMask;
            lcKnown.top_mask = kTopMask;
            lcKnown.pixel_height = 13000;
            lcKnown.pixel_width = 12000;
            mpHost->AddKnownCamera(lcKnown);
        }
    }

    std::unique_ptr<tcBinSetup> Dialog(int anHandle)
    {
        // The set-up is created first so that it is already connected when the signal carries the
        // handle.
        auto lpSetup = std::make_unique<tcBinSetup>(mpHost.get(), mpDock.get());
        emit mpDock->CameraHandleChanged(anHandle);
        return lpSetup;
    }

    // A request answered after the ones before it, so the simulator has taken those in.
    void Sync() const
    {
        int lnExposure = 0;
        // A failed exposure read fails the test, because the counts taken after it could then miss
        // requests.
        QCOMPARE(VXGetExposureTime(mnHandle, &lnExposure), int(VXRC_OK));
    }

    size_t Received(uint32_t anId) const
    {
        // Counted only after Sync, so requests that were just sent are included.
        Sync();
        return mpServer->Camera().ReceivedCount(anId);
    }

private slots:
    void init()
    {
        // Host, dock and prompt are new for each test; the simulator and the handle exist only
        // after Start.
        mpHost = std::make_unique<tcFakeHost>();
        mpDock = std::make_unique<tcBinDock>();
        mpPrompt = std::make_unique<tcWatchedPrompt>();
    }

    void cleanup()
    {
        // The camera is closed while its simulator is still running, and the server is dropped
        // after that.
        mpDock.reset();
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
        mnHandle = -1;
        mpServer.reset();
        // Any error the scripted prompt recorded fails the test here.
        QVERIFY2(mpPrompt->Errors().isEmpty(), qPrintable(mpPrompt->Errors().join('\n')));
        // Every warning could be answered: no progress window was open over it.
        QCOMPARE(mpPrompt->OpenAtWarnings, QList<int>(QVector<int>(mpPrompt->OpenAtWarnings.size(), 0).toList()));
        mpPrompt.reset();
        mpHost.reset();
    }

    // The dialog names sets from 1 but indexes them from 0, so set 1 is VertSet(0).
    void ReadsTheCamerasSetsAndSequence()
    {
        Start();
        auto lpSetup = Dialog(mnHandle);
        const tsBinSetupForm& lrForm = lpSetup->Form();
        // With a known model the dialog has a descriptor: camera info is locked and the region
        // editor is open.
        QVERIFY(lpSetup->Camera() != nullptr);
        QVERIFY(!lrForm.mpCameraInfoGroup->isEnabled());
        QVERIFY(lrForm.mpVertAreaGroup->isEnabled());
        QCOMPARE(lrForm.mpCameraCombo->currentText(), QString::fromLatin1(kModel));
        for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        {
            QVERIFY(lpSetup->VertSet(lnSet) == PresetVert(lnSet));
            QVERIFY(lpSetup->HorzSet(lnSet) == PresetHorz(lnSet));
        }
        QCOMPARE(lrForm.mpVertBinList->count(), int(kCameraRows));
        // A list entry reads row, code and action name; row 10 holds set 1's Send.
        QCOMPARE(lrForm.mpVertBinList->item(10)->text(), QStringLiteral("  10  5 [Send]"));
        QCOMPARE(lrForm.mpVertAreaList->count(), 1);
        // Set 1's single Send on row 10 reads back as one region from 10 to 10.
        QCOMPARE(lrForm.mpVertAreaList->item(0)->text(), QStringLiteral("From   10 to   10 - 1 regions"));
        QCOMPARE(Column(*lpSetup, 0).mid(0, 3), (QStringList{"3", "1", "NA"}));
        QCOMPARE(Column(*lpSetup, 1).mid(0, 3), (QStringList{"2", "1", "NA"}));
        // The summary has one pixel per sensor pixel, 24 by 40.
        QCOMPARE(lpSetup->SummaryPixmap().size(), QSize(kCameraCols, kCameraRows));
        // Reading from the camera does not mark the dialog as modified.
        QVERIFY(!lpSetup->isWindowModified());
    }

    void EditsApplyToTheRegionTheListShows()
    {
        // Set 1 holds two vertical and two horizontal regions.
        constexpr int kSecondRow = 30;
        constexpr int kSecondCol = 10;
        Start(true, [](tsSimState& arState) {
            // A second Send in set 1, on row 30 and on column 10, gives each direction two
            // regions.
            arState.VerticalBinSets[0].Codes[kSecondRow] = keBinActionSend;
            arState.HorizontalBinSets[0].Codes[kSecondCol] = keBinActionSend;
        });
        auto lpSetup = Dialog(mnHandle);
        const tsBinSetupForm& lrForm = lpSetup->Form();
        // Apply sends the horizontal sets as shown only while they are shown.
        lrForm.mpViewBinSets->setChecked(true);
        lrForm.mpViewHorizontal->setChecked(true);
        const QString lcSecondVert = QStringLiteral("From   30 to   30 - 1 regions");
        QCOMPARE(lrForm.mpVertAreaList->count(), 2);
        QCOMPARE(lrForm.mpVertAreaList->item(1)->text(), lcSecondVert);

        // Opened with regions, the first is current and shown in the spin boxes.
        QCOMPARE(lrForm.mpVertAreaList->currentRow(), 0);
        QVERIFY(lrForm.mpVertAreaList->currentItem()->isSelected());
        // The spin boxes show region 10-10, and horizontal To shows 0 for the region at column 0.
        QCOMPARE(lrForm.mpVertFrom->value(), 10);
        QCOMPARE(lrForm.mpVertTo->value(), 10);
        QCOMPARE(lrForm.mpHorzAreaList->currentRow(), 0);
        QCOMPARE(lrForm.mpHorzTo->value(), 0);
        QVERIFY(lrForm.mpVertDelArea->isEnabled());

        // Choosing another region shows it and edits nothing.
        lrForm.mpVertAreaList->setCurrentRow(1);
        QCOMPARE(lrForm.mpVertFrom->value(), kSecondRow);
        QCOMPARE(lrForm.mpVertAreaList->item(1)->text(), lcSecondVert);
        QVERIFY(!lpSetup->isWindowModified());
        lrForm.mpVertAreaList->setCurrentRow(0);

        // From, To and SubRgns edit the current region without a click on the list; OK sends it
        // with the other region unchanged.
        lrForm.mpVertTo->setValue(14);
        lrForm.mpVertSubRegions->setValue(2);
        lrForm.mpVertFrom->setValue(11);
        lrForm.mpHorzTo->setValue(4);
        QCOMPARE(lrForm.mpVertAreaList->item(0)->text(), QStringLiteral("From   11 to   14 - 2 regions"));
        QCOMPARE(lrForm.mpVertAreaList->item(1)->text(), lcSecondVert);
        lpSetup->show();
        mpPrompt->AnswerSaveChanges(tcDialogPrompt::eDiscardChoice);
        // OK sends the sets and hides the dialog.
        lrForm.mpOk->click();
        QVERIFY(!lpSetup->isVisible());
        Sync();
        const tsSimState lsState = mpServer->Camera().State();
        // The simulator's set 1 now holds the edited region next to the untouched one, as read
        // back from its codes.
        QCOMPARE(VertRegionsFromCodes(SimSet(lsState.VerticalBinSets[0])),
                 (tmBinRegions{{11, 14, 2}, {kSecondRow, kSecondRow, 1}}));
        QCOMPARE(HorzRegionsFromCodes(SimSet(lsState.HorizontalBinSets[0])),
                 (tmBinRegions{{0, 4, 0}, {kSecondCol, kSecondCol, 0}}));

        // An added region is the current one: SubRgns and To then edit it, and leave the others.
        lrForm.mpVertFrom->setValue(20);
        lrForm.mpVertTo->setValue(22);
        lrForm.mpVertAddArea->click();
        // The added region 20-22 is third in the list, at index 2.
        QCOMPARE(lrForm.mpVertAreaList->currentRow(), 2);
        QVERIFY(lrForm.mpVertAreaList->currentItem()->isSelected());
        lrForm.mpVertSubRegions->setValue(2);
        lrForm.mpVertTo->setValue(24);
        QCOMPARE(lrForm.mpVertAreaList->item(2)->text(), QStringLiteral("From   20 to   24 - 2 regions"));
        QCOMPARE(lrForm.mpVertAreaList->item(1)->text(), lcSecondVert);
        // The dialog's set 1 has its Send at the new end, row 24; nothing is sent at this point.
        QCOMPARE(lpSetup->VertSet(0)[24], keBinActionSend);
    }

    void ASequenceOfMoreStepsFillsSixteenRows()
    {
        Start(true, [](tsSimState& arState) {
            // Twenty vertical steps of set index 3: the dialog warns and keeps 16 rows, each
            // showing "4".
            arState.BinningSequence.Vertical.fill(3);
            arState.BinningSequence.Count = 20;
        });
        QTest::ignoreMessage(QtWarningMsg,
                             "tcBinSetup::PopluateBinningSeqFromCamera:Camera reports 20 sequences, not 16");
        auto lpSetup = Dialog(mnHandle);
        QCOMPARE(Column(*lpSetup, 0), QStringList(QVector<QString>(kBinSequenceSteps, "4").toList()));
    }

    void Apply_data()
    {
        QTest::addColumn<bool>("BinSets");
        QTest::addColumn<bool>("Horizontal");
        QTest::addColumn<QStringList>("V");
        QTest::addColumn<QStringList>("H");
        QTest::addColumn<int>("Count"); // -1: nothing sent
        QTest::addColumn<QString>("Warning");

        // With bin sets off the table is ignored, and a single step of sets 0 and 0 is sent.
        QTest::newRow("bin sets off") << false << false << QStringList{"3"} << QStringList{"3"} << 1 << QString();
        // An "NA" in the first V row makes an empty sequence, so the count is 0.
        QTest::newRow("first V NA") << true << false << QStringList{"NA", "2"} << QStringList{} << 0 << QString();
        // The two steps "2" and "5" are stored as 1 and 4.
        QTest::newRow("two steps") << true << true << QStringList{"2", "5"} << QStringList{"1", "8"} << 2
                                   << QString();
        // With the horizontal sets shown, the two columns' step counts must match, or nothing is
        // sent.
        QTest::newRow("unequal counts")
            << true << true << QStringList{"1", "2", "3"} << QStringList{"1", "2"} << -1
            << QStringLiteral("You must have the same number of vertical[3] and horizontal[2] sequences defined!");
        // As a bin file with no horizontal steps leaves it.
        QTest::newRow("horizontal all NA")
            << true << true << QStringList{"2", "1"} << QStringList{} << -1
            << QStringLiteral("You must have the same number of vertical[2] and horizontal[0] sequences defined!");
    }

    void Apply()
    {
        QFETCH(bool, BinSets);
        QFETCH(bool, Horizontal);
        QFETCH(QStringList, V);
        QFETCH(QStringList, H);
        QFETCH(int, Count);
        QFETCH(QString, Warning);

        Start();
        auto lpSetup = Dialog(mnHandle);
        // Per row, these decide whether the table and the horizontal sets take part in Apply.
        lpSetup->Form().mpViewBinSets->setChecked(BinSets);
        lpSetup->Form().mpViewHorizontal->setChecked(Horizontal);
        SetColumn(*lpSetup, 0, V);
        SetColumn(*lpSetup, 1, H);
        // An edit of set 1 so Apply has something of the operator's to send.
        lpSetup->Form().mpVertFrom->setValue(20);
        lpSetup->Form().mpVertTo->setValue(30);
        lpSetup->Form().mpVertAddArea->click();
        const tmBinSet lcEdited = lpSetup->VertSet(0);
        // Requests and prompts from before Apply are cleared so that only Apply's own are counted.
        Sync();
        mpServer->Camera().ClearReceived();
        mpPrompt->ClearRecords();
        lpSetup->Form().mpApply->click();

        // A warning is recorded as its title and text joined by '|'.
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning),
                 Warning.isEmpty() ? QStringList() : QStringList{QStringLiteral("ERROR!|") + Warning});
        Sync();
        const tsSimState lsState = mpServer->Camera().State();
        if (Count < 0)
        {
            // The refusal's warning is the only window: no progress window opened, nothing sent.
            QCOMPARE(mpPrompt->Prompts().size(), 1);
            QCOMPARE(mpPrompt->OpenAtWarnings, QList<int>{0});
            QCOMPARE(Received(kSimSetBinningSequence), size_t(0));
            QCOMPARE(Received(kSimSetBinParam), size_t(0));
            QCOMPARE(Received(kSimSetHorBinParam), size_t(0));
            return;
        }
        // The progress window opens for the sending, once, and runs to its end.
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eProgress),
                 QStringList{QStringLiteral("Sending camera binning info|Cancel")});
        // The progress advances one step per vertical and per horizontal set, so it ends at 2 *
        // kBinSetCount.
        QCOMPARE(mpPrompt->ProgressValues().last(), 2 * kBinSetCount);
        QCOMPARE(int(lsState.BinningSequence.Count), Count);
        if (!BinSets)
        {
            QCOMPARE(int(lsState.BinningSequence.Vertical[0]), 0);
            QCOMPARE(int(lsState.BinningSequence.Horizontal[0]), 0);
        }
        else
        {
            // Steps are stored from 0 and shown from 1, so each stored value plus one equals its
            // cell.
            for (int lnStep = 0; lnStep < Count; ++lnStep)
                QCOMPARE(int(lsState.BinningSequence.Vertical[size_t(lnStep)]) + 1, V[lnStep].toInt());
        }
        // Every vertical set is sent, set 1 with the edit in it.
        QCOMPARE(Received(kSimSetBinParam), size_t(kBinSetCount));
        QVERIFY(SimSet(lsState.VerticalBinSets[0]) == lcEdited);
        QVERIFY(lcEdited[30] == keBinActionSend);
        // When the horizontal sets are shown, all of them are sent; when hidden, a single all-Send
        // set goes as set 1.
        if (Horizontal)
        {
            QCOMPARE(Received(kSimSetHorBinParam), size_t(kBinSetCount));
        }
        else
        {
            QCOMPARE(Received(kSimSetHorBinParam), size_t(1));
            QVERIFY(SimSet(lsState.HorizontalBinSets[0]) == tmBinSet(kCameraCols, keBinActionSend));
        }
    }

    // No camera here: the progress helper is driven directly, with a plain widget standing as the
    // dialog.
    void AFailedSendWarnsWithTheProgressWindowClosed()
    {
        QWidget lcDialog;
        {
            // One progress window of 2 * kBinSetCount steps, counted by the watched prompt.
            tcBinSendProgress lcProgress(&lcDialog, 2 * kBinSetCount);
            QCOMPARE(mpPrompt->OpenProgress, 1);
            lcProgress.SetValue(5);
            // The warning is shown with no progress window open and with the dialog as its parent.
            lcProgress.Warning(QStringLiteral("ERROR!"),
                               QStringLiteral("Error -1 returned from VXSetBinParam(handle = 0)"));
            QCOMPARE(mpPrompt->OpenAtWarnings, QList<int>{0});
            QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::eWarning).last().Parent, &lcDialog);
            // It comes back where it stood and goes on.
            QCOMPARE(mpPrompt->OpenProgress, 1);
            // The value carries on from 5; the window reopened with the same label, so two
            // progress lines are recorded.
            lcProgress.SetValue(6);
            QCOMPARE(mpPrompt->ProgressValues(), (QList<int>{5, 6}));
            const QString lcSending = QStringLiteral("Sending camera binning info|Cancel");
            QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eProgress), (QStringList{lcSending, lcSending}));
        }
        // Leaving the scope closes the last window.
        QCOMPARE(mpPrompt->OpenProgress, 0);
    }

    void AFailedSequenceReadWarnsWithTheProgressWindowClosed()
    {
        Start();
        tsSimReplyFault lsFault;
        // A Resize fault with value 1 on the sequence read makes the library return an error for
        // that read.
        lsFault.Kind = teSimReplyFault::Resize;
        lsFault.RequestId = kSimGetBinningSequence;
        lsFault.Value = 1;
        mpServer->Camera().AddReplyFault(lsFault);
        auto lpSetup = Dialog(mnHandle);
        const QStringList lcWarnings = mpPrompt->Lines(tcScriptedPrompt::eWarning);
        // One warning naming VXGetBinningSequence, shown while no progress window was open.
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings[0].startsWith(QStringLiteral("ERROR!|Error ")) &&
                     lcWarnings[0].contains(QStringLiteral("returned from VXGetBinningSequence")),
                 qPrintable(lcWarnings[0]));
        QCOMPARE(mpPrompt->OpenAtWarnings, QList<int>{0});
    }

    void AFailedSetReadIsNotSentUntilChanged()
    {
        Start();
        tsSimReplyFault lsFault;
        lsFault.Kind = teSimReplyFault::Resize;
        lsFault.RequestId = kSimGetBinParam;
        // The set read is resized past kBinSetMaxCodes, so reading set 1 fails; the log counts it
        // from 0, as set 0.
        lsFault.Value = kBinSetMaxCodes + 1;
        mpServer->Camera().AddReplyFault(lsFault);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("calling VXGetBinParam\\(\\) for set 0"));
        auto lpSetup = Dialog(mnHandle);
        Sync();
        // The simulator's set 1 is changed behind the dialog's back to show whether Apply
        // overwrites it.
        mpServer->Camera().UpdateState([](tsSimState& arState) { arState.VerticalBinSets[0].Codes[1] = 0; });
        QTest::ignoreMessage(QtWarningMsg, "Apply leaves the camera's vertical set 1 alone: it could not be read");
        lpSetup->Form().mpApply->click();
        // Every set but the unread one is sent, and the camera's own change survives.
        QCOMPARE(Received(kSimSetBinParam), size_t(kBinSetCount - 1));
        Sync();
        QCOMPARE(int(mpServer->Camera().State().VerticalBinSets[0].Codes[1]), 0);

        // Once the operator changes it, it is sent.
        lpSetup->Form().mpVertAddArea->click();
        Sync();
        mpServer->Camera().ClearReceived();
        lpSetup->Form().mpApply->click();
        QCOMPARE(Received(kSimSetBinParam), size_t(kBinSetCount));
    }

    void ASetOfWrongLengthStopsApply()
    {
        // Set index 2 is one code short and the model is unknown, so the dialog has no descriptor
        // to rebuild it from.
        Start(false, [](tsSimState& arState) { arState.VerticalBinSets[2].CodeCount = kCameraRows - 1; });
        auto lpSetup = Dialog(mnHandle);
        QVERIFY(lpSetup->Camera() == nullptr);
        Sync();
        mpServer->Camera().ClearReceived();
        lpSetup->Form().mpOk->click();
        // Set index 2 is named set 3, with its 39 codes set against the camera's 40 rows.
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning),
                 QStringList{"ERROR!|Vertical set 3 holds 39 codes, the camera has 40 rows\nNothing was sent."});
        // Only the progress window from reading the camera was opened; Apply opened none.
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eProgress), QStringList{"Retrieving camera binning info|Cancel"});
        QCOMPARE(Received(kSimSetBinningSequence), size_t(0));
        QCOMPARE(Received(kSimSetBinParam), size_t(0));
        // OK keeps the dialog open after a refused Apply.
        QCOMPARE(lpSetup->result(), int(QDialog::Rejected));
    }

    void AModelOfNoKnownTypeKeepsTheCamerasSets()
    {
        Start(false);
        auto lpSetup = Dialog(mnHandle);
        const tsBinSetupForm& lrForm = lpSetup->Form();
        // With no known type, no model is selected, the region editor is closed and camera info
        // stays editable.
        QCOMPARE(lrForm.mpCameraCombo->currentIndex(), -1);
        QVERIFY(!lrForm.mpVertAreaGroup->isEnabled());
        QVERIFY(lrForm.mpCameraInfoGroup->isEnabled());
        QVERIFY(lpSetup->VertSet(4) == PresetVert(4));
        // Without a descriptor there is no summary picture.
        QVERIFY(lpSetup->SummaryPixmap().isNull());
        Sync();
        mpServer->Camera().ClearReceived();
        lpSetup->Form().mpApply->click();
        // Apply still sends every vertical set, unchanged from what was read.
        QCOMPARE(Received(kSimSetBinParam), size_t(kBinSetCount));
        QVERIFY(SimSet(mpServer->Camera().State().VerticalBinSets[4]) == PresetVert(4));
        // Choosing "custom" leaves no descriptor.
        lpSetup->Form().mpCameraCombo->setCurrentText(QStringLiteral("custom"));
        QVERIFY(lpSetup->Camera() == nullptr);
    }

    void WithoutACameraNothingIsSentAndOkCloses()
    {
        // Handle -1 means no camera at all.
        auto lpSetup = Dialog(-1);
        const tsBinSetupForm& lrForm = lpSetup->Form();
        QVERIFY(!lrForm.mpCameraCombo->isEnabled());
        QVERIFY(!lrForm.mpVertAreaGroup->isEnabled());
        QVERIFY(lpSetup->SummaryPixmap().isNull());
        lpSetup->show();
        lrForm.mpOk->click();
        QCOMPARE(lpSetup->result(), int(QDialog::Accepted));
        // OK passes either with no prompt at all or with no warning among the prompts.
        QVERIFY(mpPrompt->Prompts().isEmpty() ||
                mpPrompt->Count(tcScriptedPrompt::eWarning) == 0);
    }

    void BinListMenuActsOnTheEntries()
    {
        Start();
        auto lpSetup = Dialog(mnHandle);
        QListWidget* lpList = lpSetup->Form().mpVertBinList;
        // Nothing selected and no entry under the cursor: no menu.
        lpList->clearSelection();
        // Called by name with a point outside the list, so no entry is under the cursor and only
        // the selection counts.
        QMetaObject::invokeMethod(lpSetup.get(), "onVertBinListMenu", Q_ARG(QPoint, QPoint(-5, -5)));
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::ePopup), 0);

        // Rows 20, 21 and 25 are selected; answering Sum sets each of them to code 4.
        for (int lnRow : {20, 21, 25})
            lpList->item(lnRow)->setSelected(true);
        mpPrompt->AnswerPopup(QStringLiteral("Sum"));
        QMetaObject::invokeMethod(lpSetup.get(), "onVertBinListMenu", Q_ARG(QPoint, QPoint(-5, -5)));
        // The menu's entries are recorded joined by '|', including the empty one between the
        // whole-set and single-code actions.
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::ePopup).last().Title,
                 QStringLiteral("Discard All|Send All||Bin|Discard|Sum|Send"));
        QCOMPARE(int(lpSetup->VertSet(0)[21]), int(keBinActionSum));
        QCOMPARE(int(lpSetup->VertSet(0)[25]), int(keBinActionSum));
        QCOMPARE(lpList->item(25)->text(), QStringLiteral("  25  4 [Sum]"));
        // Changing a code marks the dialog as modified.
        QVERIFY(lpSetup->isWindowModified());

        // "Send All" answered No changes no code yet still marks the dialog modified.
        lpSetup->setWindowModified(false);
        const tmBinSet lcBefore = lpSetup->VertSet(0);
        mpPrompt->AnswerPopup(QStringLiteral("Send All"));
        mpPrompt->AnswerQuestion(false);
        QMetaObject::invokeMethod(lpSetup.get(), "onVertBinListMenu", Q_ARG(QPoint, QPoint(-5, -5)));
        QVERIFY(lpSetup->VertSet(0) == lcBefore);
        QVERIFY(lpSetup->isWindowModified());
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eQuestion).last(),
                 QCoreApplication::applicationName() + QStringLiteral("|Mark <b>all</b> bins as SEND?"));

        // The horizontal menu offers no "Bin".
        lpSetup->Form().mpHorzBinList->item(3)->setSelected(true);
        mpPrompt->AnswerPopup(QString());
        QMetaObject::invokeMethod(lpSetup.get(), "onHorzBinListMenu", Q_ARG(QPoint, QPoint(-5, -5)));
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::ePopup).last().Title,
                 QStringLiteral("Discard All|Send All||Discard|Sum|Send"));
    }

    // A question that rewrites a whole set has No as its default: Enter keeps the set.
    void WholeSetQuestionsDefaultToNo_data()
    {
        QTest::addColumn<bool>("Vertical");
        QTest::addColumn<QString>("Action");
        QTest::newRow("vertical Send All") << true << "Send All";
        QTest::newRow("vertical Discard All") << true << "Discard All";
        QTest::newRow("horizontal Send All") << false << "Send All";
        QTest::newRow("horizontal Discard All") << false << "Discard All";
    }
    void WholeSetQuestionsDefaultToNo()
    {
        QFETCH(bool, Vertical);
        QFETCH(QString, Action);
        Start();
        auto lpSetup = Dialog(mnHandle);
        lpSetup->show();
        // Row 2 is selected; in the presets it is Discard in both directions.
        QListWidget* lpList = Vertical ? lpSetup->Form().mpVertBinList : lpSetup->Form().mpHorzBinList;
        // Set 1 holds Send and Discard codes, so either answer would show.
        const tmBinSet lcBefore = Vertical ? lpSetup->VertSet(0) : lpSetup->HorzSet(0);
        // Answers the popup by script and the question with Enter on the real box.
        tcEnterPrompt lcPrompt;
        lcPrompt.AnswerPopup(Action);
        lpList->item(2)->setSelected(true);
        QMetaObject::invokeMethod(lpSetup.get(), Vertical ? "onVertBinListMenu" : "onHorzBinListMenu",
                                  Q_ARG(QPoint, QPoint(-5, -5)));
        // No scripted question was asked and the box's default button was No, so the set stays as
        // it was.
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eQuestion), 0); // answered by the real box
        QCOMPARE(lcPrompt.DefaultButtons, QStringList{QStringLiteral("&No")});
        QVERIFY((Vertical ? lpSetup->VertSet(0) : lpSetup->HorzSet(0)) == lcBefore);
    }

    void CopyAndDiscardLastRow()
    {
        Start();
        auto lpSetup = Dialog(mnHandle);
        lpSetup->Form().mpViewBinSets->setChecked(true);
        QMenu* lpMenu = lpSetup->Form().mpVertCopyMenu;
        // Called by name as the menu opens: the entry for set 1 itself is disabled and the entry
        // for set 3 is enabled.
        QMetaObject::invokeMethod(lpSetup.get(), "CopyVertFromAboutToShow");
        QVERIFY(!lpMenu->actions().at(0)->isEnabled());
        QVERIFY(lpMenu->actions().at(2)->isEnabled());
        // Set 3's codes are copied into set 1, so the Send moves to row 12.
        lpMenu->actions().at(2)->trigger();
        QVERIFY(lpSetup->VertSet(0) == PresetVert(2));
        QCOMPARE(lpSetup->Form().mpVertAreaList->item(0)->text(), QStringLiteral("From   12 to   12 - 1 regions"));
        QVERIFY(lpSetup->isWindowModified());

        // The last row is Discard (6): off makes it Bin, on Discard again.
        lpSetup->Form().mpVertDiscardEnd->setChecked(true);
        lpSetup->Form().mpVertDiscardEnd->setChecked(false);
        QCOMPARE(int(lpSetup->VertSet(0).back()), int(keBinActionBin));
        QCOMPARE(lpSetup->Form().mpVertBinList->item(kCameraRows - 1)->text(), QStringLiteral("  39  0 [Bin]"));
    }

    void SequenceIsEditedInOrderOnly()
    {
        Start();
        auto lpSetup = Dialog(mnHandle);
        QTableWidget* lpTable = lpSetup->Form().mpBinSeqTable;
        // Row 3 of "V" reads "NA": row 4 cannot be set.
        lpSetup->BinSequenceDblClick(3, 0);
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning),
                 QStringList{QCoreApplication::applicationName() +
                             QStringLiteral("|Cannot set sequence out of order.. row 3 terminates sequence!")});
        lpTable->show();
        // The context menu on the same cell offers only the warning as an entry; answering with it
        // changes nothing.
        mpPrompt->AnswerPopup(QStringLiteral("Cannot set sequence out of order.. row 3 terminates sequence!"));
        QMetaObject::invokeMethod(lpSetup.get(), "onBinSeqMenu",
                                  Q_ARG(QPoint, lpTable->visualItemRect(lpTable->item(3, 0)).center()));
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::ePopup).last().Title,
                 QStringLiteral("V Seq 4||Cannot set sequence out of order.. row 3 terminates sequence!"));
        QCOMPARE(lpTable->item(3, 0)->text(), QStringLiteral("NA"));

        // Row 3 itself can: by double click, and 0 makes it "NA" again; no modified mark.
        mpPrompt->AnswerInt(7);
        lpSetup->BinSequenceDblClick(2, 0);
        QCOMPARE(lpTable->item(2, 0)->text(), QStringLiteral("7"));
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::eInt).last().Text,
                 QStringLiteral("Vertical Bin Set for sequence # 3 [0 = none]"));
        // The menu's NA entry puts the cell back to NA.
        mpPrompt->AnswerPopup(QStringLiteral("NA"));
        QMetaObject::invokeMethod(lpSetup.get(), "onBinSeqMenu",
                                  Q_ARG(QPoint, lpTable->visualItemRect(lpTable->item(2, 0)).center()));
        QCOMPARE(lpTable->item(2, 0)->text(), QStringLiteral("NA"));
        QVERIFY(!lpSetup->isWindowModified());
    }

    void TheOutOfOrderWarningNamesTheRowThatEndsTheSequence_data()
    {
        QTest::addColumn<QStringList>("V");
        QTest::addColumn<int>("Row"); // counted from 1, as the operator sees it
        QTest::addColumn<int>("EndRow");
        // The first NA at row 3 ends row 5; a single step leaves row 2 as the first NA; an empty
        // column ends at row 1.
        QTest::newRow("row 5 below 2, 1, NA, NA") << QStringList{"2", "1", "NA", "NA"} << 5 << 3;
        QTest::newRow("row 16 below one step") << QStringList{"4"} << 16 << 2;
        QTest::newRow("row 2 below NA") << QStringList{} << 2 << 1;
    }
    void TheOutOfOrderWarningNamesTheRowThatEndsTheSequence()
    {
        QFETCH(QStringList, V);
        QFETCH(int, Row);
        QFETCH(int, EndRow);
        Start();
        auto lpSetup = Dialog(mnHandle);
        SetColumn(*lpSetup, kVertColumn, V);
        QTableWidget* lpTable = lpSetup->Form().mpBinSeqTable;
        const QString lcWarning =
            QStringLiteral("Cannot set sequence out of order.. row %1 terminates sequence!").arg(EndRow);
        // Row - 1 turns the operator's row into the table's index.
        lpSetup->BinSequenceDblClick(Row - 1, kVertColumn);
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning),
                 QStringList{QCoreApplication::applicationName() + QLatin1Char('|') + lcWarning});
        lpTable->show();
        // An empty popup answer closes the menu without a choice, so the cell stays NA.
        mpPrompt->AnswerPopup(QString());
        QMetaObject::invokeMethod(lpSetup.get(), "onBinSeqMenu",
                                  Q_ARG(QPoint, lpTable->visualItemRect(lpTable->item(Row - 1, 0)).center()));
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::ePopup).last().Title,
                 QStringLiteral("V Seq %1||%2").arg(Row).arg(lcWarning));
        QCOMPARE(lpTable->item(Row - 1, 0)->text(), QStringLiteral("NA"));
    }

    // Typing a number digit by digit applies it once, on Enter: To "30" on a region From 3 with
    // two sub-regions passes through To 3, whose sub-region range is 1..1.
    void TypingANumberKeepsTheOtherFields()
    {
        Start();
        auto lpSetup = Dialog(mnHandle);
        const tsBinSetupForm& lrForm = lpSetup->Form();
        lpSetup->show();
        // The window must be active for the typed keys to reach the focused spin box.
        QApplication::setActiveWindow(lpSetup.get());
        QVERIFY(QTest::qWaitForWindowActive(lpSetup.get()));
        // Region 3-5 by 2 is added and becomes the current region.
        lrForm.mpVertFrom->setValue(3);
        lrForm.mpVertTo->setValue(5);
        lrForm.mpVertSubRegions->setValue(2);
        lrForm.mpVertAddArea->click();
        const int lnRegion = lrForm.mpVertAreaList->currentRow();
        QCOMPARE(lrForm.mpVertAreaList->item(lnRegion)->text(), QStringLiteral("From    3 to    5 - 2 regions"));

        lrForm.mpVertTo->setFocus();
        lrForm.mpVertTo->selectAll();
        // After "3" alone the To box reads 3, whose sub-region range would force 1, so the region
        // must not change yet.
        QTest::keyClicks(lrForm.mpVertTo, QStringLiteral("3"));
        // Nothing applies mid-number.
        QCOMPARE(lrForm.mpVertSubRegions->value(), 2);
        QCOMPARE(lrForm.mpVertAreaList->item(lnRegion)->text(), QStringLiteral("From    3 to    5 - 2 regions"));
        QTest::keyClicks(lrForm.mpVertTo, QStringLiteral("0"));
        // Enter applies 30 once, keeping 2 sub-regions and putting a Send on row 30.
        QTest::keyClick(lrForm.mpVertTo, Qt::Key_Enter);
        QCOMPARE(lrForm.mpVertTo->value(), 30);
        QCOMPARE(lrForm.mpVertSubRegions->value(), 2);
        QCOMPARE(lrForm.mpVertAreaList->item(lnRegion)->text(), QStringLiteral("From    3 to   30 - 2 regions"));
        QCOMPARE(int(lpSetup->VertSet(0)[30]), int(keBinActionSend));

        // An arrow applies at once; so does leaving the field after typing.
        QTest::keyClick(lrForm.mpVertTo, Qt::Key_Up);
        QCOMPARE(lrForm.mpVertAreaList->item(lnRegion)->text(), QStringLiteral("From    3 to   31 - 2 regions"));
        lrForm.mpHorzTo->setValue(5);
        lrForm.mpHorzAddArea->click();
        lrForm.mpHorzTo->setFocus();
        lrForm.mpHorzTo->selectAll();
        // Typing 12 into horizontal To leaves column 12 as Discard until the focus leaves the box.
        QTest::keyClicks(lrForm.mpHorzTo, QStringLiteral("12"));
        QCOMPARE(lpSetup->HorzSet(0)[12], keBinActionDiscard);
        lrForm.mpHorzFrom->setFocus();
        QCOMPARE(lrForm.mpHorzTo->value(), 12);
        QCOMPARE(lpSetup->HorzSet(0)[12], keBinActionSend);
    }

    void BinFilesThroughTheDialog()
    {
        Start();
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("setup.ini"));
        auto lpSetup = Dialog(mnHandle);
        lpSetup->Form().mpVertAddArea->click();
        // The answer carries no suffix, and the file is written as setup.ini.
        mpPrompt->AnswerSaveFile(lcDir.filePath(QStringLiteral("setup")));
        lpSetup->Form().mpSave->click();
        QVERIFY(QFile::exists(lcPath));
        // Saving clears the modified mark.
        QVERIFY(!lpSetup->isWindowModified());
        const tmBinSet lcSaved = lpSetup->VertSet(0);

        // Edit, then load: the saved sets and sequence come back.
        lpSetup->Form().mpVertClearArea->click();
        lpSetup->Form().mpBinSeqTable->item(0, 0)->setText(QStringLiteral("8"));
        mpPrompt->AnswerOpenFile(lcPath);
        lpSetup->Form().mpLoad->click();
        QVERIFY(lpSetup->VertSet(0) == lcSaved);
        QCOMPARE(lpSetup->Form().mpBinSeqTable->item(0, 0)->text(), QStringLiteral("3"));
        // The title carries the loaded path and Qt's [*] place-holder for the modified mark.
        QCOMPARE(lpSetup->windowTitle(), QStringLiteral("Binning Setup - %1 [*]").arg(lcPath));

        // A bad file changes nothing.
        QFile lcBad(lcDir.filePath(QStringLiteral("bad.ini")));
        QVERIFY(lcBad.open(QIODevice::WriteOnly));
        // This file, with a vertical sequence value of 9, is refused with a "Bin file" warning and
        // leaves the sets as they were.
        lcBad.write("[Camera]\nrows=40\ncols=24\n[sequences]\nvertical=9\n");
        lcBad.close();
        lpSetup->Form().mpVertClearArea->click();
        const tmBinSet lcBefore = lpSetup->VertSet(0);
        mpPrompt->AnswerOpenFile(lcBad.fileName());
        lpSetup->Form().mpLoad->click();
        QVERIFY(lpSetup->VertSet(0) == lcBefore);
        QVERIFY(mpPrompt->Lines(tcScriptedPrompt::eWarning).last().startsWith(QStringLiteral("ERROR!|Bin file ")));
        // The mark left by clearing the area remains.
        QVERIFY(lpSetup->isWindowModified());

        // A failed write keeps the mark, so closing with "Save" does not close.
        mpPrompt->AnswerSaveChanges(tcDialogPrompt::eSaveChoice);
        // The save target lies in a folder that does not exist, so the save fails.
        mpPrompt->AnswerSaveFile(lcDir.filePath(QStringLiteral("no/such/folder/x.ini")));
        lpSetup->show();
        // Cancel with Save chosen keeps the dialog open and modified; with Discard chosen it
        // closes.
        lpSetup->Form().mpCancel->click();
        QVERIFY(lpSetup->isVisible());
        QVERIFY(lpSetup->isWindowModified());
        mpPrompt->AnswerSaveChanges(tcDialogPrompt::eDiscardChoice);
        lpSetup->Form().mpCancel->click();
        QVERIFY(!lpSetup->isVisible());
    }

    void SummaryBackground()
    {
        Start();
        QTemporaryDir lcDir;
        const QString lcPng = lcDir.filePath(QStringLiteral("bg.png"));
        // An 8 by 8 white picture, so a white pixel can only come from the background.
        QImage lcWhite(8, 8, QImage::Format_RGB32);
        lcWhite.fill(Qt::white);
        QVERIFY(lcWhite.save(lcPng));
        {
            auto lpSetup = Dialog(mnHandle);
            mpPrompt->AnswerOpenFile(lcPng);
            lpSetup->Form().mpLoadBgImage->click();
            QCOMPARE(lpSetup->SummaryImagePath(), lcPng);
            // A sensor pixel far from the marks shows the background.
            QCOMPARE(lpSetup->SummaryPixmap().toImage().pixel(kCameraCols - 1, kCameraRows / 2), qRgb(255, 255, 255));

            // A binned image leaves the background; a missing picture too.
            tcIntCamImage lcBinned;
            // A binned image is expected to leave the picture in place.
            lcBinned.ImageType = VX_IMAGE_TYPE_BINNED;
            lpSetup->SetSummaryBackground(lcBinned);
            // The load shows the busy cursor while it reads, also when it fails, and not after.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read .*missing.png"));
            gcCursorsAtWarnings.clear();
            // The recorder wraps QtTest's own handler, which is put back right after the load.
            gfTestHandler = qInstallMessageHandler(RecordCursorAtWarning);
            lpSetup->LoadSummaryBackground(lcDir.filePath(QStringLiteral("missing.png")));
            qInstallMessageHandler(gfTestHandler);
            // Exactly one message came during the load, and it came under the wait cursor.
            QCOMPARE(gcCursorsAtWarnings, QList<int>{int(Qt::WaitCursor)});
            // The cursor is restored once the load is over.
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(lpSetup->SummaryPixmap().toImage().pixel(kCameraCols - 1, kCameraRows / 2), qRgb(255, 255, 255));
            // A failed load keeps the remembered PNG.
            QCOMPARE(lpSetup->SummaryImagePath(), lcPng);
        }
        // The next dialog starts its image dialog at the PNG.
        auto lpNext = Dialog(mnHandle);
        // An empty answer cancels the file dialog; only its starting path is checked.
        mpPrompt->AnswerOpenFile(QString());
        lpNext->Form().mpLoadBgImage->click();
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::eOpenFile).last().Text, lcPng);
        // The background it loaded at start went with SetCamera: the summary is black there.
        QCOMPARE(lpNext->SummaryPixmap().toImage().pixel(kCameraCols - 1, kCameraRows / 2), qRgb(0, 0, 0));
    }
};

// QTEST_MAIN gives the tests a QApplication, which the widgets need.
QTEST_MAIN(tcBinSetupTest)
#include "binsetup_test.moc"
