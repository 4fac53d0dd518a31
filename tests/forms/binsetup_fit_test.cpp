// The binning set-up dialog of the run command's CCD camera on a 1600 x 1000 screen, in each state
// of its show toggles (and grown by them near the screen's edge, where it stays on the screen),
// with regions whose list texts are the longest the camera allows: the dialog
// opens no larger than the screen's height leaves under a title bar, with OK and Cancel on the
// screen, the layout check passes, the area lists show their items whole and the sequence table
// shows its 16 steps.
#include "FormScreenshot.h"
#include "LayoutCheck.h"
#include "LayoutSettling.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace
{
// The screen the run command is tried on, and the title bar a window manager puts over a dialog.
const QRect kDialogScreen(0, 0, 1600, 1000);
constexpr int kDialogTitleBarPx = 32;
// The run command's CCD camera (scripts/run.sh).
constexpr uint16_t kFitCcdRows = 256;
constexpr uint16_t kFitCcdCols = 1024;
constexpr int kFitSequenceSteps = 16;

template <typename tWidget> tWidget* DialogChild(const QWidget& arParent, const char* apName)
{
    return arParent.findChild<tWidget*>(QLatin1String(apName));
}

// What of a view's items lies outside its viewport, one line each.
QStringList ItemsCut(const QAbstractItemView& arView, int anRows, const QString& acName)
{
    QStringList lcCut;
    const QRect lcViewport = arView.viewport()->rect();
    for (int lnRow = 0; lnRow < anRows; ++lnRow)
    {
        const QModelIndex lcIndex = arView.model()->index(lnRow, 0);
        const QRect lcItem = arView.visualRect(lcIndex);
        const int lnNeeded = arView.sizeHintForIndex(lcIndex).width();
        if (!lcViewport.contains(lcItem) || lcItem.width() < lnNeeded)
            lcCut << QStringLiteral("%1 item %2 (%3 px wide, needs %4) outside %5 x %6")
                         .arg(acName)
                         .arg(lnRow)
                         .arg(lcItem.width())
                         .arg(lnNeeded)
                         .arg(lcViewport.width())
                         .arg(lcViewport.height());
    }
    return lcCut;
}
} // namespace

class tcBinSetupFitTest : public QObject
{
    Q_OBJECT

private slots:
    void FitsTheScreenInEveryState()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "SIM-1024";
        lsConfig.Rows = kFitCcdRows;
        lsConfig.Cols = kFitCcdCols;
        tcViewerHarness lcHarness(lsConfig);
        const QString lcFailure = lcHarness.OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        auto* lpConfigure = lcHarness.FindIn<QAbstractButton>(QStringLiteral("Snapshot Control"),
                                                              QStringLiteral("configBinning"));
        QVERIFY(lpConfigure);

        QStringList lcFaults;
        bool lbRan = false;
        lcHarness.Prompt().AnswerModal(
            [&](QDialog& arDialog)
            {
                lbRan = true;
                arDialog.show();
                // The longest texts of the area lists: the most sub-regions of the sensor's last row
                // numbers, and a horizontal region at its last columns.
                DialogChild<QSpinBox>(arDialog, "mpVertTo")->setValue(kFitCcdRows - 1);
                DialogChild<QSpinBox>(arDialog, "mpVertSubRegions")->setValue(kFitCcdRows);
                DialogChild<QAbstractButton>(arDialog, "mpVertAddArea")->click();
                DialogChild<QSpinBox>(arDialog, "mpHorzTo")->setValue(kFitCcdCols - 1);
                DialogChild<QSpinBox>(arDialog, "mpHorzFrom")->setValue(kFitCcdCols - 2);
                DialogChild<QAbstractButton>(arDialog, "mpHorzAddArea")->click();
                for (const bool lbBinSets : {false, true})
                    for (const bool lbHorizontal : {false, true})
                        lcFaults << JudgeState(arDialog, lbBinSets, lbHorizontal);
                lcFaults << GrowNearTheEdge(arDialog);
                arDialog.hide();
                return int(QDialog::Rejected);
            });
        lpConfigure->setEnabled(true);
        lpConfigure->click();
        QVERIFY(lbRan);
        QVERIFY2(lcFaults.isEmpty(), qPrintable(lcFaults.join(QLatin1Char('\n'))));
    }

