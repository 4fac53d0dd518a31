// Docks the operator opens from the "&Plugins" menu or the toolbar: on a window that leaves no room
// beside it they join the right dock area as a tab (their tab current, the other tabs still there
// to pick), also after a restart; one the operator floated before opens where it was put. The
// "&Plugins" ticks show which docks are shown.
#include "DockTabs.h"
#include "PluginHostRig.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace plugin_host_rig;

namespace
{
const QStringList kAllTabs{"Hidden Dock", "Shown Dock A", "Shown Dock B"};
// Docks of two groups, hidden until opened, that share one name as the calibration docks do;
// the list entry of that name belongs to the first alone.
const tsStubSpec kNamesake{"Shared", false, false, false, false, "Shared"};
const tsStubSpec kOtherNamesake{"Other Shared", false, false, false, false, "Shared"};

// The window fills the screen: no room beside it for a floating dock.
void ShowFillingTheScreen(QMainWindow& arWindow)
{
    arWindow.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    arWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arWindow));
}

// The dock shows as the current tab among the docks of the right area, all of whose tabs are there.
void VerifyCurrentTab(tsHostRig& arRig, QDockWidget* apDock)
{
    QVERIFY(apDock->isVisible());
    QVERIFY(!apDock->isFloating());
    QCOMPARE(arRig.Window.dockWidgetArea(apDock), Qt::RightDockWidgetArea);
    QTabBar* lpBar = nullptr;
    QTRY_VERIFY((lpBar = DockTabBarOf(arRig.Window, apDock->windowTitle())) != nullptr);
    QStringList lcTabs = DockTabTexts(lpBar);
    lcTabs.sort();
    QCOMPARE(lcTabs, kAllTabs);
    QCOMPARE(lpBar->tabText(lpBar->currentIndex()), apDock->windowTitle());
}

// Opens the dock as the operator does, by its "&Plugins" entry or its toolbar button.
void Open(tsHostRig& arRig, QDockWidget* apDock, bool abFromMenu)
{
    if (abFromMenu)
        arRig.MenuEntry("Hidden Dock")->trigger();
    else
        apDock->toggleViewAction()->trigger();
    QCoreApplication::processEvents();
}

// Opens or closes the plugin's dock as the operator does, by its "&Plugins" entry or the dock's
// close button; its forerunners of earlier groups are gone first.
QDockWidget* SetOpen(tsHostRig& arRig, const tsStubSpec& asSpec, bool abOpen)
{
    FinishDeferredDeletes();
    QDockWidget* lpDock = arRig.DockOf(arRig.WidgetOf(asSpec));
    if (!lpDock) return nullptr;
    if (abOpen)
        arRig.MenuEntry(QString::fromLatin1(asSpec.Name))->trigger();
    else
        lpDock->close();
    QCoreApplication::processEvents();
    return lpDock;
}
} // namespace

