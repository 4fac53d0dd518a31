// The plugin host with plugin objects made in the test: start-up from PluginManager.ini (widgets
// in docks and MDI windows, menu entries, toolbar actions, separators), recreating the widgets that
// were open, saving them under "<." names, single-instance refusal, and switching plugin groups:
// what leaves (and hears nothing more of the window), what stays, and the settings kept across
// the switch.
#include "PluginHostRig.h"

#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace plugin_host_rig;

class tcPluginHostMenusTest : public QObject
{
    Q_OBJECT

private slots:
    void StartUpPlacesWidgetsAndBuildsMenus()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kHiddenDock, kShownDockA, kShownDockB, kMultiMdi});
        QSignalSpy lcPlaced(&lsRig.Window, SIGNAL(NewPluginLoaded(PravixWidget*)));
        lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Shown Dock A", "Shown Dock B", "Multi Mdi"}));

        QCOMPARE(lsRig.Host->CurrentGroup(), QStringLiteral("DEFAULT"));
        QCOMPARE(lsRig.Window.StatusTexts(), QStringList{"Loading plugin group \"DEFAULT\""});
        QCOMPARE(lsRig.MenuTexts(lsRig.PluginsMenu),
                 (QStringList{"&New", "Hidden Dock", "Shown Dock A", "Shown Dock B", "Multi Mdi"}));
        QCOMPARE(lsRig.MenuTexts(lsRig.NewMenu), QStringList{"Multi Mdi Widget"});
        QCOMPARE(lcPlaced.count(), 3);

        // A single-instance plugin not shown by default still gets its widget: a hidden dock that
        // waits in its area (not floating, where it would open over the dock column); its entry
        // is not ticked, as the dock is not shown.
        tcStubWidget* lpHidden = lsRig.WidgetOf(kHiddenDock);
        QVERIFY(lpHidden);
        QDockWidget* lpHiddenDock = lsRig.DockOf(lpHidden);
        QVERIFY(lpHiddenDock);
        QVERIFY(!lpHiddenDock->isFloating());
        QCOMPARE(lsRig.Window.dockWidgetArea(lpHiddenDock), Qt::RightDockWidgetArea);
        QVERIFY(lpHiddenDock->isHidden());
        QVERIFY(lsRig.MenuEntry("Hidden Dock")->isCheckable());
        QVERIFY(!lsRig.MenuEntry("Hidden Dock")->isChecked());
        QCOMPARE(lsRig.ToolActionsWithKey(lsRig.KeyOf(kHiddenDock)),
                 QList<QAction*>{lpHiddenDock->toggleViewAction()});

        // Docks made at start-up without a saved dock layout share their area as tabs; the option
        // that forces this is gone afterwards.
        QDockWidget* lpDockA = lsRig.DockOf(lsRig.WidgetOf(kShownDockA));
        QDockWidget* lpDockB = lsRig.DockOf(lsRig.WidgetOf(kShownDockB));
        QVERIFY(lpDockA && lpDockB);
        QVERIFY(!lpDockA->isHidden() && !lpDockA->isFloating());
        QCOMPARE(lsRig.Window.dockWidgetArea(lpDockA), Qt::RightDockWidgetArea);
        QVERIFY(lsRig.Window.tabifiedDockWidgets(lpDockA).contains(lpDockB));
        QVERIFY(!lsRig.Window.dockOptions().testFlag(QMainWindow::ForceTabbedDocks));
        const QRect lcScreen = QGuiApplication::primaryScreen()->availableGeometry();
        if (lcScreen.width() > lcScreen.height())
            QCOMPARE(lpDockA->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

        // A multi-instance plugin gets no widget, a "New" action and a plain menu entry.
        QVERIFY(lsRig.RecordOf(kMultiMdi)->Widgets.isEmpty());
        const QList<QAction*> lcNewActions = lsRig.ToolActionsWithKey(lsRig.KeyOf(kMultiMdi));
        QCOMPARE(lcNewActions.size(), 1);
        QCOMPARE(lcNewActions.first()->text(), QStringLiteral("New Multi Mdi Widget"));
        QVERIFY(!lsRig.MenuEntry("Multi Mdi")->isCheckable());

        // Every widget loaded its settings once, after all were made.
        for (const tsStubSpec& lsSpec : {kHiddenDock, kShownDockA, kShownDockB})
            QCOMPARE(lsRig.WidgetOf(lsSpec)->mnLoads, 1);
    }

    void SeparatorsAndUnknownNames()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kMultiMdi});
        const int lnSeparatorsBefore = lsRig.ToolSeparators();
        QTest::ignoreMessage(QtWarningMsg, "Plugin Nope was not found");
        // Only PLUGIN_ keys are offered; another key naming a plugin is ignored.
        lsRig.Start("[DEFAULT]\nPLUGIN_1=SEPARATOR\nPLUGIN_2=separator\nPLUGIN_3=Nope\nPLUGIN_4=Multi Mdi\n"
                    "Other=Shown Dock A\nplugin_5=Shown Dock A\n");

        QCOMPARE(lsRig.ToolSeparators() - lnSeparatorsBefore, 2);
        QCOMPARE(lsRig.MenuTexts(lsRig.PluginsMenu), (QStringList{"&New", "Multi Mdi"}));
        QVERIFY(lsRig.RecordOf(kShownDockA)->Widgets.isEmpty());
    }

    void LoadedListRecreatesWidgets()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kHiddenDock, kMultiMdi});
        lsRig.Settings.setValue("Multi Mdi 0/pos", QPoint(40, 30));
        lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Multi Mdi"}),
                    {"Multi<.Mdi<.3", "Hidden<.Dock", "Multi<.Mdi<.extra", "Unknown<.Plugin<.1"});

        // The number in the entry is not the instance: the first widget is number 0.
        QCOMPARE(lsRig.RecordOf(kMultiMdi)->Widgets.size(), 1);
        tcStubWidget* lpMdiWidget = lsRig.WidgetOf(kMultiMdi);
        QCOMPARE(lpMdiWidget->objectName(), QStringLiteral("Multi Mdi 0"));
        QMdiSubWindow* lpSubWindow = lpMdiWidget->GetSubWindow();
        QVERIFY(lpSubWindow);
        QCOMPARE(lpSubWindow->widget(), static_cast<QWidget*>(lpMdiWidget));
        QVERIFY(!lpSubWindow->isHidden());
        QCOMPARE(lpSubWindow->pos(), QPoint(40, 30));

        // Open at the last shutdown: shown although not shown by default.
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kHiddenDock));
        QVERIFY(lpDock);
        QVERIFY(!lpDock->isHidden());
        QVERIFY(!lpDock->isFloating());
        QVERIFY(lsRig.MenuEntry("Hidden Dock")->isChecked());
    }

    void SavedNamesRecreateTheSameWidgets()
    {
        QTemporaryDir lcDir;
        QStringList lcLoaded;
        {
            tsHostRig lsRig(lcDir.path(), {kHiddenDock, kShownDockA, kMultiMdi});
            lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Shown Dock A", "Multi Mdi"}));
            QAction* lpNew = lsRig.ToolActionsWithKey(lsRig.KeyOf(kMultiMdi)).first();
            lpNew->trigger();
            lpNew->trigger();
            QCOMPARE(lsRig.RecordOf(kMultiMdi)->Widgets.size(), 2);
            lsRig.WidgetOf(kMultiMdi, 0)->mnValue = 10;
            lsRig.WidgetOf(kMultiMdi, 1)->mnValue = 11;
            lsRig.WidgetOf(kMultiMdi, 1)->GetSubWindow()->move(25, 35);
            lsRig.WidgetOf(kHiddenDock)->mnValue = 12;
            lsRig.WidgetOf(kShownDockA)->mnValue = 13;

            lcLoaded = lsRig.Host->SaveWidgetSettings();
            // Blanks become "<."; plugins shown by default are not listed.
            QCOMPARE(lcLoaded, (QStringList{"Hidden<.Dock", "Multi<.Mdi<.0", "Multi<.Mdi<.1"}));
            QCOMPARE(lsRig.Settings.value("Shown Dock A/value").toInt(), 13);
            QCOMPARE(lsRig.Settings.value("Multi Mdi 1/pos").toPoint(), QPoint(25, 35));
            QVERIFY(!lsRig.Settings.value("Multi Mdi 1/geometry").toByteArray().isEmpty());
            QVERIFY(!lsRig.Settings.contains("Hidden Dock/geometry"));
            lsRig.Settings.sync();
        }

        tsHostRig lsRig(lcDir.path(), {kHiddenDock, kShownDockA, kMultiMdi});
        lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Shown Dock A", "Multi Mdi"}), lcLoaded);
        QCOMPARE(lsRig.RecordOf(kMultiMdi)->Widgets.size(), 2);
        QCOMPARE(lsRig.WidgetOf(kMultiMdi, 0)->mnValue, 10);
        QCOMPARE(lsRig.WidgetOf(kMultiMdi, 1)->mnValue, 11);
        QCOMPARE(lsRig.WidgetOf(kMultiMdi, 1)->GetSubWindow()->pos(), QPoint(25, 35));
        QCOMPARE(lsRig.WidgetOf(kHiddenDock)->mnValue, 12);
        QVERIFY(!lsRig.DockOf(lsRig.WidgetOf(kHiddenDock))->isHidden());
    }

    void SingleInstanceIsRefused()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kHiddenDock, kSingleMdi});
        lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Single Mdi"}));
        const int lnKey = lsRig.KeyOf(kHiddenDock);
        QPointer<tcStubWidget> lpWidget = lsRig.WidgetOf(kHiddenDock);
        QVERIFY(lpWidget);

        QVERIFY(!lsRig.Manager->CreateWidget(&lsRig.Window, lnKey, 1));
        // The entry shows the hidden dock, as its toolbar button does, and makes no second widget;
        // it is ticked while the dock is shown.
        lsRig.Window.show();
        QAction* lpEntry = lsRig.MenuEntry("Hidden Dock");
        QVERIFY(!lpEntry->isChecked());
        QVERIFY(!lsRig.DockOf(lpWidget)->isVisible());
        lpEntry->trigger();
        QVERIFY(lpEntry->isChecked());
        QVERIFY(lsRig.DockOf(lpWidget)->isVisible());
        lsRig.DockOf(lpWidget)->hide();
        lpEntry->trigger();
        QVERIFY(lpEntry->isChecked());
        QVERIFY(lsRig.DockOf(lpWidget)->isVisible());
        QCOMPARE(lsRig.RecordOf(kHiddenDock)->Widgets, QList<QWidget*>{lpWidget.data()});
        QCOMPARE(lsRig.Manager->GetAllWidgets().size(), 2);

        // A closed MDI window takes its widget with it; the entry then makes a new one, which loads
        // the settings the old one left.
        tcStubWidget* lpMdiWidget = lsRig.WidgetOf(kSingleMdi);
        lpMdiWidget->mnValue = 5;
        lsRig.Host->SaveWidgetSettings();
        lpMdiWidget->GetSubWindow()->close();
        FinishDeferredDeletes();
        QVERIFY(lsRig.RecordOf(kSingleMdi)->Widgets.isEmpty());
        QAction* lpMdiEntry = lsRig.MenuEntry("Single Mdi");
        lpMdiEntry->trigger();
        lpMdiEntry->trigger(); // shows the one it made
        QCOMPARE(lsRig.RecordOf(kSingleMdi)->Widgets.size(), 1);
        QCOMPARE(lsRig.WidgetOf(kSingleMdi)->mnValue, 5);

        QTest::ignoreMessage(QtWarningMsg, "tcMainGuiWindow::showPlugin Plugin 99 not loaded...");
        lsRig.Host->showPlugin(99, 0, true, false);
    }

    // Every entry a multi-instance plugin offers opens a window of its own, shown in the MDI area:
    // its "&Plugins" entry as its "&New" entry and its toolbar action do.
    void MultiInstanceEntriesOpenAWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Plugins menu") << QStringLiteral("plugins");
        QTest::newRow("New submenu") << QStringLiteral("new");
        QTest::newRow("toolbar") << QStringLiteral("toolbar");
    }
    void MultiInstanceEntriesOpenAWindow()
    {
        QFETCH(QString, entry);
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kMultiMdi});
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A", "Multi Mdi"}));
        lsRig.Window.show();
        QAction* lpAction = entry == QLatin1String("plugins") ? lsRig.MenuEntry("Multi Mdi")
                            : entry == QLatin1String("new")   ? lsRig.NewMenu->actions().value(0)
                                                              : lsRig.ToolActionsWithKey(lsRig.KeyOf(kMultiMdi)).value(0);
        QVERIFY(lpAction);
        QVERIFY(lsRig.RecordOf(kMultiMdi)->Widgets.isEmpty());
        for (int lnWindows = 1; lnWindows <= 2; ++lnWindows)
        {
            lpAction->trigger();
            QCOMPARE(lsRig.RecordOf(kMultiMdi)->Widgets.size(), lnWindows);
            tcStubWidget* lpWidget = lsRig.WidgetOf(kMultiMdi, lnWindows - 1);
            QVERIFY(lpWidget && lpWidget->GetSubWindow());
            QVERIFY(lpWidget->GetSubWindow()->isVisible());
        }
        QCOMPARE(lsRig.Mdi->subWindowList().size(), 2);
    }

    void GroupSwitchKeepsSettings()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kHiddenDock, kMultiMdi, kShownDockB});
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A", "Hidden Dock", "Multi Mdi", "Shown Dock B"}) +
                        GroupIni("CMV*", {"Shown Dock A"}),
                    {"Multi<.Mdi<.0"});
        lsRig.Window.show();
        const int lnHiddenKey = lsRig.KeyOf(kHiddenDock);
        const int lnMultiKey = lsRig.KeyOf(kMultiMdi);
        QPointer<tcStubWidget> lpStays = lsRig.WidgetOf(kShownDockA);
        QPointer<tcStubWidget> lpHidden = lsRig.WidgetOf(kHiddenDock);
        QPointer<tcStubWidget> lpMulti = lsRig.WidgetOf(kMultiMdi);
        QVERIFY(lpStays && lpHidden && lpMulti);
        lpHidden->mnValue = 7;
        lpMulti->mnValue = 9;
        lsRig.Window.ClearRecords();
        mnHeardByLeaving = 0;
        mnHeardByStaying = 0;
        for (QObject* lpLeaving : {static_cast<QObject*>(lpHidden.data()), static_cast<QObject*>(lpMulti.data())})
            connect(&lsRig.Window, &tcFakeHost::CameraHandleChanged, lpLeaving, [this]() { ++mnHeardByLeaving; });
        // A part of a leaving widget (a dock's page) listens too.
        auto* lpPage = new QObject(lpHidden.data());
        connect(&lsRig.Window, &tcFakeHost::CameraHandleChanged, lpPage, [this]() { ++mnHeardByLeaving; });
        connect(&lsRig.Window, &tcFakeHost::CameraHandleChanged, lpStays.data(), [this]() { ++mnHeardByStaying; });

        lsRig.Host->updatePluginMenu("cmv300");
        QCOMPARE(lsRig.Host->CurrentGroup(), QStringLiteral("CMV*"));
        QCOMPARE(lsRig.Window.StatusTexts(), QStringList{"Loading plugin group \"CMV*\""});
        // Listed in both groups: untouched.
        QCOMPARE(lsRig.RecordOf(kShownDockA)->Widgets, QList<QWidget*>{lpStays.data()});
        QCOMPARE(lsRig.MenuTexts(lsRig.PluginsMenu), (QStringList{"&New", "Shown Dock A"}));
        // Leaving the group: entries, toolbar actions and widgets go; the widgets saved first.
        QVERIFY(lsRig.MenuTexts(lsRig.NewMenu).isEmpty());
        QVERIFY(lsRig.ToolActionsWithKey(lnHiddenKey).isEmpty());
        QVERIFY(lsRig.ToolActionsWithKey(lnMultiKey).isEmpty());
        QVERIFY(lsRig.RecordOf(kHiddenDock)->Widgets.isEmpty());
        QVERIFY(lsRig.RecordOf(kMultiMdi)->Widgets.isEmpty());
        QCOMPARE(lsRig.Settings.value("Hidden Dock/value").toInt(), 7);
        QCOMPARE(lsRig.Settings.value("Multi Mdi 0/value").toInt(), 9);
        // The handle the switch announces next is the next camera's: widgets that leave, still
        // alive until the event loop deletes them, must not hear it; the one that stays does.
        QCOMPARE(mnHeardByLeaving, 0);
        emit lsRig.Window.CameraHandleChanged(kNextCameraHandle);
        QCOMPARE(mnHeardByLeaving, 0);
        QCOMPARE(mnHeardByStaying, 1);
        FinishDeferredDeletes();
        QVERIFY(!lpHidden);
        QVERIFY(!lpMulti);
        QVERIFY(lpStays);
        QVERIFY(lsRig.Mdi->subWindowList().isEmpty());

        // The same group again changes nothing and says nothing.
        lsRig.Host->updatePluginMenu("CMV8000");
        QCOMPARE(lsRig.Window.StatusTexts().size(), 1);

        // Back to the default group: the widgets are made again and load what their forerunners saved.
        lsRig.Host->updatePluginMenu("Rook7340");
        QCOMPARE(lsRig.Host->CurrentGroup(), QStringLiteral("DEFAULT"));
        QCOMPARE(lsRig.RecordOf(kShownDockA)->Widgets, QList<QWidget*>{lpStays.data()});
        QCOMPARE(lsRig.WidgetOf(kHiddenDock)->mnValue, 7);
        QCOMPARE(lsRig.WidgetOf(kMultiMdi)->mnValue, 9);
        QCOMPARE(lsRig.WidgetOf(kHiddenDock)->mnLoads, 1);
        QCOMPARE(lsRig.MenuTexts(lsRig.PluginsMenu),
                 (QStringList{"&New", "Shown Dock A", "Hidden Dock", "Multi Mdi", "Shown Dock B"}));
        QCOMPARE(lsRig.ToolActionsWithKey(lnMultiKey).size(), 1);
        QCOMPARE(lsRig.MenuTexts(lsRig.NewMenu), QStringList{"Multi Mdi Widget"});
        // Docks made while the window is on screen are shown as asked.
        QVERIFY(lsRig.DockOf(lsRig.WidgetOf(kShownDockB))->isVisible());
        QVERIFY(!lsRig.DockOf(lsRig.WidgetOf(kHiddenDock))->isVisible());
    }

    // Camera changes back and forth leave the toolbar as a start with the group leaves it: the
    // group's separators and actions in the group's order, nothing left over from the groups before.
    void GroupSwitchesLeaveTheToolbarOfAStart()
    {
        const QStringList lcDefault{"Shown Dock A", "SEPARATOR", "Hidden Dock", "SEPARATOR", "Multi Mdi"};
        const QStringList lcCmv{"Shown Dock A", "SEPARATOR", "Shown Dock B", "SEPARATOR", "Multi Mdi"};
        const QList<tsStubSpec> lcPlugins{kShownDockA, kHiddenDock, kMultiMdi, kShownDockB};
        QTemporaryDir lcStartDir;
        tsHostRig lsStart(lcStartDir.path(), lcPlugins);
        lsStart.Start(GroupIni("DEFAULT", lcCmv));
        const QStringList lcCmvAtStart = ToolbarLayout(lsStart);
        QCOMPARE(lcCmvAtStart.count(kSeparatorMark), lsStart.ToolSeparators());

        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), lcPlugins);
        lsRig.Start(GroupIni("DEFAULT", lcDefault) + GroupIni("CMV*", lcCmv));
        const QStringList lcDefaultAtStart = ToolbarLayout(lsRig);
        for (int lnRound = 0; lnRound < kSwitchRounds; ++lnRound)
        {
            lsRig.Host->updatePluginMenu("CMV8000");
            FinishDeferredDeletes();
            QCOMPARE(ToolbarLayout(lsRig), lcCmvAtStart);
            lsRig.Host->updatePluginMenu("Rook7340");
            FinishDeferredDeletes();
            QCOMPARE(ToolbarLayout(lsRig), lcDefaultAtStart);
        }
    }

    // A window without object name keeps its settings at the top level; it is listed under its
    // plugin's name and number, and the next start opens it again where it was, with its settings.
    void UnnamedWindowReturnsAfterARestart()
    {
        QTemporaryDir lcDir;
        const QString lcIni = GroupIni("DEFAULT", {"Image Window"});
        QStringList lcLoaded;
        {
            tsHostRig lsRig(lcDir.path(), {kUnnamedMdi});
            lsRig.Start(lcIni);
            QVERIFY(lsRig.RecordOf(kUnnamedMdi)->Widgets.isEmpty());
            lsRig.Host->showPlugin(lsRig.KeyOf(kUnnamedMdi), -1, true, true);
            tcStubWidget* lpWidget = lsRig.WidgetOf(kUnnamedMdi);
            QVERIFY(lpWidget && lpWidget->objectName().isEmpty());
            lpWidget->mnValue = 17;
            lpWidget->GetSubWindow()->move(30, 20);
            lcLoaded = lsRig.Host->SaveWidgetSettings();
            lsRig.Settings.sync();
        }
        QCOMPARE(lcLoaded, QStringList{"Image<.Window<.0"});

        tsHostRig lsRig(lcDir.path(), {kUnnamedMdi});
        QCOMPARE(lsRig.Settings.value("value").toInt(), 17); // the top level, as before
        lsRig.Start(lcIni, lcLoaded);
        tcStubWidget* lpWidget = lsRig.WidgetOf(kUnnamedMdi);
        QVERIFY2(lpWidget, "the image window is open again");
        QCOMPARE(lpWidget->mnValue, 17);
        QCOMPARE(lpWidget->GetSubWindow()->pos(), QPoint(30, 20));
        QCOMPARE(lsRig.Host->SaveWidgetSettings(), lcLoaded);
    }

    // Widgets a camera's plugin group brings load their settings as those made at start-up do,
    // also when the group is the first to make them.
    void SwitchedGroupsWidgetsLoadTheirSettings()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB, kHiddenDock});
        lsRig.Settings.setValue("Shown Dock B/value", 21);
        lsRig.Settings.setValue("Hidden Dock/value", 22);
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A"}) +
                    GroupIni("Orivo*", {"Shown Dock A", "Shown Dock B", "Hidden Dock"}));
        lsRig.Window.show();
        QVERIFY(lsRig.RecordOf(kShownDockB)->Widgets.isEmpty());

        lsRig.Host->updatePluginMenu("Orivo8000");
        QCOMPARE(lsRig.WidgetOf(kShownDockB)->mnLoads, 1);
        QCOMPARE(lsRig.WidgetOf(kShownDockB)->mnValue, 21);
        QCOMPARE(lsRig.WidgetOf(kHiddenDock)->mnValue, 22);
        QCOMPARE(lsRig.WidgetOf(kShownDockA)->mnLoads, 1); // stays, not loaded twice
    }

    void SavedDockPlaceServesADockOfAnotherGroup()
    {
        QTemporaryDir lcDir;
        const QString lcIni =
            GroupIni("DEFAULT", {"Shown Dock A"}) + GroupIni("CMV*", {"Shown Dock A", "Shown Dock B"});
        QByteArray lcDockState;
        {
            tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB});
            lsRig.Settings.setValue("last_connected_model", "CMV300");
            lsRig.Start(lcIni);
            lsRig.Window.show();
            lsRig.Window.addDockWidget(Qt::LeftDockWidgetArea, lsRig.DockOf(lsRig.WidgetOf(kShownDockB)));
            lcDockState = lsRig.Window.saveState();
        }

        // The next session starts with the default group; the window then restores its saved
        // layout, which knows a dock that does not exist yet.
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kShownDockB});
        lsRig.Settings.remove("last_connected_model");
        lsRig.Start(lcIni);
        QVERIFY(lsRig.RecordOf(kShownDockB)->Widgets.isEmpty());
        QVERIFY(lsRig.Window.restoreState(lcDockState));
        lsRig.Window.show();
        lsRig.Host->updatePluginMenu("CMV300");
        QDockWidget* lpDock = lsRig.DockOf(lsRig.WidgetOf(kShownDockB));
        QVERIFY(lpDock);
        QCOMPARE(lsRig.Window.dockWidgetArea(lpDock), Qt::LeftDockWidgetArea);
        QVERIFY(lpDock->isVisible());
    }

    void SwitchFromInsideAWidgetsOwnSlot()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kHiddenDock, kMultiMdi});
        lsRig.Start(GroupIni("DEFAULT", {"Hidden Dock", "Multi Mdi"}) + GroupIni("CMV*", {"Multi Mdi"}));
        QPointer<tcStubWidget> lpWidget = lsRig.WidgetOf(kHiddenDock);
        QVERIFY(lpWidget);
        bool lbAliveAfterSwitch = false;
        // As the connection dock does: a camera connects from inside the widget's slot and the
        // group it selects no longer offers the widget's plugin.
        lpWidget->mfOnPoke = [&]()
        {
            lsRig.Host->updatePluginMenu("CMV300");
            lbAliveAfterSwitch = !lpWidget.isNull();
        };
        QVERIFY(QMetaObject::invokeMethod(lpWidget, "Poke"));
        QVERIFY(lbAliveAfterSwitch);
        QVERIFY(lpWidget);
        QVERIFY(lsRig.RecordOf(kHiddenDock)->Widgets.isEmpty());
        FinishDeferredDeletes();
        QVERIFY(!lpWidget);
    }

    void CleanUpClosesEveryWidget()
    {
        QTemporaryDir lcDir;
        tsHostRig lsRig(lcDir.path(), {kShownDockA, kSingleMdi});
        lsRig.Start(GroupIni("DEFAULT", {"Shown Dock A", "Single Mdi"}));
        lsRig.Window.show();
        QPointer<tcStubWidget> lpDockWidget = lsRig.WidgetOf(kShownDockA);
        QPointer<tcStubWidget> lpMdiWidget = lsRig.WidgetOf(kSingleMdi);
        QVERIFY(lpDockWidget->isVisible() && lpMdiWidget->isVisible());

        lsRig.Manager->CleanUp();
        QVERIFY(lsRig.Manager->GetAllWidgets().isEmpty());
        // Closed, not deleted: they go with their docks and sub-windows when the window goes.
        QVERIFY(lpDockWidget && lpMdiWidget);
        QVERIFY(!lpDockWidget->isVisible() && !lpMdiWidget->isVisible());
    }

private:
    // The toolbar as the operator sees it: each action's text, a separator as "|".
    static QStringList ToolbarLayout(const tsHostRig& arRig)
    {
        QStringList lcLayout;
        for (const QAction* lpAction : arRig.ToolBar->actions())
            lcLayout.append(lpAction->isSeparator() ? QString::fromLatin1(kSeparatorMark) : lpAction->text());
        return lcLayout;
    }

    // A handle the next camera might have.
    static constexpr int kNextCameraHandle = 5;
    // Three changes there and back, as the operator saw the separators pile up.
    static constexpr int kSwitchRounds = 3;
    static constexpr char kSeparatorMark[] = "|";
    int mnHeardByLeaving = 0;
    int mnHeardByStaying = 0;
};

QTEST_MAIN(tcPluginHostMenusTest)
#include "plugin_host_menus_test.moc"
// The rig's widgets answer to their slots by name.
#include "moc_PluginHostRig.cpp"
