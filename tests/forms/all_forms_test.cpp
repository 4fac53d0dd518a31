// Every form and dialog of the viewer and its plugins, run in the real viewer offscreen and judged by
// the layout check: the docks docked in the main window at its default size and at its minimum size
// (where the docks are at theirs), floating at their own minimum size and size hint, and every tool
// window and dialog at the size it opens with and at its minimum size. Each form is looked at in
// each of its states that show other controls (readout pages, connection methods, test patterns, an
// image in the information window). A form that fails leaves its picture under
// VX_LAYOUT_FAILURE_DIR; with VX_FORMS_PICTURES naming a folder, every form's picture is saved
// there for review.
//
// A new plugin adds its module and plugin name to VX_VIEWER_TEST_MAIN below (and its module to
// VX_FORMS_PLUGINS in CMakeLists.txt), its docks' states to DockViews and its windows and dialogs
// to WindowViews.
#include "FormScreenshot.h"
#include "LayoutCheck.h"
#include "LayoutSettling.h"
#include "LogWidget.h"
#include "OperatorFont.h"
#include "PlaybackControl.h"
#include "PluginDialog.h"
#include "PlotChooserWidget.h"
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QSpinBox>
#include <QToolBar>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_scale_widget.h>
#include <QMap>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr char kSnapshotDockName[] = "Snapshot Control";
// The screen the operator tries the viewer on, which the tiled windows share.
constexpr QSize kTrialScreen(1600, 1000);
// What the window manager of the trial (openbox) draws around a window: a 1 px edge at the sides,
// a 20 px title bar above and a 5 px handle below.
constexpr QSize kTrialFramePx(2, 25);
// The main window as it opened on that screen with fresh settings (the connection and snapshot
// docks beside the work area), the window manager's frame not counted.
constexpr QSize kTrialOpenedPx(1452, 975);
// The top of a 16-bit camera's colour range, whose colour bar labels ("60,000") are the widest.
constexpr int kWidestColourRange = 65535;
// The Range boxes' top for a source that names no bit depth: 1 shifted left by 30 bits.
constexpr int kUnknownDepthRangeMax = 1 << 30;
constexpr char kFactoryDockName[] = "Factory Config";
constexpr char kSpectralDockName[] = "Spectral Snapshot Control";
constexpr char kCmvDockName[] = "CMV Snapshot Control";
constexpr char kCisDockName[] = "CIS Snapshot Control";
// The longest values the image information window shows: the extremes of each header field, a
// type without a name and a time stamp whose parts all take two digits.
constexpr int kUnnamedImageType = 7;
constexpr int kLongImageRows = 2;
constexpr int kLongImageCols = 3;
// Enough for a report window to need its scroll bars.
constexpr int kReportLines = 200;
// Rounds of growing the main window until its MDI area holds a window at its size hint.
constexpr int kGrowRounds = 4;

enum teSize
{
    eDefaultSize, // docked: the main window as it opens; a window: as it opens
    eMinimumSize, // the smallest the operator can make it
    eHintSize     // a floating dock at its size hint
};

QString SizeName(teSize aeSize)
{
    switch (aeSize)
    {
    case eDefaultSize:
        return QStringLiteral("default size");
    case eMinimumSize:
        return QStringLiteral("minimum size");
    case eHintSize:
        return QStringLiteral("size hint");
    }
    return QString();
}

// One state of a form: Show brings it up (a dock's page chosen, a window shown) and returns the
// window to judge; Leave puts back what Show changed that later views must not see.
struct tsFormView
{
    std::function<QWidget*()> Show;
    std::function<void()> Leave = [] {};
};
} // namespace

class tcAllFormsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Pictures of an earlier run would show forms that may pass now.
        QDir(QStringLiteral(VX_LAYOUT_FAILURE_DIR)).removeRecursively();
        // Judged in the font the operator's viewer gets, not the wider offscreen fallback, so the
        // forms are laid out as the operator sees them.
        QApplication::setFont(OperatorFont());
        mpHarness = std::make_unique<tcViewerHarness>(tsSimCameraConfig());
        mpWindow = &mpHarness->OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(mpWindow));
        mcDefaultSize = mpWindow->size();
        QCOMPARE(mpHarness->Warnings(), QStringList());
        QVERIFY2(Dock(kConnectionDockName) && Dock(kSnapshotDockName), "both docks are shown by default");
        DockViews();
        WindowViews();
        ImageWindowViews();
        PlotWindowViews();
    }

    void cleanupTestCase()
    {
        mcPlotChoosers.clear();
        mpHarness.reset();
    }

    // Docked: the main window at the size it opens with, and at its minimum size, which leaves
    // each dock at its own minimum.
    void DockedForms_data() { AddRows(mcDockViews, {eDefaultSize, eMinimumSize}); }
    void DockedForms()
    {
        QFETCH(QString, view);
        QFETCH(int, size);
        const tsFormView& lrView = mcDockViews[view];
        QDockWidget* lpDock = qobject_cast<QDockWidget*>(lrView.Show());
        QVERIFY(lpDock);
        lpDock->setFloating(false);
        lpDock->show();
        // Tabbed docks: raising one brings its tab to the front.
        lpDock->raise();
        mpWindow->resize(size == eDefaultSize ? mcDefaultSize : QSize(1, 1));
        Judge(*mpWindow, view, size);
        lrView.Leave();
    }

    // Floating: each dock on its own, at its minimum size and at its size hint.
    void FloatingForms_data() { AddRows(mcDockViews, {eMinimumSize, eHintSize}); }
    void FloatingForms()
    {
        QFETCH(QString, view);
        QFETCH(int, size);
        const tsFormView& lrView = mcDockViews[view];
        QDockWidget* lpDock = qobject_cast<QDockWidget*>(lrView.Show());
        QVERIFY(lpDock);
        lpDock->setFloating(true);
        lpDock->show();
        lpDock->resize(size == eMinimumSize ? QSize(1, 1) : lpDock->sizeHint());
        Judge(*lpDock, view + QStringLiteral(" floating"), size);
        lpDock->setFloating(false);
        lrView.Leave();
    }

    // MDI windows maximized in the main window, which grows from its default size until the MDI
    // area holds the window at its size hint (an MDI window smaller than the area is the operator's
    // choice, and the area scrolls).
    void MdiForms_data() { AddRows(mcMdiViews, {eHintSize}); }
    void MdiForms()
    {
        QFETCH(QString, view);
        QFETCH(int, size);
        const tsFormView& lrView = mcMdiViews[view];
        auto* lpSubWindow = qobject_cast<QMdiSubWindow*>(lrView.Show());
        QVERIFY(lpSubWindow);
        lpSubWindow->showMaximized();
        mpWindow->resize(mcDefaultSize);
        QCoreApplication::processEvents();
        // Docks below their size hints take their share of the growth first: grow until the area
        // holds the window (a few rounds do).
        for (int lnRound = 0; lnRound < kGrowRounds; ++lnRound)
        {
            const QSize lcShort =
                (lpSubWindow->sizeHint() - mpWindow->MdiArea()->viewport()->size()).expandedTo(QSize(0, 0));
            if (lcShort.isNull()) break;
            mpWindow->resize(mpWindow->size() + lcShort);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        Judge(*mpWindow, view, size);
        lrView.Leave();
        mpWindow->resize(mcDefaultSize);
    }

    // Tool windows and dialogs: as they open, and at their minimum size.
    void WindowForms_data() { AddRows(mcWindowViews, {eDefaultSize, eMinimumSize}); }
    void WindowForms()
    {
        QFETCH(QString, view);
        QFETCH(int, size);
        const tsFormView& lrView = mcWindowViews[view];
        QWidget* lpWindow = lrView.Show();
        QVERIFY(lpWindow);
        QVERIFY(lpWindow->isWindow());
        if (!mcOpenSizes.contains(lpWindow)) mcOpenSizes.insert(lpWindow, lpWindow->size());
        lpWindow->resize(size == eDefaultSize ? mcOpenSizes.value(lpWindow) : QSize(1, 1));
        Judge(*lpWindow, view, size);
        lrView.Leave();
    }

    // Modal dialogs exist only while their command runs: each is judged from inside its run, as
    // it opens and at its minimum size.
    void ModalForms_data()
    {
        QTest::addColumn<QString>("dock");
        QTest::addColumn<QString>("button");
        QTest::newRow("Reference Calibration") << QString::fromLatin1(kSpectralDockName) << "SetReferenceBtn";
        QTest::newRow("Binning Setup") << QString::fromLatin1(kSnapshotDockName) << "configBinning";
    }
    void ModalForms()
    {
        QFETCH(QString, dock);
        QFETCH(QString, button);
        auto* lpButton = In<QAbstractButton>(qPrintable(dock), qPrintable(button));
        if (!lpButton) QSKIP("the dock is not loaded");
        const QString lcView = QString::fromLatin1(QTest::currentDataTag());
        bool lbRan = false;
        mpHarness->Prompt().AnswerModal(
            [&](QDialog& arDialog)
            {
                lbRan = true;
                arDialog.show();
                const QSize lcOpenSize = arDialog.size();
                for (int lnSize : {int(eDefaultSize), int(eMinimumSize)})
                {
                    arDialog.resize(lnSize == eDefaultSize ? lcOpenSize : QSize(1, 1));
                    Judge(arDialog, lcView, lnSize);
                }
                arDialog.hide();
                return int(QDialog::Rejected);
            });
        lpButton->setEnabled(true);
        lpButton->click();
        QVERIFY(lbRan);
    }

    // Window > Tile on the operator's 1600 x 1000 screen, the main window filling it or as it opens
    // there, with the image and the plot window (their controls
    // shown) and with one more of each: every window at the size the tiling gives it, the image
    // windows' pixel readout at its widest reading.
    void TiledForms_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("tiling");
        QTest::addColumn<bool>("filling");
        QTest::addColumn<bool>("panelsLate");
        for (bool lbFilling : {true, false})
            for (int lnExtra : {0, 1})
                for (const char* lpTiling : {"Tile", "tileVertically"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 windows, %2, %3")
                                                 .arg(2 + 2 * lnExtra)
                                                 .arg(QLatin1String(lpTiling),
                                                      lbFilling ? QStringLiteral("filling the screen")
                                                                : QStringLiteral("as it opens"))))
                        << lnExtra << QString::fromLatin1(lpTiling) << lbFilling << false;
        // As the operator does it: the windows tiled with their panels folded away, each panel
        // opened in its tile, then Window > Tile again.
        QTest::newRow("4 windows, Tile, as it opens, panels opened in the tiles")
            << 1 << QStringLiteral("Tile") << false << true;
    }
    void TiledForms()
    {
        QFETCH(int, extra);
        QFETCH(QString, tiling);
        QFETCH(bool, filling);
        QFETCH(bool, panelsLate);
        // The default docks alone beside the work area, as on a fresh start (the other views
        // opened every dock); the last views of this test, so no other view misses them.
        QVERIFY(QMetaObject::invokeMethod(mpWindow, "CloseAllDocks"));
        for (const char* lpName : {kConnectionDockName, kSnapshotDockName})
            if (QDockWidget* lpDock = DockWidgetOf(lpName)) lpDock->show();
        mpWindow->resize(filling ? kTrialScreen - kTrialFramePx : kTrialOpenedPx);
        QList<QMdiSubWindow*> lcAdded;
        for (int i = 0; i < extra; ++i)
            for (const char* lpName : {"New Snapshot Display", "New Plot Display"})
                for (QAction* lpAction : mpWindow->MainToolBar()->actions())
                    if (lpAction->text() == QLatin1String(lpName))
                    {
                        lpAction->trigger();
                        QMdiSubWindow* lpSub = mpWindow->MdiArea()->currentSubWindow();
                        QVERIFY(lpSub && !lcAdded.contains(lpSub));
                        lcAdded.append(lpSub);
                    }
        for (QMdiSubWindow* lpSub : mpWindow->MdiArea()->subWindowList())
        {
            QWidget* lpWidget = lpSub->widget();
            if (!lpWidget ||
                !(lpWidget->inherits("tcSnapshotWidget") || lpWidget->inherits("tcSpectrumWidget")))
                continue;
            lpSub->showNormal();
            // The Range boxes as a source that names no bit depth leaves them (the run command's
            // cameras), their values ten digits wide at most; the colour bar at its widest labels,
            // as under the run command's 16-bit CCD camera.
            for (const char* lpName : {"rangeLowBox", "rangeHighBox"})
                if (auto* lpBox = lpWidget->findChild<QSpinBox*>(QLatin1String(lpName)))
                    lpBox->setMaximum(std::max(lpBox->maximum(), kUnknownDepthRangeMax));
            if (auto* lpHigh = lpWidget->findChild<QSpinBox*>(QStringLiteral("rangeHighBox")))
                lpHigh->setValue(kWidestColourRange);
            if (auto* lpReadout = lpWidget->findChild<QLabel*>(QStringLiteral("trackerLabel")))
                lpReadout->setText(QStringLiteral("(3359, 2495, Val=-2.14748e+09)"));
        }
        // Window > Tile is the area's own tiling; the menu's Tile Vertically, the window's, stacks
        // them (the least height).
        const auto lfTile = [&]
        {
            if (tiling == QLatin1String("Tile"))
                mpWindow->MdiArea()->tileSubWindows();
            else
                QVERIFY(QMetaObject::invokeMethod(mpWindow, tiling.toLatin1().constData()));
        };
        ShowPanels(!panelsLate);
        lfTile();
        if (panelsLate)
        {
            SettlePostedLayouts();
            ShowPanels(true);
            SettlePostedLayouts();
            lfTile();
        }
        Judge(*mpWindow, QString::fromLatin1(QTest::currentDataTag()), eDefaultSize);
        for (QMdiSubWindow* lpSub : mpWindow->MdiArea()->subWindowList())
            if (!lcAdded.contains(lpSub)) lpSub->hide();
        for (QMdiSubWindow* lpSub : lcAdded)
            lpSub->close();
    }

