// The "&Windows" menu: its commands, its numbered window entries rebuilt at each opening, the
// active window's tick, attaching, and entries whose window has gone.
#include "WindowListMenu.h"

#include <QtTest>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <memory>

namespace
{
// Flattens a list of actions into strings, with each separator as "-", so that a whole menu layout
// can be checked with one QCOMPARE.
QStringList Texts(const QList<QAction*>& acActions)
{
    QStringList lcTexts;
    for (const QAction* lpAction : acActions)
        lcTexts << (lpAction->isSeparator() ? QStringLiteral("-") : lpAction->text());
    return lcTexts;
}
} // namespace

// QtTest calls init before and cleanup after each test slot, so every test starts with a fresh
// main window, area and menu.
class tcWindowListTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds a main window with a QMdiArea as its central widget and the menu attached to that
    // area and added to the menu bar. It then shows the window and fails the test if the window is
    // never exposed.
    void init()
    {
        mpWindow = std::make_unique<QMainWindow>();
        mpArea = new QMdiArea(mpWindow.get());
        mpWindow->setCentralWidget(mpArea);
        // The menu is parented to the menu bar and the area to the window, so resetting mpWindow
        // in cleanup deletes both. mpArea and mpMenu then dangle until the next init.
        mpMenu = new QtWindowListMenu(mpWindow->menuBar());
        mpMenu->attachToMdiArea(mpArea);
        mpWindow->menuBar()->addMenu(mpMenu);
        mpWindow->resize(800, 600);
        mpWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    }
    void cleanup() { mpWindow.reset(); }

    // addSubWindow wraps the widget in a QMdiSubWindow, and the area takes ownership of it. The
    // area is already visible, so the new sub-window has to be shown explicitly.
    QMdiSubWindow* Open(const QString& acTitle)
    {
        auto* lpWidget = new QWidget;
        lpWidget->setWindowTitle(acTitle);
        QMdiSubWindow* lpSub = mpArea->addSubWindow(lpWidget);
        lpSub->show();
        return lpSub;
    }
    // Emitting aboutToShow directly triggers the same rebuild of window entries as opening the
    // menu, without popping it up.
    void Sync() { emit mpMenu->aboutToShow(); }

    // The fixed part of the menu is six commands and three separators. The window entries come
    // after them.
    void commands()
    {
        QCOMPARE(mpMenu->title(), QStringLiteral("&Windows"));
        QCOMPARE(Texts(mpMenu->actions()),
                 (QStringList{QStringLiteral("Cl&ose"), QStringLiteral("Close &All"), QStringLiteral("-"),
                              QStringLiteral("&Tile"), QStringLiteral("&Cascade"), QStringLiteral("-"),
                              QStringLiteral("Ne&xt"), QStringLiteral("Pre&vious"), QStringLiteral("-")}));
        // The first action is Close, the only one whose shortcut is checked here.
        QCOMPARE(mpMenu->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
        QStringList lcTips;
        for (const QAction* lpAction : mpMenu->StandardActions())
            if (!lpAction->isSeparator()) lcTips << lpAction->statusTip();
        QCOMPARE(lcTips, (QStringList{QStringLiteral("Close the active window"), QStringLiteral("Close all the windows"),
                                      QStringLiteral("Tile the windows"), QStringLiteral("Cascade the windows"),
                                      QStringLiteral("Move the focus to the next window"),
                                      QStringLiteral("Move the focus to the previous window")}));
    }

    // With no sub-windows, a rebuild adds no entries and every standard action ends up disabled.
    void noneOpen()
    {
        Sync();
        QVERIFY(mpMenu->WindowActions().isEmpty());
        for (QAction* lpAction : mpMenu->StandardActions())
            QVERIFY(!lpAction->isEnabled());
    }

    // Entries are numbered from 1 in opening order. Only 1 to 9 get an "&" mnemonic, so index 9
    // reads "10 W10", not "&10 W10".
    void twelveWindows()
    {
        for (int lnIndex = 1; lnIndex <= 12; ++lnIndex)
            Open(QStringLiteral("W%1").arg(lnIndex));
        Sync();
        const QStringList lcTexts = Texts(mpMenu->WindowActions());
        QCOMPARE(lcTexts.size(), 12);
        QCOMPARE(lcTexts.at(0), QStringLiteral("&1 W1"));
        QCOMPARE(lcTexts.at(8), QStringLiteral("&9 W9"));
        QCOMPARE(lcTexts.at(9), QStringLiteral("10 W10"));
        QCOMPARE(lcTexts.at(11), QStringLiteral("12 W12"));
        QVERIFY(mpMenu->StandardActions().first()->isEnabled());
        // The entries follow everything else in the menu, and a second opening does not add more.
        Sync();
        // 9 fixed actions plus 12 entries give 21. With a count of 33, the second rebuild would
        // have appended entries instead of replacing them.
        QCOMPARE(mpMenu->actions().size(), 9 + 12);
        QCOMPARE(mpMenu->actions().last(), mpMenu->WindowActions().last());
    }

    // Each row pairs the modified flag with the expected entry text for a single window titled
    // "Image[*]".
    void modifiedMark_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("entry");
        QTest::newRow("modified") << true << QStringLiteral("&1 Image*");
        QTest::newRow("not modified") << false << QStringLiteral("&1 Image");
    }
    void modifiedMark()
    {
        QFETCH(bool, modified);
        QFETCH(QString, entry);
        // "[*]" is Qt's placeholder for the modified mark: it shows as "*" when the window is
        // modified and disappears otherwise.
        QMdiSubWindow* lpSub = Open(QStringLiteral("Image[*]"));
        lpSub->setWindowModified(modified);
        Sync();
        QCOMPARE(Texts(mpMenu->WindowActions()), QStringList{entry});
    }

    // Triggering an entry activates its sub-window at once. The tick only moves at the next
    // rebuild, which is why Sync runs again before the checks.
    void choosingChecksNextTime()
    {
        QMdiSubWindow* lpFirst = Open(QStringLiteral("A"));
        Open(QStringLiteral("B"));
        Sync();
        mpMenu->WindowActions().first()->trigger();
        QCOMPARE(mpArea->activeSubWindow(), lpFirst);
        Sync();
        QVERIFY(mpMenu->WindowActions().at(0)->isChecked());
        QVERIFY(!mpMenu->WindowActions().at(1)->isChecked());
    }

    // After a window closes and is destroyed, its entry is gone at the next rebuild and the
    // remaining entries keep their numbering.
    void closedWindowDisappears()
    {
        Open(QStringLiteral("A"));
        QMdiSubWindow* lpB = Open(QStringLiteral("B"));
        Sync();
        lpB->close();
        // The closed sub-window is deleted through a deferred delete. Flushing pending
        // DeferredDelete events destroys it before the next rebuild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sync();
        QCOMPARE(Texts(mpMenu->WindowActions()), QStringList{QStringLiteral("&1 A")});
    }

    // A window deleted while the menu is open: its entry clears the active window and touches
    // nothing.
    void deletedWhileOpen()
    {
        Open(QStringLiteral("A"));
        QMdiSubWindow* lpB = Open(QStringLiteral("B"));
        Sync();
        QAction* lpEntry = mpMenu->WindowActions().at(1);
        delete lpB;
        // The entry outlives its window. Triggering it must leave no active sub-window rather than
        // reach the deleted one.
        lpEntry->trigger();
        QCOMPARE(mpArea->activeSubWindow(), static_cast<QMdiSubWindow*>(nullptr));
    }

    // init has already attached the menu to mpArea once. A doubled connection would run Next twice
    // and emit two activations.
    void attachingTwiceConnectsOnce()
    {
        mpMenu->attachToMdiArea(mpArea);
        Open(QStringLiteral("A"));
        Open(QStringLiteral("B"));
        Sync();
        QSignalSpy lcActivated(mpArea, &QMdiArea::subWindowActivated);
        // Index 6 counts Close, Close All, separator, Tile, Cascade and separator before Next.
        mpMenu->StandardActions().at(6)->trigger(); // Next
        QCOMPARE(lcActivated.size(), 1);
    }

    // A second menu is attached to null. It should warn, yet still end up on the main window's
    // area once it is opened.
    void attachingNoneWarnsAndFindsParentArea()
    {
        auto* lpMenu = new QtWindowListMenu(mpWindow->menuBar());
        // ignoreMessage has to come before the call, and the text must match exactly or QtTest
        // reports the warning as a failure.
        QTest::ignoreMessage(QtWarningMsg, "QtWindowListMenu::attachToMdiArea(): mdiArea is 0; menu will be empty.");
        lpMenu->attachToMdiArea(nullptr);
        Open(QStringLiteral("A"));
        emit lpMenu->aboutToShow();
        QCOMPARE(lpMenu->mdiArea(), mpArea);
        QCOMPARE(Texts(lpMenu->WindowActions()), QStringList{QStringLiteral("&1 A")});
    }

private:
    // The test owns the main window, which in turn owns everything else each test builds.
    std::unique_ptr<QMainWindow> mpWindow;
    QMdiArea* mpArea = nullptr;
    QtWindowListMenu* mpMenu = nullptr;
};

QTEST_MAIN(tcWindowListTest)
#include "window_list_test.moc"
