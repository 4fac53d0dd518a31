// The main window's menus and views: every menu's entries in order with shortcuts and status
// tips, the style items, "Tab Windows", tiling, "Close All Docks", and the entries that open the
// viewer's own windows (settings text, about box, plugin information).
#include "AboutBox.h"
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "ReportForm.h"
#include "ScriptedPrompt.h"
#include "Startup.h"
#include "WindowListMenu.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

namespace
{
// Entries the file operations, recording and the Tools menu add to these menus: not this test's.
const QStringList kAddedElsewhere{QStringLiteral("&Open File..."), QStringLiteral("&Print..."),
                                  QStringLiteral("&Copy"), QStringLiteral("Add tool...")};

// "text|shortcut|status tip" per entry; "-" for a separator; "text>" for a submenu.
QStringList Entries(const QMenu* apMenu)
{
    // Builds one line per action in menu order, so one QCOMPARE checks text, shortcut, status tip
    // and position together. For example, the Exit entry becomes "E&xit|Ctrl+Q|Exit the
    // application", and an entry with neither shortcut nor tip becomes "Settings...||".
    QStringList lcLines;
    for (const QAction* lpAction : apMenu->actions())
    {
        // Separators and submenus are tested before the kAddedElsewhere filter, so they are always
        // listed. Only plain entries named there are dropped, which keeps the expected lists apart
        // from the file, recording and Tools code.
        if (lpAction->isSeparator())
            lcLines << QStringLiteral("-");
        else if (lpAction->menu())
            lcLines << lpAction->text() + QLatin1Char('>');
        else if (!kAddedElsewhere.contains(lpAction->text()))
            lcLines << QStringLiteral("%1|%2|%3")
                           .arg(lpAction->text(), lpAction->shortcut().toString(), lpAction->statusTip());
    }
    return lcLines;
}

// Compares the exact title, ampersand included, and returns the first menu that matches, or null
// when none does.
QMenu* MenuOf(const QMainWindow& arWindow, const QString& acTitle)
{
    for (QAction* lpAction : arWindow.menuBar()->actions())
        if (lpAction->menu() && lpAction->text() == acTitle) return lpAction->menu();
    return nullptr;
}
} // namespace

class tcMainWinMenusTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole test case. The plugin list file lives in the temporary directory and
    // lists one plugin under DEFAULT, and each window is pointed at it in Open.
    void initTestCase()
    {
        SetApplicationIdentity();
        QVERIFY(mTemp.isValid());
        mcPluginFile = mTemp.filePath(QStringLiteral("PluginManager.ini"));
        QFile lcFile(mcPluginFile);
        QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Text));
        lcFile.write("[DEFAULT]\nPLUGIN_1=Nothing\n");
    }

    // Every test starts from an untabbed window; tabWindowsTick reopens a tabbed one by calling
    // cleanup and Open itself.
    void init() { Open(false); }

    // Settings are cleared first, so a style, tab mode or marker written by an earlier test does
    // not carry over. tab_windows is written before the window is built, which is how
    // tabWindowsTick gets a window restored in tabbed mode.
    void Open(bool abTabbed)
    {
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->clear();
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
        lpSettings->setValue(QStringLiteral("tab_windows"), abTabbed);
        mPrompt.ClearRecords();
        mpWindow = std::make_unique<tcMainGuiWindow>();
        // The global pointer is set before Init, so anything Init reaches through tcAppGlobal
        // already sees this window.
        tcAppGlobal::Instance().mpMainWindow = mpWindow.get();
        // Set before Init, so Init can find the plugin list written in initTestCase.
        mpWindow->setProperty(kPluginFileProperty, mcPluginFile);
        mpWindow->Init();
        mpWindow->resize(1000, 700);
        mpWindow->show();
        // Later checks of geometry and viewport sizes need the window to be mapped first.
        QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    }

    void cleanup()
    {
        // Closing the window closes its report windows, which delete themselves.
        mpWindow->close();
        // Flushing deferred deletes runs those deletions before the window object goes, so no
        // report window survives into the next test. The global pointer is cleared before the
        // reset, so it never points at a destroyed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tcAppGlobal::Instance().mpMainWindow = nullptr;
        mpWindow.reset();
    }

    // The callback handler singleton is destroyed once, after the last test and after its window
    // is gone.
    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void menus()
    {
        QStringList lcTitles;
        for (const QAction* lpAction : mpWindow->menuBar()->actions())
            lcTitles << (lpAction->isSeparator() ? QStringLiteral("-") : lpAction->text());
        QCOMPARE(lcTitles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Plugins"),
                                        QStringLiteral("&View"), QStringLiteral("&Windows"), QStringLiteral("-"),
                                        QStringLiteral("&Tools"), QStringLiteral("&Help")}));

        const QString lcInjectTip = QStringLiteral("Load an image file as if it came from the camera.");
        struct tsMenu
        {
            QString Title;
            QStringList Entries;
        };
        // In File, Open File and Print are filtered out, which is why two separators sit together
        // there. Likewise Edit starts with a separator once Copy is dropped.
        const QList<tsMenu> lcMenus{
            {QStringLiteral("&File"),
             {QStringLiteral("&New>"), QStringLiteral("&Save>"), QStringLiteral("&Inject Image File>"),
              QStringLiteral("&Inject Image File...||") + lcInjectTip, QStringLiteral("-"), QStringLiteral("-"),
              QStringLiteral("E&xit|Ctrl+Q|Exit the application")}},
            {QStringLiteral("&Edit"), {QStringLiteral("-"), QStringLiteral("Settings...||")}},
            {QStringLiteral("&View"),
             {QStringLiteral("Main Toolbar||"), QStringLiteral("Tab Windows||"), QStringLiteral("Close All Docks||"),
              QStringLiteral("-"), QStringLiteral("Show Log||Show the application Log"), QStringLiteral("Cameras||"),
              QStringLiteral("Playback/Record||Show Playback/Record controls"), QStringLiteral("Style>")}},
            {QStringLiteral("&Windows"),
             {QStringLiteral("Cl&ose|Ctrl+F4|Close the active window"), QStringLiteral("Close &All||Close all the windows"),
              QStringLiteral("-"), QStringLiteral("&Tile||Tile the windows"), QStringLiteral("&Cascade||Cascade the windows"),
              QStringLiteral("-"), QStringLiteral("Ne&xt||Move the focus to the next window"),
              QStringLiteral("Pre&vious||Move the focus to the previous window"), QStringLiteral("-"),
              QStringLiteral("Tile Horizontally||"), QStringLiteral("Tile Vertically||"), QStringLiteral("-")}},
            {QStringLiteral("&Help"),
             {QStringLiteral("&About Korvo Viewer||Show the application's About box"),
              QStringLiteral("&About QT||Show the Qt library's About box."), QStringLiteral("-"),
              QStringLiteral("&Show Plugins||Show the plugin information dialog")}}};
        for (const tsMenu& lrMenu : lcMenus)
        {
            QMenu* lpMenu = MenuOf(*mpWindow, lrMenu.Title);
            QVERIFY2(lpMenu, qPrintable(lrMenu.Title));
            QCOMPARE(Entries(lpMenu), lrMenu.Entries);
        }
        // The cast succeeds only if the Windows menu is a QtWindowListMenu, and that menu must be
        // tied to the window's own MDI area.
        QVERIFY(qobject_cast<QtWindowListMenu*>(MenuOf(*mpWindow, QStringLiteral("&Windows"))));
        QCOMPARE(mpWindow->WindowListMenu()->mdiArea(), mpWindow->MdiArea());

        // The style submenu: one checkable item per style the factory knows, in its order.
        QMenu* lpStyles = nullptr;
        // The submenu's text is "Style", with no ampersand and without the ">" that Entries
        // appends.
        for (QAction* lpAction : MenuOf(*mpWindow, QStringLiteral("&View"))->actions())
            if (lpAction->menu() && lpAction->text() == QStringLiteral("Style")) lpStyles = lpAction->menu();
        QVERIFY(lpStyles);
        QStringList lcStyleTexts;
        int lnTicked = 0;
        for (const QAction* lpAction : lpStyles->actions())
        {
            lcStyleTexts << lpAction->text();
            QVERIFY(lpAction->isCheckable());
            lnTicked += lpAction->isChecked() ? 1 : 0;
        }
        QStringList lcExpected;
        // The expected order is the factory's key order with " Style" appended, e.g. key "Fusion"
        // gives "Fusion Style".
        for (const QString& lrKey : QStyleFactory::keys())
            lcExpected << QStringLiteral("%1 Style").arg(lrKey);
        QCOMPARE(lcStyleTexts, lcExpected);
        QCOMPARE(lnTicked, 1); // the current style's
    }

    // Finds the Fusion item by its data, not its text, and expects triggering it to write
    // kStyleKey and install QFusionStyle.
    void styleItemWritesSetting()
    {
        QAction* lpFusion = nullptr;
        for (QAction* lpAction : mpWindow->findChildren<QAction*>())
            if (lpAction->data().toString() == QStringLiteral("Fusion")) lpFusion = lpAction;
        QVERIFY(lpFusion);
        lpFusion->trigger();
        QCOMPARE(tcAppGlobal::Instance().GetSettings()->value(kStyleKey).toString(), QStringLiteral("Fusion"));
        // The style's class name shows which style object is installed, whatever the item's text
        // says.
        QCOMPARE(QString::fromLatin1(QApplication::style()->metaObject()->className()), QStringLiteral("QFusionStyle"));
        QVERIFY(lpFusion->isChecked());
        // An item that is already ticked applies its style again and nothing else.
        lpFusion->trigger();
        // trigger() on a ticked checkable action unchecks it and emits triggered(false), so a tick
        // here means changeStyle ticked it back.
        QVERIFY(lpFusion->isChecked());
        QCOMPARE(mPrompt.Count(tcScriptedPrompt::eWarning), 0);
    }

    // A stand-alone checkable action, whose data names a style the factory cannot create, drives
    // changeStyle through a string-based connection. Exactly one warning is expected, worded as
    // shown, and the stored style must stay unchanged.
    void unknownStyleWarns()
    {
        // A known stored value to compare against after the failed change.
        tcAppGlobal::Instance().GetSettings()->setValue(kStyleKey, QStringLiteral("Fusion"));
        QAction lcBad(QStringLiteral("Plastique Style"), nullptr);
        lcBad.setCheckable(true);
        lcBad.setData(QStringLiteral("Plastique"));
        connect(&lcBad, SIGNAL(triggered(bool)), mpWindow.get(), SLOT(changeStyle(bool)));
        lcBad.trigger();
        QCOMPARE(mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Korvo Viewer|Cannont create style \"Plastique\"!")});
        QCOMPARE(tcAppGlobal::Instance().GetSettings()->value(kStyleKey).toString(), QStringLiteral("Fusion"));
    }

    void tiling_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("horizontally") << true;
        QTest::newRow("vertically") << false;
    }
    void tiling()
    {
        QFETCH(bool, horizontal);
        QMdiArea* lpArea = mpWindow->MdiArea();
        // Starting tabbed with the item ticked lets the test check that tiling switches to
        // sub-window view and clears the tick.
        lpArea->setViewMode(QMdiArea::TabbedView);
        mpWindow->TabWindowsAction()->setChecked(true);
        for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
            lpArea->addSubWindow(new QWidget)->show();
        // A viewport 900 pixels wide (and as high as the separate windows leave it).
        const QSize lcExtra = lpArea->size() - lpArea->viewport()->size();
        lpArea->setFixedSize(QSize(900, 400) + lcExtra);
        // Keeps processing events until the resize reaches the viewport.
        QTRY_COMPARE(lpArea->viewport()->width(), 900);
        // Called through the meta-object by name, so both tiling methods must be invokable.
        QMetaObject::invokeMethod(mpWindow.get(), horizontal ? "tileHorizontally" : "tileVertically");
        QCOMPARE(lpArea->viewMode(), QMdiArea::SubWindowView);
        QVERIFY(!mpWindow->TabWindowsAction()->isChecked()); // shows the real mode
        QCOMPARE(lpArea->viewport()->width(), 900);
        // Horizontally, the three windows are 300 wide at x 0, 300 and 600, at full height.
        // Vertically, each is 900 wide and lnHeight / 3 tall; a height of 400 gives 133 each at y
        // 0, 133 and 266.
        const int lnHeight = lpArea->viewport()->height();
        // Creation order fixes which window belongs at which position.
        const QList<QMdiSubWindow*> lcWindows = lpArea->subWindowList(QMdiArea::CreationOrder);
        for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
            QCOMPARE(lcWindows.at(lnIndex)->geometry(),
                     horizontal ? QRect(lnIndex * 300, 0, 300, lnHeight)
                                : QRect(0, lnIndex * (lnHeight / 3), 900, lnHeight / 3));
    }

    // One window: the area's own tiling fills the viewport.
    void tilingOneWindow()
    {
        QMdiArea* lpArea = mpWindow->MdiArea();
        // The window's previous 50x50 geometry at 5,5 must be replaced by the whole viewport.
        QMdiSubWindow* lpOnly = lpArea->addSubWindow(new QWidget);
        lpOnly->show();
        lpOnly->setGeometry(5, 5, 50, 50);
        mpWindow->tileHorizontally();
        QCOMPARE(lpOnly->geometry(), QRect(QPoint(0, 0), lpArea->viewport()->size()));
    }

    void tabWindowsTick()
    {
        QVERIFY(!mpWindow->TabWindowsAction()->isChecked());
        mpWindow->TabWindowsAction()->trigger();
        QCOMPARE(mpWindow->MdiArea()->viewMode(), QMdiArea::TabbedView);
        // The framework runs init only before the test, so the reopen is done by hand; its own
        // cleanup afterwards closes the reopened window.
        cleanup();
        Open(true); // restored tabbed: ticked from the start
        QCOMPARE(mpWindow->MdiArea()->viewMode(), QMdiArea::TabbedView);
        QVERIFY(mpWindow->TabWindowsAction()->isChecked());
        mpWindow->TabWindowsAction()->trigger();
        QCOMPARE(mpWindow->MdiArea()->viewMode(), QMdiArea::SubWindowView);
    }

    // CloseAllDocks must only hide the dock, keeping it parented to the window, so its toggle view
    // action can show it again.
    void closeAllDocks()
    {
        auto* lpDock = new QDockWidget(QStringLiteral("Dock"), mpWindow.get());
        mpWindow->addDockWidget(Qt::LeftDockWidgetArea, lpDock);
        lpDock->show();
        mpWindow->CloseAllDocks();
        QVERIFY(lpDock->isHidden());
        QCOMPARE(lpDock->parent(), mpWindow.get());
        lpDock->toggleViewAction()->trigger();
        QVERIFY(lpDock->isVisible());
    }

    // The record and playback panel, a tool window, opens beside the window or over its work
    // area, never over its menu bar, and on the screen.
    void playbackPanelLeavesTheMenusInView()
    {
        mpWindow->move(40, 60);
        // A settled position gives the menu bar a definite global rectangle to compare with.
        QTRY_COMPARE(mpWindow->pos(), QPoint(40, 60));
        mpWindow->ShowPbControl();
        QWidget* lpPanel = mpWindow->findChild<QWidget*>(QStringLiteral("PlaybackControl"));
        QVERIFY(lpPanel && lpPanel->isVisible() && lpPanel->isWindow());
        // Mapped to global coordinates to match the panel's frame geometry, which is global for a
        // top-level window.
        const QRect lcMenuBar(mpWindow->menuBar()->mapToGlobal(QPoint(0, 0)), mpWindow->menuBar()->size());
        QVERIFY2(!lpPanel->frameGeometry().intersects(lcMenuBar),
                 qPrintable(QStringLiteral("panel %1,%2 over the menu bar at %3,%4")
                                .arg(lpPanel->x())
                                .arg(lpPanel->y())
                                .arg(lcMenuBar.x())
                                .arg(lcMenuBar.y())));
        QVERIFY(mpWindow->screen()->availableGeometry().contains(lpPanel->geometry()));
        lpPanel->hide();
    }

    void settingsShowsIniText()
    {
        tcAppGlobal::Instance().GetSettings()->setValue(QStringLiteral("marker"), QStringLiteral("menus-test"));
        // The last Edit entry is Settings...; the report it opens is found among the top-level
        // widgets, not among the window's children.
        MenuOf(*mpWindow, QStringLiteral("&Edit"))->actions().last()->trigger();
        tcReportForm* lpReport = nullptr;
        for (QWidget* lpWidget : QApplication::topLevelWidgets())
            if (auto* lpForm = qobject_cast<tcReportForm*>(lpWidget)) lpReport = lpForm;
        QVERIFY(lpReport);
        QVERIFY(lpReport->windowTitle().endsWith(tcAppGlobal::Instance().GetSettings()->fileName()));
        QVERIFY(lpReport->Text().contains(QStringLiteral("marker=menus-test")));
    }

    void aboutAndPlugins()
    {
        mpWindow->about();
        tcAboutBox* lpBox = mpWindow->findChild<tcAboutBox*>();
        QVERIFY(lpBox);
        QVERIFY(lpBox->isVisible());
        QVERIFY(lpBox->testAttribute(Qt::WA_DeleteOnClose));
        // The modal answer is set before ShowPlugins, so the dialog is answered without user input
        // and recorded as one modal prompt.
        mPrompt.AnswerModal(QDialog::Rejected);
        mpWindow->ShowPlugins();
        const QList<tcScriptedPrompt::tsPrompt> lcModal = mPrompt.Prompts(tcScriptedPrompt::eModal);
        QCOMPARE(lcModal.size(), 1);
        QCOMPARE(lcModal.first().Title, QStringLiteral("Plugin Information"));
        // WA_DeleteOnClose makes this close delete the box.
        lpBox->close();
    }

private:
    // Holds the plugin file's directory and removes it when the test object is destroyed.
    QTemporaryDir mTemp;
    QString mcPluginFile;
    // Records the window's prompts; Open clears its records for each new window.
    tcScriptedPrompt mPrompt;
    // Owns the window under test; cleanup closes and resets it.
    std::unique_ptr<tcMainGuiWindow> mpWindow;
};

QTEST_MAIN(tcMainWinMenusTest)
#include "mainwin_menus_test.moc"