private:
    // Opens or folds away the control panel of every image and plot window, by its expand button.
    void ShowPanels(bool abShown) const
    {
        for (QMdiSubWindow* lpSub : mpWindow->MdiArea()->subWindowList())
        {
            if (!lpSub->isVisible()) continue;
            QWidget* lpPanel = nullptr;
            for (const char* lpName : {"controlsPanel", "controlPanel"})
                if (!lpPanel) lpPanel = lpSub->widget()->findChild<QWidget*>(QLatin1String(lpName));
            auto* lpExpand = lpSub->widget()->findChild<QAbstractButton*>(QStringLiteral("expandButton"));
            if (lpPanel && lpExpand && lpPanel->isHidden() == abShown) lpExpand->click();
        }
    }

    PravixWidget* Dock(const char* acName) const
    {
        return mpWindow->findChild<PravixWidget*>(QLatin1String(acName));
    }
    template <typename tWidget> tWidget* In(const char* acDock, const char* acName) const
    {
        PravixWidget* lpDock = Dock(acDock);
        return lpDock ? lpDock->findChild<tWidget*>(QLatin1String(acName)) : nullptr;
    }
    // The dock widget the host put the plugin widget into (named after it).
    QDockWidget* DockWidgetOf(const char* acName) const
    {
        return mpWindow->findChild<QDockWidget*>(QLatin1String(acName) + QStringLiteral("Dock"));
    }
    // The plugin widget a dock holds, inside the frame that scrolls it.
    static QWidget* FormOf(const QDockWidget* apDock)
    {
        return apDock->findChild<PravixWidget*>();
    }
    void Click(const char* acDock, const char* acButton) const
    {
        if (auto* lpButton = In<QAbstractButton>(acDock, acButton)) lpButton->click();
    }
    static QWidget* ShowWindow(QWidget* apWindow)
    {
        if (apWindow) apWindow->show();
        return apWindow;
    }
    // A top-level window of this class; the first one found.
    static QWidget* TopLevel(const char* acClass)
    {
        for (QWidget* lpWidget : QApplication::topLevelWidgets())
            if (lpWidget->inherits(acClass)) return lpWidget;
        return nullptr;
    }

    // The states of the docks: each readout page of the snapshot control, each connection method.
    void DockViews()
    {
        mcDockViews.insert(QStringLiteral("Snapshot Control area readout"),
                           {[this]
                            {
                                Click(kSnapshotDockName, "areaReadButton");
                                return DockWidgetOf(kSnapshotDockName);
                            }});
        mcDockViews.insert(QStringLiteral("Snapshot Control binned readout"),
                           {[this]
                            {
                                Click(kSnapshotDockName, "binnedReadButton");
                                return DockWidgetOf(kSnapshotDockName);
                            },
                            [this] { Click(kSnapshotDockName, "areaReadButton"); }});
        auto* lpMethods = In<QComboBox>(kConnectionDockName, "connectionBox");
        for (int lnMethod = 0; lpMethods && lnMethod < lpMethods->count(); ++lnMethod)
            mcDockViews.insert(QStringLiteral("Camera Connection %1").arg(lpMethods->itemText(lnMethod)),
                               {[this, lpMethods, lnMethod]
                                {
                                    lpMethods->setCurrentIndex(lnMethod);
                                    return DockWidgetOf(kConnectionDockName);
                                },
                                [lpMethods] { lpMethods->setCurrentIndex(0); }});

        // The three calibration docks share the object name "Calibration" (and so the dock window's
        // name); each is told apart by its class, shown for its view and hidden again after it.
        const auto lfCalibration = [this](const char* acClass, const char* acView, int anTab)
        {
            QDockWidget* lpFound = nullptr;
            for (QDockWidget* lpDock : mpWindow->findChildren<QDockWidget*>())
                if (FormOf(lpDock) && FormOf(lpDock)->inherits(acClass)) lpFound = lpDock;
            if (!lpFound) return;
            auto* lpTabs = FormOf(lpFound)->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            mcDockViews.insert(QLatin1String(acView), {[lpFound, lpTabs, anTab]
                                                       {
                                                           if (lpTabs) lpTabs->setCurrentIndex(anTab);
                                                           return lpFound;
                                                       },
                                                       [lpFound] { lpFound->hide(); }});
        };
        lfCalibration("tcCalibrationDockWidget", "Calibration CCD", 0);
        lfCalibration("tcCISCalibrationDockWidget", "Calibration CIS Imaging", 0);
        lfCalibration("tcCISCalibrationDockWidget", "Calibration CIS GPIO", 1);
        lfCalibration("tcCMVCalibrationDockWidget", "Calibration CMV", 0);

        // The factory dock's hardware and network pages, each shown through its selector.
        const auto lfFactory = [this](const char* acView, const char* acSelector)
        {
            mcDockViews.insert(QLatin1String(acView), {[this, acSelector]
                                                       {
                                                           Click(kFactoryDockName, acSelector);
                                                           return DockWidgetOf(kFactoryDockName);
                                                       },
                                                       [this]
                                                       {
                                                           Click(kFactoryDockName, "rbHardwareParams");
                                                           if (QDockWidget* lpDock = DockWidgetOf(kFactoryDockName))
                                                               lpDock->hide(); // hidden by default
                                                       }});
        };
        lfFactory("Factory Config hardware", "rbHardwareParams");
        lfFactory("Factory Config network", "rbNetwork");
        lfFactory("Factory Config timing", "rbTimingFile");
        // The substrate page is unlocked by an access code; the view unlocks its selector directly.
        mcDockViews.insert(QStringLiteral("Factory Config substrate"),
                           {[this]
                            {
                                if (auto* lpSelector = In<QAbstractButton>(kFactoryDockName, "rbSubstrate"))
                                    lpSelector->setEnabled(true);
                                Click(kFactoryDockName, "rbSubstrate");
                                return DockWidgetOf(kFactoryDockName);
                            },
                            [this]
                            {
                                Click(kFactoryDockName, "rbHardwareParams");
                                if (auto* lpSelector = In<QAbstractButton>(kFactoryDockName, "rbSubstrate"))
                                    lpSelector->setEnabled(false);
                                if (QDockWidget* lpDock = DockWidgetOf(kFactoryDockName)) lpDock->hide();
                            }});

        // A dock of another plugin is judged at least as it opens, until its states are added above.
        for (QDockWidget* lpDock : mpWindow->findChildren<QDockWidget*>())
        {
            const QString lcName = FormOf(lpDock) ? FormOf(lpDock)->objectName() : lpDock->objectName();
            bool lbCovered = false;
            for (const QString& lcView : mcDockViews.keys())
                lbCovered = lbCovered || lcView.startsWith(lcName);
            if (!lbCovered) mcDockViews.insert(lcName, {[lpDock] { return lpDock; }});
        }
    }

    // The tool windows and dialogs, in each state that shows other controls.
    void WindowViews()
    {
        auto* lpImageInfo = In<QWidget>(kSnapshotDockName, "ImageInfo");
        const auto lfHideInfo = [lpImageInfo]
        {
            if (lpImageInfo) lpImageInfo->hide();
        };
        mcWindowViews.insert(QStringLiteral("Image Info empty"),
                             {[lpImageInfo] { return ShowWindow(lpImageInfo); }, lfHideInfo});
        mcWindowViews.insert(QStringLiteral("Image Info longest values"),
                             {[this, lpImageInfo]
                              {
                                  ShowWindow(lpImageInfo);
                                  emit mpWindow->ImageCallbackReceived(LongestImage());
                                  return lpImageInfo;
                              },
                              lfHideInfo});

        auto* lpPatterns = In<QDialog>(kSnapshotDockName, "TestPatternDialog");
        auto* lpPatternBox = In<QComboBox>(kSnapshotDockName, "PatternComboBox");
        for (int lnPattern = 0; lpPatternBox && lnPattern < lpPatternBox->count(); ++lnPattern)
            mcWindowViews.insert(
                QStringLiteral("Test Pattern Config %1").arg(lpPatternBox->itemText(lnPattern)),
                {[lpPatterns, lpPatternBox, lnPattern]
                 {
                     lpPatternBox->setCurrentIndex(lnPattern);
                     return ShowWindow(lpPatterns);
                 },
                 [lpPatterns] { lpPatterns->hide(); }});

        // The CIS dock's own test pattern dialog: two patterns, no parameters.
        if (auto* lpCisPatterns = In<QDialog>(kCisDockName, "TestPatternDialog"))
            mcWindowViews.insert(QStringLiteral("CIS Test Pattern Config"),
                                 {[lpCisPatterns] { return ShowWindow(lpCisPatterns); },
                                  [lpCisPatterns] { lpCisPatterns->hide(); }});

        // The viewer's about box (hidden, not closed: closing deletes it) and plugin information.
        mcWindowViews.insert(QStringLiteral("About Box"),
                             {[this]
                              {
                                  auto* lpBox = mpWindow->findChild<QDialog*>(QStringLiteral("tcAboutBox"));
                                  if (!lpBox) mpWindow->about();
                                  return ShowWindow(mpWindow->findChild<QDialog*>(QStringLiteral("tcAboutBox")));
                              },
                              [this]
                              {
                                  if (auto* lpBox = mpWindow->findChild<QDialog*>(QStringLiteral("tcAboutBox")))
                                      lpBox->hide();
                              }});
        auto* lpPlugins = new tcPluginDialog(mpWindow);
        lpPlugins->Fill(mpWindow->GetPlugins(), mpWindow->windowIcon()); // the harness's window
        mcWindowViews.insert(QStringLiteral("Plugin Information"),
                             {[lpPlugins] { return ShowWindow(lpPlugins); }, [lpPlugins] { lpPlugins->hide(); }});

        // A plot chooser lives in a window of the plot display's; here in a window of its own.
        for (const char* lpName : {kSnapshotDockName, kSpectralDockName, kCmvDockName, kCisDockName,
                                   kConnectionDockName})
        {
            PlotChooserWidget* lpChooser = Dock(lpName)->CreatePlotChooser(kNoPlotId);
            if (!lpChooser) continue;
            lpChooser->setParent(nullptr, Qt::Window);
            mcPlotChoosers.emplace_back(lpChooser);
            mcWindowViews.insert(
                QStringLiteral("%1 plot chooser").arg(QLatin1String(lpName)),
                {[lpChooser] { return ShowWindow(lpChooser); }, [lpChooser] { lpChooser->hide(); }});
        }

        QWidget* lpCameraInfo = nullptr;
        for (QWidget* lpChild : Dock(kConnectionDockName)->findChildren<QWidget*>())
            if (lpChild->inherits("tcCameraInfo")) lpCameraInfo = lpChild;
        mcWindowViews.insert(
            QStringLiteral("Camera Info"),
            {[lpCameraInfo] { return ShowWindow(lpCameraInfo); }, [lpCameraInfo] { lpCameraInfo->hide(); }});

        QWidget* lpLog = mpWindow->LogWindow();
        mcWindowViews.insert(QStringLiteral("Log"),
                             {[lpLog] { return ShowWindow(lpLog); }, [lpLog] { lpLog->hide(); }});
        QWidget* lpPlayback = mpWindow->PlaybackPanel();
        mcWindowViews.insert(QStringLiteral("Playback"), {[lpPlayback] { return ShowWindow(lpPlayback); },
                                                          [lpPlayback] { lpPlayback->hide(); }});

        mcWindowViews.insert(QStringLiteral("Report"), {[this] { return Report(); }});
        mcWindowViews.insert(QStringLiteral("Find"),
                             {[this] { return Find(false); }, [this] { HideFind(); }});
        mcWindowViews.insert(QStringLiteral("Find more"),
                             {[this] { return Find(true); }, [this] { HideFind(); }});
    }

    // The image display's window (opened once from the toolbar, its controls shown), its axis
    // dialog and the popup of its colour buttons.
    void ImageWindowViews()
    {
        QAction* lpNew = nullptr;
        for (QAction* lpAction : mpWindow->MainToolBar()->actions())
            if (lpAction->text() == QLatin1String("New Snapshot Display")) lpNew = lpAction;
        if (!lpNew) return;
        lpNew->trigger();
        QMdiSubWindow* lpSub = mpWindow->MdiArea()->currentSubWindow();
        QWidget* lpImage = lpSub ? lpSub->widget() : nullptr;
        if (!lpImage || !lpImage->inherits("tcSnapshotWidget")) return;
        if (auto* lpExpand = lpImage->findChild<QAbstractButton*>(QStringLiteral("expandButton"))) lpExpand->click();
        // Shown only while its own view is judged.
        lpSub->hide();
        mcMdiViews.insert(QStringLiteral("Snapshot Display"), {[lpSub]
                                                               {
                                                                   lpSub->show();
                                                                   return lpSub;
                                                               },
                                                               [lpSub] { lpSub->hide(); }});

        auto* lpPlot = lpImage->findChild<QwtPlot*>();
        mcWindowViews.insert(QStringLiteral("Edit Axis"),
                             {[lpImage, lpPlot]
                              {
                                  QWidget* lpAxis = lpPlot->axisWidget(QwtPlot::xBottom);
                                  QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
                                  return lpImage->findChild<QDialog*>(QStringLiteral("EditAxisDialog"));
                              },
                              [lpImage]
                              {
                                  if (auto* lpDialog = lpImage->findChild<QDialog*>(QStringLiteral("EditAxisDialog")))
                                      lpDialog->hide();
                              }});
        QWidget* lpPopup = nullptr;
        if (auto* lpPicker = lpImage->findChild<QWidget*>(QStringLiteral("backgroundPicker")))
            for (QWidget* lpChild : lpPicker->findChildren<QWidget*>())
                if (lpChild->inherits("ColorPickerPopup")) lpPopup = lpChild;
        if (lpPopup)
            mcWindowViews.insert(QStringLiteral("Colour popup"),
                                 {[this, lpPopup] { return ShowWindow(lpPopup); }, [lpPopup] { lpPopup->hide(); }});
    }

    // The plot display's window (opened once from the toolbar, its controls shown, on each of its
    // tabs), its curve dialog around the snapshot control's chooser, and its axis dialog with the
    // grid controls.
    void PlotWindowViews()
    {
        QAction* lpNew = nullptr;
        for (QAction* lpAction : mpWindow->MainToolBar()->actions())
            if (lpAction->text() == QLatin1String("New Plot Display")) lpNew = lpAction;
        if (!lpNew) return;
        lpNew->trigger();
        QMdiSubWindow* lpSub = mpWindow->MdiArea()->currentSubWindow();
        QWidget* lpPlotWindow = lpSub ? lpSub->widget() : nullptr;
        if (!lpPlotWindow || !lpPlotWindow->inherits("tcSpectrumWidget")) return;
        if (auto* lpExpand = lpPlotWindow->findChild<QAbstractButton*>(QStringLiteral("expandButton")))
            lpExpand->click();
        auto* lpTabs = lpPlotWindow->findChild<QTabWidget*>(QStringLiteral("toolBox"));
        lpSub->hide();
        for (int lnTab = 0; lpTabs && lnTab < lpTabs->count(); ++lnTab)
            mcMdiViews.insert(QStringLiteral("Plot Display %1").arg(lpTabs->tabText(lnTab)),
                              {[lpSub, lpTabs, lnTab]
                               {
                                   lpTabs->setCurrentIndex(lnTab);
                                   lpSub->show();
                                   return lpSub;
                               },
                               [lpSub] { lpSub->hide(); }});

        auto* lpPlot = lpPlotWindow->findChild<QwtPlot*>();
        mcWindowViews.insert(QStringLiteral("Plot Edit Axis"),
                             {[lpSub, lpPlotWindow, lpPlot]
                              {
                                  lpSub->show();
                                  QWidget* lpAxis = lpPlot->axisWidget(QwtPlot::yLeft);
                                  QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
                                  lpSub->hide();
                                  return lpPlotWindow->findChild<QDialog*>(QStringLiteral("EditAxisDialog"));
                              },
                              [lpPlotWindow]
                              {
                                  if (auto* lpDialog = lpPlotWindow->findChild<QDialog*>(QStringLiteral("EditAxisDialog")))
                                      lpDialog->hide();
                              }});
        mcWindowViews.insert(QStringLiteral("Select Data to Plot"),
                             {[lpSub, lpPlotWindow, lpPlot]
                              {
                                  auto* lpDialog = lpPlotWindow->findChild<QDialog*>(QStringLiteral("PlotChooser"));
                                  if (lpDialog) return ShowWindow(lpDialog);
                                  // A click on the legend's "Add Plot..." entry opens it.
                                  lpSub->show();
                                  auto* lpLegend = lpPlotWindow->findChild<QwtLegend*>();
                                  for (QwtPlotItem* lpItem : lpPlot->itemList())
                                      if (lpLegend && lpItem->title().text() == QLatin1String("Add Plot..."))
                                          if (QWidget* lpLabel = lpLegend->legendWidget(lpPlot->itemToInfo(lpItem)))
                                              QTest::mouseClick(lpLabel, Qt::LeftButton);
                                  lpSub->hide();
                                  return static_cast<QWidget*>(lpPlotWindow->findChild<QDialog*>(QStringLiteral("PlotChooser")));
                              },
                              [lpPlotWindow]
                              {
                                  if (auto* lpDialog = lpPlotWindow->findChild<QDialog*>(QStringLiteral("PlotChooser")))
                                      lpDialog->hide();
                              }});
    }

    // An image with the longest text each row of the information window can show.
    static tcIntCamImage LongestImage()
    {
        tcIntCamImage lcImage;
        lcImage.ImageType = kUnnamedImageType;
        lcImage.Rows = std::numeric_limits<int>::max();
        lcImage.Cols = std::numeric_limits<int>::max();
        lcImage.StartRow = std::numeric_limits<int>::min();
        lcImage.StartCol = std::numeric_limits<int>::min();
        lcImage.ActiveRows = kLongImageRows;
        lcImage.ActiveCols = kLongImageCols;
        lcImage.VerticalBinSet = std::numeric_limits<int>::min();
        lcImage.HorizontalBinSet = std::numeric_limits<int>::min();
        lcImage.FrameSeqNo = std::numeric_limits<int>::min();
        lcImage.ImageNo = -1; // shown unsigned: the largest number
        lcImage.MinPixel = std::numeric_limits<int>::min();
        lcImage.MaxPixel = std::numeric_limits<int>::min();
        lcImage.Pixels = QVector<int>(kLongImageRows * kLongImageCols, 0);
        lcImage.Timestamp = QDateTime(QDate(2024, 12, 28), QTime(22, 58, 58));
        return lcImage;
    }

    QWidget* Report()
    {
        if (!TopLevel("tcReportForm"))
        {
            QStringList lcLines;
            for (int lnLine = 0; lnLine < kReportLines; ++lnLine)
                lcLines.append(QStringLiteral("Report line %1 of the layout check").arg(lnLine));
            mpWindow->onShowTextString(lcLines.join(QLatin1Char('\n')), QStringLiteral("Layout Report"));
        }
        return ShowWindow(TopLevel("tcReportForm"));
    }

    QWidget* Find(bool abMore)
    {
        QWidget* lpReport = Report();
        if (!lpReport) return nullptr;
        if (auto* lpFind = lpReport->findChild<QAbstractButton*>(QStringLiteral("mpFind"))) lpFind->click();
        QWidget* lpDialog = nullptr;
        for (QDialog* lpChild : lpReport->findChildren<QDialog*>())
            if (lpChild->inherits("tcFindDialog")) lpDialog = lpChild;
        if (!lpDialog) return nullptr;
        if (auto* lpMore = lpDialog->findChild<QAbstractButton*>(QStringLiteral("mpMoreButton")))
            lpMore->setChecked(abMore);
        return ShowWindow(lpDialog);
    }

    void HideFind()
    {
        if (QWidget* lpReport = TopLevel("tcReportForm"))
            for (QDialog* lpChild : lpReport->findChildren<QDialog*>())
                if (lpChild->inherits("tcFindDialog")) lpChild->hide();
    }

    static void AddRows(const QMap<QString, tsFormView>& acViews, const QList<teSize>& acSizes)
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("size");
        for (auto lpView = acViews.cbegin(); lpView != acViews.cend(); ++lpView)
            for (teSize leSize : acSizes)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(lpView.key(), SizeName(leSize))))
                    << lpView.key() << int(leSize);
    }

    // Lets the window settle at its size, then checks it; a failing form leaves its picture.
    void Judge(QWidget& arWindow, const QString& acView, int anSize)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&arWindow));
        SettlePostedLayouts();
        const QString lcName = QStringLiteral("%1-%2").arg(acView, SizeName(static_cast<teSize>(anSize)));
        const QString lcPictures = qEnvironmentVariable("VX_FORMS_PICTURES");
        if (!lcPictures.isEmpty()) SaveFormScreenshot(arWindow, lcPictures, lcName);

        const tcLayoutCheck lcCheck(arWindow);
        if (lcCheck.Passed()) return;
        const QString lcPicture = SaveFormScreenshot(arWindow, QStringLiteral(VX_LAYOUT_FAILURE_DIR), lcName);
        QFAIL(qPrintable(QStringLiteral("%1 at %2 x %3:\n  %4\npicture: %5")
                             .arg(acView)
                             .arg(arWindow.width())
                             .arg(arWindow.height())
                             .arg(lcCheck.Lines().join(QStringLiteral("\n  ")),
                                  lcPicture.isEmpty() ? QStringLiteral("(not saved)") : lcPicture)));
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    tcMainGuiWindow* mpWindow = nullptr;
    QSize mcDefaultSize;
    QMap<QString, tsFormView> mcDockViews;
    QMap<QString, tsFormView> mcWindowViews;
    QMap<QString, tsFormView> mcMdiViews;
    QMap<QWidget*, QSize> mcOpenSizes;
    std::vector<std::unique_ptr<PlotChooserWidget>> mcPlotChoosers;
};

VX_VIEWER_TEST_MAIN(tcAllFormsTest,
                    {"connectdock", "ccdcapture", "imageview", "spectrumplot", "spectracapture", "ccdcorrect",
                     "ciscorrect", "cmvcorrect", "cmvcapture", "ciscapture", "factorysetup", "imagestats", "peakscan"},
                    {"Connection", "Snapshot Control", "Snapshot Display", "Plot Display", "Spectral Snapshot Control",
                     "Calibration", "CIS Calibration", "CMV Calibration", "CMV Snapshot Control", "CIS Snapshot Control",
                     "Factory Config", "ImageStats", "PeakFinder"})

#include "all_forms_test.moc"
