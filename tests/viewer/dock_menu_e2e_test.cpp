// The real viewer with the CCD camera's docks, offscreen, its window filling the screen: a dock
// opened from the "&Plugins" menu joins the right dock area as the current tab beside the
// connection and capture docks, whose tabs stay there to pick, and it is there again after a
// restart; the "&Plugins" ticks show the docks that are shown, not those merely made.
#include "DockTabs.h"
#include "MainGuiWindow.h"
#include "ViewerHarness.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace
{
constexpr char kCalibration[] = "Calibration";
const QStringList kNeverOpened{"ImageStats", "PeakFinder", "Factory Config"};
constexpr uint16_t kRows = 8;
constexpr uint16_t kCols = 64;
} // namespace

class tcDockMenuViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void MenuOpenedDockJoinsTheTabsAndComesBack()
    {
        tcViewerHarness lcHarness(tsSimCcdCamera{kRows, kCols, 0});
        FillTheScreen(lcHarness.OpenWindow());
        QCOMPARE(lcHarness.Warnings(), QStringList());
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));

        for (const QString& lcName : kNeverOpened)
            QVERIFY2(!Entry(lcHarness, lcName)->isChecked(), qPrintable(lcName));
        QVERIFY(Entry(lcHarness, "Connection")->isChecked());
        QVERIFY(!Entry(lcHarness, kCalibration)->isChecked());

        Entry(lcHarness, kCalibration)->trigger();
        VerifyCalibrationIsTheCurrentTab(lcHarness);
        if (QTest::currentTestFailed()) return;

        // The connection dock's tab is still there to pick.
        auto* lpConnection = qobject_cast<QDockWidget*>(lcHarness.Find("Camera ConnectionDock"));
        QVERIFY(lpConnection);
        QTabBar* lpBar = DockTabBarOf(lcHarness.Window(), lpConnection->windowTitle());
        QVERIFY(lpBar);
        QVERIFY(PickDockTab(lpBar, lpConnection->windowTitle()));
        QTRY_VERIFY(!lpConnection->visibleRegion().isEmpty());

        // A restart with the saved settings: the dock is back where it was.
        Entry(lcHarness, kCalibration)->trigger(); // current again
        QVERIFY(lcHarness.CloseWindow());
        FillTheScreen(lcHarness.OpenWindow());
        QCOMPARE(lcHarness.Warnings(), QStringList());
        VerifyCalibrationIsTheCurrentTab(lcHarness);
        for (const QString& lcName : kNeverOpened)
            QVERIFY2(!Entry(lcHarness, lcName)->isChecked(), qPrintable(lcName));
    }

private:
    static void FillTheScreen(tcMainGuiWindow& arWindow)
    {
        arWindow.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QVERIFY(QTest::qWaitForWindowExposed(&arWindow));
    }

    static QAction* Entry(tcViewerHarness& arHarness, const QString& acName)
    {
        for (QAction* lpMenu : arHarness.Window().menuBar()->actions())
            if (lpMenu->text() == QLatin1String("&Plugins") && lpMenu->menu())
                for (QAction* lpEntry : lpMenu->menu()->actions())
                    if (lpEntry->text() == acName) return lpEntry;
        qFatal("no Plugins entry %s", qPrintable(acName));
        return nullptr;
    }

    static void VerifyCalibrationIsTheCurrentTab(tcViewerHarness& arHarness)
    {
        auto* lpDock = qobject_cast<QDockWidget*>(arHarness.Find("CalibrationDock"));
        QVERIFY(lpDock);
        QTRY_VERIFY(lpDock->isVisible());
        QVERIFY(!lpDock->isFloating());
        QCOMPARE(arHarness.Window().dockWidgetArea(lpDock), Qt::RightDockWidgetArea);
        QVERIFY(Entry(arHarness, kCalibration)->isChecked());
        QTabBar* lpBar = nullptr;
        QTRY_VERIFY((lpBar = DockTabBarOf(arHarness.Window(), lpDock->windowTitle())) != nullptr);
        QCOMPARE(lpBar->tabText(lpBar->currentIndex()), lpDock->windowTitle());
        const QStringList lcTabs = DockTabTexts(lpBar);
        for (const char* lcDock : {"Camera ConnectionDock", "Snapshot ControlDock"})
        {
            auto* lpOther = qobject_cast<QDockWidget*>(arHarness.Find(QLatin1String(lcDock)));
            QVERIFY2(lpOther && lcTabs.contains(lpOther->windowTitle()), lcDock);
        }
    }
};

VX_VIEWER_TEST_MAIN(tcDockMenuViewerTest, {"connectdock", "ccdcapture", "ccdcorrect", "imagestats", "peakscan", "factorysetup"},
                    {"Connection", "Snapshot Control", "Calibration", "ImageStats", "PeakFinder", "Factory Config"})

#include "dock_menu_e2e_test.moc"