class tcPluginHostDocksTest : public QObject
{
    Q_OBJECT

private slots:
    void OpenedDockJoinsTheTabs_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QStringList>("group");
        const QStringList lcHiddenLast{"Shown Dock A", "Shown Dock B", "Hidden Dock"};
        const QStringList lcHiddenFirst{"Hidden Dock", "Shown Dock A", "Shown Dock B"};
        QTest::newRow("Plugins menu, made after the shown docks") << true << lcHiddenLast;
        QTest::newRow("toolbar, made after the shown docks") << false << lcHiddenLast;
        QTest::newRow("Plugins menu, made before any other dock") << true << lcHiddenFirst;
        QTest::newRow("toolbar, made before any other dock") << false << lcHiddenFirst;
    }
    void OpenedDockJoinsTheTabs()
    {
        QFETCH(bool, fromMenu);
        QFETCH(QStringList, group);
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB, kHiddenDock});
        lsRig.Start(GroupIni("DEFAULT", group));
        ShowFillingTheScreen(lsRig.Window);
        const QRect lcWindow = lsRig.Window.geometry();
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kHiddenDock));
        QVERIFY(lpDock && lpDock->isHidden());

        Open(lsRig, lpDock, fromMenu);
        VerifyCurrentTab(lsRig, lpDock);
        QVERIFY(lsRig.MenuEntry("Hidden Dock")->isChecked());
        QCOMPARE(lsRig.Window.geometry(), lcWindow);

        // The other docks stay reachable behind their tabs.
        QTabBar* lpBar = DockTabBarOf(lsRig.Window, lpDock->windowTitle());
        QVERIFY(PickDockTab(lpBar, QStringLiteral("Shown Dock A")));
        QDockWidget* lpDockA = lsRig.DockOf(lsRig.WidgetOf(kShownDockA));
        QTRY_VERIFY(!lpDockA->visibleRegion().isEmpty());
        QVERIFY(lpDock->visibleRegion().isEmpty());
    }

    // The ticks follow the dock through every way it is shown or hidden.
    void MenuTicksShowWhatIsShown()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kHiddenDock});
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A", "Hidden Dock"}));
        ShowFillingTheScreen(lsRig.Window);
        QAction* lpEntry = lsRig.MenuEntry("Hidden Dock");
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kHiddenDock));
        QDockWidget* lpDockA = lsRig.DockOf(lsRig.WidgetOf(kShownDockA));
        QVERIFY2(!lpEntry->isChecked(), "never opened");
        QVERIFY(lsRig.MenuEntry("Shown Dock A")->isChecked());

        lpEntry->trigger();
        QVERIFY(lpDock->isVisible() && lpEntry->isChecked());
        // Unticking the entry of a shown dock leaves the dock and its tick.
        lpEntry->trigger();
        QVERIFY(lpDock->isVisible() && lpEntry->isChecked());
        lpDock->close(); // its title bar's close button
        QVERIFY(!lpEntry->isChecked());
        lpDock->toggleViewAction()->trigger(); // its toolbar button shows it
        QVERIFY(lpDock->isVisible() && lpEntry->isChecked());
        lpDock->toggleViewAction()->trigger(); // and hides it
        QVERIFY(!lpEntry->isChecked());
        lpDockA->hide(); // as "Close All Docks" does
        QVERIFY(!lsRig.MenuEntry("Shown Dock A")->isChecked());
    }

    // A dock whose plugin leaves with its camera's group comes back with that group as it left:
    // open or closed, whatever its namesake of the other group did meanwhile and whatever the
    // list read at start-up says.
    void DockComesBackAsItLeft_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("namesakeOpen");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("opened, namesake closed") << true << false << QStringList();
        QTest::newRow("opened, namesake opened") << true << true << QStringList();
        QTest::newRow("closed, namesake opened") << false << true << QStringList();
        QTest::newRow("closed, namesake opened, listed at start-up") << false << true << QStringList{"Shared"};
        QTest::newRow("closed, namesake closed, listed at start-up") << false << false << QStringList{"Shared"};
    }
    void DockComesBackAsItLeft()
    {
        QFETCH(bool, open);
        QFETCH(bool, namesakeOpen);
        QFETCH(QStringList, loaded);
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kNamesake, kOtherNamesake});
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A", "Shared"}) +
                        GroupIni("Rook*", {"Shown Dock A", "Other Shared"}),
                    loaded);
        ShowFillingTheScreen(lsRig.Window);
        QVERIFY(SetOpen(lsRig, kNamesake, open));

        lsRig.Host->updatePluginMenu("Rook7340");
        QVERIFY(SetOpen(lsRig, kOtherNamesake, namesakeOpen));
        lsRig.Host->updatePluginMenu("SIM-1024");
        FinishDeferredDeletes();
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kNamesake));
        QVERIFY(lpDock);
        QCOMPARE(!lpDock->isHidden(), open);
        QCOMPARE(lsRig.MenuEntry("Shared")->isChecked(), open);
        QVERIFY(!lpDock->isFloating());
        QCOMPARE(lsRig.Window.dockWidgetArea(lpDock), Qt::RightDockWidgetArea);

        // The namesake too, on the way back to its group.
        lsRig.Host->updatePluginMenu("Rook7340");
        FinishDeferredDeletes();
        lpDock = lsRig.DockOf(lsRig.WidgetOf(kOtherNamesake));
        QVERIFY(lpDock);
        QCOMPARE(!lpDock->isHidden(), namesakeOpen);
        QCOMPARE(lsRig.MenuEntry("Other Shared")->isChecked(), namesakeOpen);
    }

    void DockPlaceSurvivesARestart_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::addColumn<bool>("floatedBefore");
        QTest::newRow("opened from the menu before") << true << false;
        QTest::newRow("never opened before") << false << false;
        QTest::newRow("floated by the operator before") << true << true;
    }
    void DockPlaceSurvivesARestart()
    {
        QFETCH(bool, openedBefore);
        QFETCH(bool, floatedBefore);
        QTemporaryDir lcDir;
        const QString lcIni = GroupIni("DEFAULT", {"Shown Dock A", "Shown Dock B", "Hidden Dock"});
        QStringList lcLoaded;
        QByteArray lcState;
        QRect lcFloatPlace;
        {
            tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB, kHiddenDock});
            lsRig.Start(lcIni);
            ShowFillingTheScreen(lsRig.Window);
            QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kHiddenDock));
            if (openedBefore) Open(lsRig, lpDock, true);
            if (floatedBefore)
            {
                // Floated, put over the work area below the bars, then closed.
                lpDock->setFloating(true);
                QWidget* lpWork = lsRig.Window.centralWidget();
                lcFloatPlace = QRect(lpWork->mapToGlobal(QPoint(10, 10)), QSize(150, 160));
                lpDock->setGeometry(lcFloatPlace);
                lpDock->close();
            }
            lcLoaded = lsRig.Host->SaveWidgetSettings();
            lcState = lsRig.Window.saveState();
            lsRig.Settings.sync();
        }

        tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB, kHiddenDock});
        lsRig.Start(lcIni, lcLoaded);
        QVERIFY(lsRig.Window.restoreState(lcState));
        lsRig.Host->AfterLayoutRestored();
        ShowFillingTheScreen(lsRig.Window);
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kHiddenDock));
        QAction* lpEntry = lsRig.MenuEntry("Hidden Dock");
        QVERIFY(lpDock);
        QCOMPARE(lpEntry->isChecked(), openedBefore && !floatedBefore);
        if (!lpDock->isVisible()) Open(lsRig, lpDock, true);
        QVERIFY(lpEntry->isChecked());
        if (floatedBefore)
        {
            QVERIFY(lpDock->isFloating() && lpDock->isVisible());
            QCOMPARE(lpDock->geometry(), lcFloatPlace);
        }
        else
            VerifyCurrentTab(lsRig, lpDock);
    }
};

QTEST_MAIN(tcPluginHostDocksTest)
#include "plugin_host_docks_test.moc"