private:
    // Opened small near the screen's right and bottom edges, then grown by its show toggles: it is
    // moved back onto the screen. What is wrong.
    static QStringList GrowNearTheEdge(QDialog& arDialog)
    {
        DialogChild<QAbstractButton>(arDialog, "mpViewBinSets")->setChecked(false);
        DialogChild<QAbstractButton>(arDialog, "mpViewHorizontal")->setChecked(false);
        SettlePostedLayouts();
        const QRect lcAvailable = arDialog.screen()->availableGeometry();
        arDialog.move(lcAvailable.right() - arDialog.frameGeometry().width() / 2,
                      lcAvailable.bottom() - arDialog.frameGeometry().height() / 2);
        DialogChild<QAbstractButton>(arDialog, "mpViewHorizontal")->setChecked(true);
        DialogChild<QAbstractButton>(arDialog, "mpViewBinSets")->setChecked(true);
        SettlePostedLayouts();
        // Moved back as far as it must: past an edge only where it is larger than the screen (as
        // on the test's small screen), and then from the screen's left or top.
        const QRect lcFrame = arDialog.frameGeometry();
        const bool lbAcross = lcFrame.right() <= lcAvailable.right() || lcFrame.left() == lcAvailable.left();
        const bool lbDown = lcFrame.bottom() <= lcAvailable.bottom() || lcFrame.top() == lcAvailable.top();
        if (lbAcross && lbDown && lcFrame.left() >= lcAvailable.left() && lcFrame.top() >= lcAvailable.top())
            return {};
        return {QStringLiteral("grown near the edge, the dialog stands at %1,%2 %3 x %4 past the screen's %5 x %6")
                    .arg(lcFrame.x())
                    .arg(lcFrame.y())
                    .arg(lcFrame.width())
                    .arg(lcFrame.height())
                    .arg(lcAvailable.width())
                    .arg(lcAvailable.height())};
    }

    // The dialog in one state of its show toggles, as it opens on the screen: what is wrong.
    static QStringList JudgeState(QDialog& arDialog, bool abBinSets, bool abHorizontal)
    {
        QStringList lcFaults;
        const QString lcState = QStringLiteral("Binning Setup%1%2")
                                    .arg(abBinSets ? QStringLiteral(" bin sets") : QString(),
                                         abHorizontal ? QStringLiteral(" horizontal") : QString());
        DialogChild<QAbstractButton>(arDialog, "mpViewBinSets")->setChecked(abBinSets);
        DialogChild<QAbstractButton>(arDialog, "mpViewHorizontal")->setChecked(abHorizontal);
        SettlePostedLayouts();
        // At its size hint, under a title bar at the top of the screen.
        const QSize lcOpen = arDialog.sizeHint().expandedTo(arDialog.minimumSizeHint());
        if (lcOpen.height() > kDialogScreen.height() - kDialogTitleBarPx ||
            lcOpen.width() > kDialogScreen.width())
            lcFaults << QStringLiteral("%1 opens at %2 x %3")
                            .arg(lcState)
                            .arg(lcOpen.width())
                            .arg(lcOpen.height());
        arDialog.resize(lcOpen);
        arDialog.move(kDialogScreen.left(), kDialogScreen.top() + kDialogTitleBarPx);
        SettlePostedLayouts();
        const QString lcPictures = qEnvironmentVariable("VX_FORMS_PICTURES");
        if (!lcPictures.isEmpty()) SaveFormScreenshot(arDialog, lcPictures, lcState);

        const tcLayoutCheck lcCheck(arDialog, kDialogScreen);
        for (const QString& lcLine : lcCheck.Lines())
            lcFaults << lcState + QStringLiteral(": ") + lcLine;
        for (const char* lpButton : {"mpOk", "mpCancel"})
        {
            const auto* lpFound = DialogChild<QAbstractButton>(arDialog, lpButton);
            const QRect lcOnScreen(lpFound->mapToGlobal(QPoint(0, 0)), lpFound->size());
            if (!lpFound->isVisible() || !kDialogScreen.contains(lcOnScreen))
                lcFaults << QStringLiteral("%1: %2 not on the screen").arg(lcState, lpButton);
        }
        for (const char* lpList : {"mpVertAreaList", "mpHorzAreaList"})
        {
            const auto* lpFound = DialogChild<QListWidget>(arDialog, lpList);
            if (lpFound->isVisible())
                lcFaults << ItemsCut(*lpFound, lpFound->count(), lcState + QLatin1Char(' ') + lpList);
        }
        const auto* lpTable = DialogChild<QTableWidget>(arDialog, "mpBinSeqTable");
        for (int lnRow = 0; lpTable->isVisible() && lnRow < kFitSequenceSteps; ++lnRow)
        {
            const QRect lcStep = lpTable->visualRect(lpTable->model()->index(lnRow, 0));
            if (!lpTable->viewport()->rect().contains(lcStep))
                lcFaults << QStringLiteral("%1: sequence step %2 not in view").arg(lcState).arg(lnRow + 1);
        }
        if (!lcFaults.isEmpty()) SaveFormScreenshot(arDialog, QStringLiteral(VX_LAYOUT_FAILURE_DIR), lcState);
        return lcFaults;
    }
};

VX_VIEWER_TEST_MAIN(tcBinSetupFitTest, {"connectdock", "ccdcapture"}, {"Connection", "Snapshot Control"})

#include "binsetup_fit_test.moc"
