// Where floating windows open: beside the main window (right, left, else over the top right of its
// work area, below its bars), never over the main window's title, menu and tool bars nor off the
// screen; a dialog a dock asks with opens over that dock, also the real access-code entry.
#include "DialogPrompt.h"
#include "ModalPoll.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace
{

// A 1600 x 1000 screen; the main window's frame and, under its title, menu and tool bars, its work
// area (with a dock column at the right when it fills the screen).
const QRect kAvailable(0, 0, 1600, 1000);
const QRect kSmallWindow(100, 50, 800, 700);
const QRect kSmallWork(104, 130, 792, 600);
const QRect kFullWindow(0, 0, 1600, 1000);
const QRect kFullWork(4, 80, 1290, 880);
} // namespace

class tcWindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void BesideTheWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("right of it") << kSmallWindow << kSmallWork << QSize(400, 500) << QRect(900, 50, 400, 500);
        QTest::newRow("left of it") << QRect(700, 50, 800, 700) << QRect(704, 130, 792, 600) << QSize(400, 500)
                                    << QRect(300, 50, 400, 500);
        QTest::newRow("no room: top right of the work area, left of the dock column")
            << kFullWindow << kFullWork << QSize(300, 400) << QRect(994, 80, 300, 400);
        QTest::newRow("no room, wider than the work area: kept on the screen")
            << kFullWindow << QRect(-300, 80, 400, 880) << QSize(500, 400) << QRect(0, 80, 500, 400);
        QTest::newRow("no room, taller than the room below the bars: shortened")
            << kFullWindow << kFullWork << QSize(300, 990) << QRect(994, 80, 300, 920);
        QTest::newRow("taller than the screen") << kSmallWindow << kSmallWork << QSize(400, 1200)
                                                << QRect(900, 0, 400, 1000);
        QTest::newRow("beside a window low on the screen: moved up onto it")
            << QRect(100, 700, 800, 300) << QRect(104, 780, 792, 200) << QSize(400, 500)
            << QRect(900, 500, 400, 500);
    }
    void BesideTheWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, work);
        QFETCH(QSize, size);
        QFETCH(QRect, placed);
        QCOMPARE(BesideWindow(window, work, size, kAvailable), placed);
        QVERIFY(IsClearPlace(placed, window, work, kAvailable));
    }

    void ClearPlaces_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("clear");
        QTest::newRow("beside the window") << QRect(900, 50, 400, 500) << true;
        QTest::newRow("over the work area") << QRect(300, 130, 400, 500) << true;
        QTest::newRow("at the corner, over the title and menus") << QRect(0, 0, 300, 400) << false;
        QTest::newRow("over the title bar's buttons") << QRect(706, 0, 294, 400) << false;
        QTest::newRow("over the tool bar only") << QRect(300, 120, 300, 400) << false;
        QTest::newRow("above the window, not over it") << QRect(300, 0, 300, 50) << true;
        QTest::newRow("off the screen's right edge") << QRect(1400, 200, 300, 400) << false;
        QTest::newRow("off the screen's top") << QRect(1000, -10, 300, 400) << false;
        QTest::newRow("below the screen") << QRect(1000, 900, 300, 400) << false;
    }
    void ClearPlaces()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, clear);
        QCOMPARE(IsClearPlace(frame, kSmallWindow, kSmallWork, kAvailable), clear);
    }

    void OverTheAsker_data()
    {
        QTest::addColumn<QRect>("asker");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("centred over it") << QRect(1300, 100, 300, 600) << QSize(200, 100)
                                         << QRect(1349, 349, 200, 100);
        QTest::newRow("kept on the screen") << QRect(1500, 0, 100, 60) << QSize(300, 120) << QRect(1300, 0, 300, 120);
        QTest::newRow("larger than the screen") << QRect(0, 0, 10, 10) << QSize(2000, 1200) << kAvailable;
    }
    void OverTheAsker()
    {
        QFETCH(QRect, asker);
        QFETCH(QSize, size);
        QFETCH(QRect, placed);
        QCOMPARE(OverWidget(asker, size, kAvailable), placed);
    }

    // The real access-code entry: it opens over the dock that asked, at the right of the window,
    // not in the middle of the main window; it shows the typed code as password characters.
    void CodeEntryOpensOverTheAskingDock()
    {
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        lcWindow.menuBar()->addMenu(QStringLiteral("&File"));
        auto* lpDock = new QDockWidget(QStringLiteral("Factory Config"), &lcWindow);
        auto* lpForm = new QWidget;
        lpForm->setMinimumSize(220, 300);
        lpDock->setWidget(lpForm);
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        lcWindow.setGeometry(lcAvailable);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        QTRY_VERIFY(lpForm->isVisible());

        QRect lcSeen;
        QLineEdit::EchoMode leEcho = QLineEdit::Normal;
        auto* lpTimer = new QTimer(this);
        lpTimer->setInterval(kModalPollMs);
        connect(lpTimer, &QTimer::timeout, this,
                [&, lpTimer]()
                {
                    auto* lpDialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                    if (!lpDialog || !lpDialog->isVisible()) return;
                    lcSeen = lpDialog->frameGeometry();
                    leEcho = lpDialog->textEchoMode();
                    lpTimer->stop();
                    lpTimer->deleteLater();
                    lpDialog->reject();
                });
        lpTimer->start();
        QString lcCode;
        QVERIFY(!tcDialogPrompt::Current().GetPassword(lpForm, QStringLiteral("Enter Admin Password"),
                                                        QStringLiteral("Enter the password for Admin Mode"), lcCode));
        QVERIFY(lcSeen.isValid());
        QCOMPARE(leEcho, QLineEdit::Password);
        const QRect lcForm(lpForm->mapToGlobal(QPoint(0, 0)), lpForm->size());
        // Over the dock, as near its middle as the screen's edge allows.
        QCOMPARE(lcSeen, OverWidget(lcForm, lcSeen.size(), lcAvailable));
        QVERIFY(lcSeen.intersects(lcForm));
        QVERIFY(lcAvailable.contains(lcSeen));
        QVERIFY(lcSeen.center().x() > lcWindow.geometry().center().x());
    }
};

QTEST_MAIN(tcWindowPlacementTest)
#include "window_placement_test.moc"
