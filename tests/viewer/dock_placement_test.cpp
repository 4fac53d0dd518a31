// Where docks go and how much room they get: a dock's form scrolls instead of making the window
// taller than the screen and is never squeezed below its own minimum width; stacked docks share
// their column so the tall one gets the rest; the window grows toward its docks within the screen;
// a floating dock opens beside the window, unless it was placed already at a clear place; every
// float (the first, a double-click on the title, a re-float, a restored place) opens clear of the
// window's title, menu and tool bars and on the screen.
#include "DockHeights.h"
#include "DockScrollArea.h"
#include "WindowFit.h"
#include "WindowPlacement.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
// A form that needs anHeight pixels of height and anWidth of width.
QWidget* TallForm(int anWidth, int anHeight)
{
    auto* lpForm = new QWidget;
    lpForm->setMinimumSize(anWidth, anHeight);
    return lpForm;
}

QDockWidget* DockWith(QWidget* apForm, QMainWindow& arWindow, const QString& acName)
{
    auto* lpDock = new QDockWidget(acName, &arWindow);
    lpDock->setObjectName(acName);
    lpDock->setWidget(new tcDockScrollArea(apForm));
    arWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
    return lpDock;
}

// How a dock comes to float.
enum teFloat
{
    eFirstFloat,        // floated from its dock area for the first time, as setFloating does
    eDoubleClick,       // the operator double-clicks the docked dock's title
    eReFloat,           // floated, moved by the operator, docked again, floated again
    eRestoredOffScreen, // a restored layout puts it beyond the screen's right edge
    eRestoredOverMenus, // a restored layout puts it at the screen's corner, over the menus
    eRestoredClear,     // a restored layout puts it at a clear place
    eNoRoomBeside       // the window fills the screen: first float over the work area
};

