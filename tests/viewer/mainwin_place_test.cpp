// Where the main window and its log window stand: the log window, closed with its x button and
// shown again from the toolbar, opens where it was and never over the main window's title and menu
// bars; a camera change leaves the main window where and as large as the operator left it.
#include "CallbackHandler.h"
#include "LogWidget.h"
#include "MainGuiWindow.h"
#include "MainWindowRig.h"
#include "ScriptedPrompt.h"
#include "Startup.h"
#include "WindowPlacement.h"

#include <QtTest>

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>

// Named: the viewer's tests are compiled together.
namespace mainwinplace
{
// A dock form that would like more room than the window has, yet can do with little.
class tcRoomyForm : public QWidget
{
public:
    explicit tcRoomyForm(const QSize& acWanted) : mcWanted(acWanted) {}
    QSize sizeHint() const override { return mcWanted; }
    QSize minimumSizeHint() const override { return QSize(kSmallPx, kSmallPx); }

private:
    static constexpr int kSmallPx = 40;
    QSize mcWanted;
};

TVXCameraHardware Hardware(const char* acModel)
{
    TVXCameraHardware lsHardware{};
    std::strncpy(lsHardware.ModelNumber, acModel, sizeof lsHardware.ModelNumber - 1);
    return lsHardware;
}

// Time for the deferred fitting and dock sharing a camera connection starts.
constexpr int kSettleMs = 300;
// How far the operator moves the log window from where it opened.
constexpr int kNudgePx = 3;

class tcMainWinPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        mcPluginFile = WritePluginListFile(mTemp, QByteArray()); // empty: no group lists a plugin
        QVERIFY(!mcPluginFile.isEmpty());
    }

    void init()
    {
        mpWindow = NewMainWindow(mcPluginFile);
    }

    void cleanup()
    {
        mpWindow->close();
        mpWindow.reset();
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void LogWindowReopensClearOfTheBars()
    {
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        // The window in the screen's corner, where a window with no place of its own would go.
        mpWindow->setGeometry(lcAvailable.left(), lcAvailable.top(), lcAvailable.width() / 2,
                              lcAvailable.height() / 2);
        mpWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
        QWidget* lpLog = mpWindow->LogWindow();

        mpWindow->ShowLog();
        QVERIFY(QTest::qWaitForWindowExposed(lpLog));
        // Settled once the main window is on screen.
        QTest::qWait(kSettleMs);
        QVERIFY2(HasClearPlace(*lpLog, *mpWindow),
                 qPrintable(QStringLiteral("first shown at %1,%2 %3x%4 beside %5,%6 %7x%8")
                                .arg(lpLog->frameGeometry().x())
                                .arg(lpLog->frameGeometry().y())
                                .arg(lpLog->frameGeometry().width())
                                .arg(lpLog->frameGeometry().height())
                                .arg(mpWindow->frameGeometry().x())
                                .arg(mpWindow->frameGeometry().y())
                                .arg(mpWindow->frameGeometry().width())
                                .arg(mpWindow->frameGeometry().height())));
        // The operator moves it, closes it with its x button and opens it again from the toolbar.
        const QPoint lcPut = lpLog->pos() + QPoint(kNudgePx, kNudgePx);
        QVERIFY(IsClearGeometry(*lpLog, lpLog->geometry().translated(lcPut - lpLog->pos()), *mpWindow));
        lpLog->move(lcPut);
        QTRY_COMPARE(lpLog->pos(), lcPut);
        QVERIFY(lpLog->close());
        QVERIFY(!lpLog->isVisible());
        mpWindow->ShowLogAction()->trigger();
        QVERIFY(lpLog->isVisible());
        QTest::qWait(kSettleMs);
        QCOMPARE(lpLog->pos(), lcPut);
        QVERIFY(HasClearPlace(*lpLog, *mpWindow));
    }

    void CameraChangeKeepsTheWindowsPlaceAndSize()
    {
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        mpWindow->setGeometry(lcAvailable.left() + lcAvailable.width() / 8, lcAvailable.top() + lcAvailable.height() / 8,
                              lcAvailable.width() / 2, lcAvailable.height() / 2);
        mpWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
        mpWindow->CameraInfo(Hardware("FIRST-1"));
        QTest::qWait(kSettleMs);

        // The next camera's group brings a dock that would like the whole screen; the window is
        // where the operator leaves it.
        auto* lpDock = new QDockWidget(QStringLiteral("Roomy"), mpWindow.get());
        lpDock->setWidget(new tcRoomyForm(lcAvailable.size()));
        mpWindow->addDockWidget(Qt::RightDockWidgetArea, lpDock);
        QTest::qWait(kSettleMs);
        const QRect lcLeft(lcAvailable.left() + lcAvailable.width() / 4, lcAvailable.top() + lcAvailable.height() / 4,
                           std::max(lcAvailable.width() / 2, mpWindow->minimumSizeHint().width()),
                           std::max(lcAvailable.height() / 2, mpWindow->minimumSizeHint().height()));
        mpWindow->setGeometry(lcLeft);
        QTRY_COMPARE(mpWindow->geometry(), lcLeft);
        mpWindow->CameraInfo(Hardware("SECOND-2"));
        QTest::qWait(kSettleMs);
        QCOMPARE(mpWindow->geometry(), lcLeft);
        QVERIFY(lpDock->isVisible());
    }

private:
    tcScriptedPrompt mPrompt; // answers the window's prompts; installed before any window exists
    QTemporaryDir mTemp;
    QString mcPluginFile;
    std::unique_ptr<tcMainGuiWindow> mpWindow;
};

} // namespace mainwinplace

QTEST_MAIN(mainwinplace::tcMainWinPlaceTest)
#include "mainwin_place_test.moc"
