// The image display in the viewer's main window against the simulated camera: the connection dock
// connects the camera, "New Snapshot Display" opens an image window that follows the snapshot
// control by its defaults, captured frames arrive in it, the pixel readout under the mouse shows
// the simulator's pattern, and the image saved as CSV through the window's Save reads back equal.
// The window comes from the loaded plugin module, so the test reaches it only through the
// framework's PravixWidget, Qwt's plot and its controls by object name.
#include "DrainedFramePeriod.h"
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "SimPixelPattern.h"
#include "ViewerHarness.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace
{
// The camera's full width: the area page's end column starts at 1023.
constexpr uint16_t kSimRows = 32;
constexpr uint16_t kSimCols = 1024;
constexpr int kLoopbackWaitMs = 10000; // upper bound for events on loopback
constexpr char kDockName[] = "Snapshot Control";
constexpr char kNewWindowAction[] = "New Snapshot Display";
constexpr int kWindowWidthPx = 2200;
constexpr int kWindowHeightPx = 1000;
} // namespace

class tcImageViewViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "CCD-SIM";
        lsConfig.Rows = kSimRows;
        lsConfig.Cols = kSimCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.FramePeriodMs = kDrainedFramePeriodMs;
                arState.HeartbeatPeriodMs = 0;
            });
        tcMainGuiWindow& lrWindow = mpHarness->OpenWindow();
        QCOMPARE(mpHarness->Warnings(), QStringList());
        QVERIFY2(mpHarness->ConnectThroughDock() >= 0, qPrintable(mpHarness->ConnectFailure()));

        QAction* lpNew = nullptr;
        for (QAction* lpAction : lrWindow.MainToolBar()->actions())
            if (lpAction->text() == QLatin1String(kNewWindowAction)) lpNew = lpAction;
        QVERIFY2(lpNew, "the toolbar offers a new image window");
        QVERIFY(!lpNew->icon().isNull());
        lpNew->trigger();
        for (QMdiSubWindow* lpSub : lrWindow.MdiArea()->subWindowList())
            if (lpSub->widget() && lpSub->widget()->inherits("tcSnapshotWidget"))
                mpImage = qobject_cast<PravixWidget*>(lpSub->widget());
        QVERIFY(mpImage);
        mpPlot = mpImage->findChild<QwtPlot*>();
        QVERIFY(mpPlot);
        // Wide enough that every frame column has a pixel of its own on the canvas.
        lrWindow.resize(kWindowWidthPx, kWindowHeightPx);
        mpImage->GetSubWindow()->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
    }

    void cleanup() { mpHarness.reset(); }

    void CapturedFramesArriveWithTheirPixelValues()
    {
        QCOMPARE(mpImage->windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Raw Image"));

        mpHarness->FindIn<QAbstractButton>(QLatin1String(kDockName), QStringLiteral("captureButton"))
            ->click();
        QLabel* lpInfo = mpImage->findChild<QLabel*>(QStringLiteral("infoLabel"));
        QTRY_VERIFY_WITH_TIMEOUT(
            lpInfo->text().startsWith(QStringLiteral("Area Image 1 [frame 1]  1024 x 32")), kLoopbackWaitMs);
        QVERIFY(lpInfo->text().contains(QStringLiteral(" FPS [N/A] Min/Max Vals [")));
        // The axes frame the image's pixels whole.
        QCOMPARE(mpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), double(kSimCols));
        QCOMPARE(mpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound(), double(kSimRows));

        // The mouse over pixel (column 700, row 20) of the canvas.
        const int lnCol = 700;
        const int lnRow = 20;
        // The layout settles once the axes carry the image's labels.
        QCoreApplication::processEvents();
        mpPlot->replot();
        QWidget* lpCanvas = mpPlot->canvas();
        const QwtScaleMap lcX = mpPlot->canvasMap(QwtPlot::xBottom);
        const QwtScaleMap lcY = mpPlot->canvasMap(QwtPlot::yLeft);
        const QPoint lcAt(qRound(lcX.transform(lnCol + 0.5)), qRound(lcY.transform(lnRow + 0.5)));
        // A move event straight to the canvas (the offscreen cursor adds the window frame's offset).
        QMouseEvent lcMove(QEvent::MouseMove, lcAt, lpCanvas->mapToGlobal(lcAt), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(lpCanvas, &lcMove);
        const QString lcExpected =
            QStringLiteral("(%1, %2, Val=%3)").arg(lnCol).arg(lnRow).arg(SimPixel16(1, lnRow, lnCol));
        QLabel* lpTracker = mpImage->findChild<QLabel*>(QStringLiteral("trackerLabel"));
        QVERIFY(lpCanvas->width() > kSimCols);
        QTRY_COMPARE_WITH_TIMEOUT(lpTracker->text(), lcExpected, kLoopbackWaitMs);

        const QString lcPictures = qEnvironmentVariable("VX_IMAGEVIEW_PICTURES");
        if (!lcPictures.isEmpty())
        {
            // The window as an operator looks at it: controls shown, Jet scaled to the data.
            mpImage->findChild<QAbstractButton*>(QStringLiteral("expandButton"))->click();
            mpImage->findChild<QComboBox*>(QStringLiteral("colorSetCombo"))
                ->setCurrentText(QStringLiteral("Jet"));
            mpImage->findChild<QAbstractButton*>(QStringLiteral("scaleToDataCheck"))->click();
            QCoreApplication::processEvents();
            mpHarness->Window().grab().save(lcPictures + QStringLiteral("/viewer-with-image.png"));
            QWidget* lpAxis = mpPlot->axisWidget(QwtPlot::xBottom);
            QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
            if (QDialog* lpDialog = mpImage->findChild<QDialog*>(QStringLiteral("EditAxisDialog")))
                lpDialog->grab().save(lcPictures + QStringLiteral("/axis-dialog.png"));
            auto* lpPicker = mpImage->findChild<QAbstractButton*>(QStringLiteral("clipLowPicker"));
            lpPicker->click();
            for (QWidget* lpChild : lpPicker->findChildren<QWidget*>())
                if (lpChild->inherits("ColorPickerPopup"))
                {
                    lpChild->show();
                    lpChild->grab().save(lcPictures + QStringLiteral("/colour-popup.png"));
                    lpChild->hide();
                }
        }
    }

    void SavedCsvReadsBackEqual()
    {
        mpHarness->FindIn<QAbstractButton>(QLatin1String(kDockName), QStringLiteral("captureButton"))
            ->click();
        QLabel* lpInfo = mpImage->findChild<QLabel*>(QStringLiteral("infoLabel"));
        QTRY_VERIFY_WITH_TIMEOUT(lpInfo->text().startsWith(QStringLiteral("Area Image 1 ")), kLoopbackWaitMs);
        // The window shows the dock's raw image.
        auto* lpDock = qobject_cast<PravixWidget*>(mpHarness->Find(QLatin1String(kDockName)));
        const tcIntCamImage lcShown = lpDock->GetImage(0);
        QCOMPARE(lcShown.ImageNo, 1);

        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("frame.01.csv"));
        mpHarness->Prompt().AnswerSaveFile(lcPath);
        mpHarness->Window().MdiArea()->setActiveSubWindow(mpImage->GetSubWindow());
        mpHarness->Window().SaveFile(QStringLiteral("Image Data..."));
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eSaveFile), 1);

        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly | QIODevice::Text));
        tcIntCamImage lcRead;
        QVERIFY(lcRead.ReadCsv(&lcFile));
        for (auto lpField : {&tsImageData::ImageType, &tsImageData::Rows, &tsImageData::Cols,
                             &tsImageData::StartRow, &tsImageData::StartCol, &tsImageData::VerticalBinSet,
                             &tsImageData::HorizontalBinSet, &tsImageData::ActiveCols,
                             &tsImageData::ActiveRows, &tsImageData::FrameSeqNo, &tsImageData::ImageNo})
            QCOMPARE(lcRead.*lpField, lcShown.*lpField);
        QCOMPARE(lcRead.Timestamp, lcShown.Timestamp);
        QCOMPARE(lcRead.Pixels, lcShown.Pixels);
        QCOMPARE(lcRead.Pixels.at(20 * kSimCols + 700), int(SimPixel16(1, 20, 700)));
    }

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpImage;
    QwtPlot* mpPlot = nullptr;
};

VX_VIEWER_TEST_MAIN(tcImageViewViewerTest, {"connectdock", "ccdcapture", "imageview"},
                    {"Connection", "Snapshot Control", "Snapshot Display"})

#include "e2e_viewer_test.moc"