// The screen of the cases below.
const QRect kAvailable(0, 0, 1600, 1000);
} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class tcDockPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void SharedHeights_data()
    {
        QTest::addColumn<QVector<int>>("hints");
        QTest::addColumn<QVector<int>>("minimums");
        QTest::addColumn<int>("total");
        QTest::addColumn<QVector<int>>("heights");
        QTest::newRow("room for all: the tallest takes the rest")
            << QVector<int>{200, 600} << QVector<int>{50, 50} << 900 << QVector<int>{200, 700};
        QTest::newRow("too little: only the tallest scrolls")
            << QVector<int>{250, 700} << QVector<int>{60, 60} << 760 << QVector<int>{250, 510};
        QTest::newRow("tallest first in the column")
            << QVector<int>{700, 250, 100} << QVector<int>{60, 60, 60} << 800 << QVector<int>{450, 250, 100};
        QTest::newRow("the others give way down to their minimums")
            << QVector<int>{300, 700} << QVector<int>{100, 200} << 320 << QVector<int>{120, 200};
        QTest::newRow("one dock") << QVector<int>{500} << QVector<int>{50} << 300 << QVector<int>{300};
        QTest::newRow("none") << QVector<int>{} << QVector<int>{} << 300 << QVector<int>{};
    }
    void SharedHeights()
    {
        QFETCH(QVector<int>, hints);
        QFETCH(QVector<int>, minimums);
        QFETCH(int, total);
        QFETCH(QVector<int>, heights);
        QCOMPARE(ShareDockHeights(hints, minimums, total), heights);
    }

    void GrownWindow_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("grown");
        QTest::newRow("room below") << QRect(100, 40, 700, 500) << QSize(700, 900) << QRect(100, 40, 700, 900);
        QTest::newRow("moved up to fit") << QRect(900, 480, 700, 535) << QSize(700, 975)
                                         << QRect(900, 25, 700, 975);
        QTest::newRow("no taller than the screen") << QRect(0, 300, 700, 500) << QSize(700, 1400)
                                                   << QRect(0, 0, 700, 1000);
        QTest::newRow("never smaller") << QRect(10, 10, 900, 800) << QSize(400, 300) << QRect(10, 10, 900, 800);
        QTest::newRow("larger than the screen already") << QRect(30, 20, 1700, 1100) << QSize(800, 1200)
                                                        << QRect(0, 0, 1700, 1100);
        QTest::newRow("wider, moved left") << QRect(1000, 0, 500, 500) << QSize(1400, 500)
                                           << QRect(200, 0, 1400, 500);
    }
    void GrownWindow()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, wanted);
        QFETCH(QRect, grown);
        QCOMPARE(GrownWithinScreen(frame, wanted, kAvailable), grown);
    }

    // Two docks stacked higher than the window: the window keeps its height, each form keeps its
    // own size and scrolls; the frame is wide enough for the form and its scroll bar.
    void TallDocksScroll()
    {
        constexpr int kFormWidth = 300;
        constexpr int kFormHeight = 700;
        constexpr int kWindowHeight = 600;
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        QWidget* lpUpper = TallForm(kFormWidth, kFormHeight);
        QWidget* lpLower = TallForm(kFormWidth, kFormHeight);
        QDockWidget* lpUpperDock = DockWith(lpUpper, lcWindow, QStringLiteral("upper"));
        DockWith(lpLower, lcWindow, QStringLiteral("lower"));
        lcWindow.resize(kFormWidth * 2, kWindowHeight);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        QCoreApplication::processEvents();

        QCOMPARE(lcWindow.height(), kWindowHeight);
        QVERIFY(lcWindow.minimumSizeHint().height() < kWindowHeight);
        for (QWidget* lpForm : {lpUpper, lpLower})
        {
            QVERIFY(lpForm->height() >= kFormHeight);
            QVERIFY(lpForm->width() >= kFormWidth);
        }
        auto* lpFrame = qobject_cast<tcDockScrollArea*>(lpUpperDock->widget());
        QVERIFY(lpFrame && lpFrame->verticalScrollBar()->maximum() > 0);
        QCOMPARE(tcDockScrollArea::FormOf(lpFrame), lpUpper);
        QVERIFY(lpUpperDock->minimumSizeHint().width() >= kFormWidth + lpFrame->verticalScrollBar()->sizeHint().width());
    }

    // A short dock stacked above a tall one that scrolls: sharing the column gives the short one
    // the height it asks for and the tall one the rest; docks that all fit keep their heights.
    void StackedDocksShareTheirColumn()
    {
        constexpr int kWidth = 200;
        constexpr int kShortHeight = 120;
        constexpr int kTallHeight = 900;
        constexpr int kWindowHeight = 600;
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        auto* lpShortForm = new QWidget;
        lpShortForm->setMinimumSize(kWidth, kShortHeight);
        lpShortForm->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        QDockWidget* lpShort = DockWith(lpShortForm, lcWindow, QStringLiteral("short"));
        QDockWidget* lpTall = DockWith(TallForm(kWidth, kTallHeight), lcWindow, QStringLiteral("tall"));
        lcWindow.resize(kWidth * 2, kWindowHeight);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        lcWindow.resizeDocks({lpShort, lpTall}, {kWindowHeight / 2, kWindowHeight / 2}, Qt::Vertical);
        QCoreApplication::processEvents();
        const int lnColumn = lpShort->height() + lpTall->height();
        QVERIFY(lpShort->height() > lpShort->sizeHint().height());

        ShareDockColumnsOf(lcWindow);
        QCoreApplication::processEvents();
        QCOMPARE(lpShort->height(), lpShort->sizeHint().height());
        QCOMPARE(lpShort->height() + lpTall->height(), lnColumn);
    }

    // Docks that all show their whole forms keep the heights the operator gave them.
    void DocksThatFitKeepTheirHeights()
    {
        constexpr int kWidth = 200;
        constexpr int kFormHeight = 120;
        constexpr int kWindowHeight = 600;
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        QDockWidget* lpUpper = DockWith(TallForm(kWidth, kFormHeight), lcWindow, QStringLiteral("upper"));
        QDockWidget* lpLower = DockWith(TallForm(kWidth, kFormHeight), lcWindow, QStringLiteral("lower"));
        lcWindow.resize(kWidth * 2, kWindowHeight);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        lcWindow.resizeDocks({lpUpper, lpLower}, {kWindowHeight / 3, kWindowHeight}, Qt::Vertical);
        QCoreApplication::processEvents();
        const QRect lcUpper = lpUpper->geometry();
        ShareDockColumnsOf(lcWindow);
        QCoreApplication::processEvents();
        QCOMPARE(lpUpper->geometry(), lcUpper);
    }

    // A form that grows (another page shown) tells its dock.
    void GrowingFormWidensItsDock()
    {
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        auto* lpForm = new QWidget;
        auto* lpLayout = new QVBoxLayout(lpForm);
        auto* lpPage = new QWidget;
        lpLayout->addWidget(lpPage);
        QDockWidget* lpDock = DockWith(lpForm, lcWindow, QStringLiteral("dock"));
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        const int lnBefore = lpDock->minimumSizeHint().width();
        lpPage->setMinimumWidth(lnBefore + 200);
        QTRY_VERIFY(lpDock->width() >= lnBefore + 200);
    }

    // A floating dock made hidden opens beside the window the first time it is shown; one that was
    // placed before (a restored layout) keeps its place. The window system may report a place for
    // the hidden dock's native window (an X server does); that is no place anyone chose, and Qt
    // would leave the dock to the window manager's corner.
    void FloatingDockOpensBesideTheWindow_data()
    {
        QTest::addColumn<bool>("placedBefore");
        QTest::addColumn<bool>("movedBySystem");
        QTest::newRow("never placed") << false << false;
        QTest::newRow("placed by a restored layout") << true << false;
        QTest::newRow("moved by the window system while hidden") << false << true;
    }
    void FloatingDockOpensBesideTheWindow()
    {
        QFETCH(bool, placedBefore);
        QFETCH(bool, movedBySystem);
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        lcWindow.setGeometry(40, 60, 300, 200);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        auto* lpDock = new QDockWidget(QStringLiteral("Statistics"), &lcWindow);
        lpDock->setWidget(new tcDockScrollArea(TallForm(100, 100)));
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        lpDock->setFloating(true);
        lpDock->hide();
        KeepClearPlace(lpDock, &lcWindow);
        // Clear of the window (right of it): a restored place over its title bar would not be kept.
        const QRect lcRestored(407, 9, 150, 160);
        if (placedBefore) lpDock->setGeometry(lcRestored);
        if (movedBySystem)
        {
            // As the platform's report of a place for the hidden native window arrives: the
            // geometry changes, yet nobody chose the place.
            lpDock->move(23, 29);
            lpDock->setAttribute(Qt::WA_Moved, false);
        }

        lpDock->show();
        if (placedBefore)
            QCOMPARE(lpDock->geometry(), lcRestored);
        else
        {
            // The dock's frame, with the decoration the window's own frame has, stands beside it.
            QCOMPARE(lpDock->frameGeometry().x(), lcWindow.frameGeometry().right() + 1);
            QCOMPARE(lpDock->frameGeometry().y(), lcWindow.frameGeometry().top());
        }
        // Later shows leave it where the operator put it (clear of the window).
        lpDock->hide();
        lpDock->move(411, 13);
        lpDock->show();
        QCOMPARE(lpDock->pos(), QPoint(411, 13));
    }

    // Every way a dock comes to float opens it clear of the window's title, menu and tool bars and
    // wholly on the screen: beside the window when it has no place of its own (or a place that is
    // not clear), else where it was last put.
    void EveryFloatOpensClear_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("first float") << int(eFirstFloat);
        QTest::newRow("double-click on the title") << int(eDoubleClick);
        QTest::newRow("re-float after the operator moved it") << int(eReFloat);
        QTest::newRow("restored off the screen") << int(eRestoredOffScreen);
        QTest::newRow("restored over the menus") << int(eRestoredOverMenus);
        QTest::newRow("restored at a clear place") << int(eRestoredClear);
        QTest::newRow("no room beside the window") << int(eNoRoomBeside);
    }
    void EveryFloatOpensClear()
    {
        QFETCH(int, how);
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        lcWindow.menuBar()->addMenu(QStringLiteral("&File"));
        lcWindow.addToolBar(QStringLiteral("Main Toolbar"))->addAction(QStringLiteral("Show Log"));
        auto* lpDock = new QDockWidget(QStringLiteral("Image Statistics"), &lcWindow);
        lpDock->setObjectName(QStringLiteral("Image StatisticsDock"));
        lpDock->setWidget(new tcDockScrollArea(TallForm(120, 150)));
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        KeepClearPlace(lpDock, &lcWindow);
        if (how == eNoRoomBeside)
            lcWindow.setGeometry(lcAvailable);
        else
            lcWindow.setGeometry(lcAvailable.left(), lcAvailable.top(), lcAvailable.width() / 2,
                                 lcAvailable.height() * 2 / 3);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        QTRY_VERIFY(lpDock->isVisible());
        QWidget* lpWork = lcWindow.centralWidget();
        const QRect lcWork(lpWork->mapToGlobal(QPoint(0, 0)), lpWork->size());
        const QRect lcFrame = lcWindow.frameGeometry();
        const QPoint lcBeside(lcFrame.right() + 1, lcFrame.top());
        // A clear place the operator or a saved layout chose: right of the window, below its top.
        const QRect lcChosen(lcFrame.right() + 11, lcFrame.top() + 40, 110, 140);

        // Where its frame goes when it is placed beside the window; a chosen place is kept as chosen.
        QPoint lcExpected = lcBeside;
        bool lbKeepsChosen = false;
        switch (how)
        {
        case eFirstFloat:
        case eNoRoomBeside:
            lpDock->setFloating(true);
            if (how == eNoRoomBeside)
                lcExpected = QPoint(lcWork.right() + 1 - lpDock->frameGeometry().width(), lcWork.top());
            break;
        case eDoubleClick:
            QTest::mouseDClick(lpDock, Qt::LeftButton, Qt::NoModifier, QPoint(lpDock->width() / 2, 4));
            QTRY_VERIFY(lpDock->isFloating());
            break;
        case eReFloat:
            lpDock->setFloating(true);
            lpDock->setGeometry(lcChosen);
            lpDock->setFloating(false);
            QVERIFY(!lpDock->isFloating());
            lpDock->setFloating(true);
            lbKeepsChosen = true;
            break;
        case eRestoredOffScreen:
        case eRestoredOverMenus:
        case eRestoredClear:
        {
            lpDock->setFloating(true);
            lpDock->hide();
            const QRect lcRestored = how == eRestoredOffScreen   ? lcChosen.translated(lcAvailable.width(), 0)
                                     : how == eRestoredOverMenus ? QRect(lcFrame.topLeft(), lcChosen.size())
                                                                 : lcChosen;
            lpDock->setGeometry(lcRestored);
            lpDock->show();
            lbKeepsChosen = how == eRestoredClear;
            break;
        }
        }
        QVERIFY(lpDock->isFloating() && lpDock->isVisible());
        const QRect lcPlaced = lpDock->frameGeometry();
        if (lbKeepsChosen)
            QCOMPARE(lpDock->geometry().topLeft(), lcChosen.topLeft());
        else
            QCOMPARE(lcPlaced.topLeft(), lcExpected);
        QVERIFY2(IsClearPlace(lcPlaced, lcFrame, lcWork, lcAvailable),
                 qPrintable(QStringLiteral("placed at %1,%2 %3x%4")
                                .arg(lcPlaced.x())
                                .arg(lcPlaced.y())
                                .arg(lcPlaced.width())
                                .arg(lcPlaced.height())));
    }

    // A saved layout shows a floating dock at start-up, before the main window is shown; the
    // window may still move before it is (fitted to the screen). The dock's place is judged again
    // once the window is on screen: here the window has moved up over the dock.
    void FloatShownBeforeTheWindowIsCheckedAgain()
    {
        constexpr int kMovedUpPx = 60;
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        lcWindow.menuBar()->addMenu(QStringLiteral("&File"));
        lcWindow.setGeometry(lcAvailable.left() + 20, lcAvailable.top() + 200, lcAvailable.width() / 2, 300);
        auto* lpDock = new QDockWidget(QStringLiteral("Image Peaks"), &lcWindow);
        lpDock->setWidget(new tcDockScrollArea(TallForm(120, 100)));
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        KeepClearPlace(lpDock, &lcWindow);
        lpDock->setFloating(true);
        lpDock->hide();
        const QSize lcSize = lpDock->sizeHint().expandedTo(lpDock->minimumSizeHint());
        // Its frame's lower edge a little above the window's frame.
        const QRect lcSaved(QPoint(lcWindow.frameGeometry().left() + 10,
                                   lcWindow.frameGeometry().top() - lcSize.height() - kMovedUpPx / 2),
                            lcSize);
        lpDock->setGeometry(lcSaved);
        lpDock->show();
        QCOMPARE(lpDock->geometry(), lcSaved); // clear of the window as it stands

        lcWindow.move(lcWindow.pos() - QPoint(0, kMovedUpPx));
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        QWidget* lpWork = lcWindow.centralWidget();
        QTRY_VERIFY(lpDock->geometry() != lcSaved);
        QVERIFY(lpDock->isVisible() && lpDock->isFloating());
        QVERIFY(IsClearPlace(lpDock->frameGeometry(), lcWindow.frameGeometry(),
                             QRect(lpWork->mapToGlobal(QPoint(0, 0)), lpWork->size()), lcAvailable));
    }
};

QTEST_MAIN(tcDockPlacementTest)

#include "dock_placement_test.moc"
