// Where docks go and how much room they get: a dock's form scrolls instead of making the window
// taller than the screen and is never squeezed below its own minimum width; stacked docks share
// their column so the tall one gets the rest; the window grows toward its docks within the screen;
// a floating dock opens beside the window, unless it was placed already.
#include "DockHeights.h"
#include "DockScrollArea.h"
#include "FloatingDockPlacement.h"
#include "WindowFit.h"

#include <QDockWidget>
#include <QMainWindow>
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

    void BesideTheWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("dock");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("right of it") << QRect(100, 50, 800, 700) << QSize(400, 500) << QRect(900, 50, 400, 500);
        QTest::newRow("left of it") << QRect(700, 50, 800, 700) << QSize(400, 500) << QRect(300, 50, 400, 500);
        QTest::newRow("no room: over the work area at the right edge")
            << QRect(100, 0, 1450, 1000) << QSize(400, 500) << QRect(1200, 80, 400, 500);
        QTest::newRow("taller than the screen") << QRect(100, 50, 800, 700) << QSize(400, 1200)
                                                << QRect(900, 0, 400, 1000);
    }
    void BesideTheWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, dock);
        QFETCH(QRect, placed);
        const int lnWorkTop = window.top() + 80; // below the menu and tool bars
        QCOMPARE(BesideWindow(window, dock, kAvailable, lnWorkTop), placed);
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
        PlaceBesideOnFirstShow(lpDock, &lcWindow);
        const QRect lcRestored(7, 9, 150, 160);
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
            QCOMPARE(lpDock->geometry().x(), lcWindow.frameGeometry().right() + 1);
            QCOMPARE(lpDock->geometry().y(), lcWindow.frameGeometry().top());
        }
        // Later shows leave it where the operator put it.
        lpDock->hide();
        lpDock->move(11, 13);
        lpDock->show();
        QCOMPARE(lpDock->pos(), QPoint(11, 13));
    }
};

QTEST_MAIN(tcDockPlacementTest)

#include "dock_placement_test.moc"
