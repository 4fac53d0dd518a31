// The viewer's entry point: style, splash picture and its version text, window title, and a whole
// run from the splash screen through the main window's event loop to the teardown.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "Startup.h"
#include "VersionText.h"
#include "VxSplashScreen.h"

#include <QtTest>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QThread>

namespace
{
// What the running viewer looked like, seen from inside its event loop.
struct tsRunSeen
{
    bool WindowShown = false;
    QString Title;
    QVariant PluginFile;
    bool IconSet = false;
    bool GlobalPointsAtWindow = false;
    bool SplashVisible = true;
    QString SplashMessage;
};

template <typename tcWidget> tcWidget* FindTopLevel()
{
    for (QWidget* lpWidget : QApplication::topLevelWidgets())
        if (auto* lpFound = qobject_cast<tcWidget*>(lpWidget)) return lpFound;
    return nullptr;
}

bool IsRed(QRgb anPixel)
{
    return qRed(anPixel) > 200 && qGreen(anPixel) < 140 && qBlue(anPixel) < 140;
}
} // namespace

class tcStartupEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        QVERIFY(mTemp.isValid());
    }

    void init() { tcAppGlobal::Instance().GetSettings()->clear(); }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void VersionTextHasTheVersionAndBuildTime()
    {
        // Month, day (blank-padded by the compiler), year, then the time.
        const QRegularExpression lcForm(
            QStringLiteral("^%1 -- [A-Z][a-z]{2} [ \\d]\\d \\d{4} \\d\\d:\\d\\d:\\d\\d$")
                .arg(QRegularExpression::escape(QStringLiteral(PRAVIX_VERSION))));
        QVERIFY2(lcForm.match(ViewerVersionText()).hasMatch(), qPrintable(ViewerVersionText()));
    }

    void StoredStyleIsAppliedOnlyWhenKnown()
    {
        QSettings lcSettings;
        QStyle* lpDefault = QApplication::style();
        const QString lcDefaultName = lpDefault->objectName();

        // Absent: the default name "Plastique", which Qt 5 does not have.
        QVERIFY(!ApplyStoredStyle(lcSettings));
        QCOMPARE(QApplication::style(), lpDefault);
        lcSettings.setValue(kStyleKey, QStringLiteral("NoSuchStyle"));
        QVERIFY(!ApplyStoredStyle(lcSettings));
        QCOMPARE(QApplication::style(), lpDefault);

        const QString lcOther = lcDefaultName.compare(QLatin1String("Windows"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("Fusion")
                                    : QStringLiteral("Windows");
        QVERIFY(QStyleFactory::keys().contains(lcOther));
        lcSettings.setValue(kStyleKey, lcOther);
        QVERIFY(ApplyStoredStyle(lcSettings));
        QCOMPARE(QApplication::style()->objectName().toLower(), lcOther.toLower());

        lcSettings.setValue(kStyleKey, lcDefaultName);
        QVERIFY(ApplyStoredStyle(lcSettings));
    }

    void SplashPictureFallsBackToTheBuiltInOne()
    {
        const QImage lcBuiltIn = QPixmap(QString::fromLatin1(kBuiltInSplashPath)).toImage();
        QVERIFY(!lcBuiltIn.isNull());
        QSettings lcSettings;
        QCOMPARE(LoadSplashPicture(lcSettings).toImage(), lcBuiltIn);

        lcSettings.setValue(kSplashPathKey, mTemp.filePath(QStringLiteral("missing.png")));
        QCOMPARE(LoadSplashPicture(lcSettings).toImage(), lcBuiltIn);

        const QString lcOwnPath = mTemp.filePath(QStringLiteral("own.png"));
        QPixmap lcOwn(30, 20);
        lcOwn.fill(Qt::green);
        QVERIFY(lcOwn.save(lcOwnPath));
        lcSettings.setValue(kSplashPathKey, lcOwnPath);
        QCOMPARE(LoadSplashPicture(lcSettings).size(), QSize(30, 20));
    }

    void WindowTitleHasItsDefault()
    {
        QSettings lcSettings;
        QCOMPARE(ApplicationTitle(lcSettings), QStringLiteral("Varnholt Korvo Camera Viewer"));
        lcSettings.setValue(kApplicationTitleKey, QStringLiteral("Bench 3"));
        QCOMPARE(ApplicationTitle(lcSettings), QStringLiteral("Bench 3"));
    }

    // The version text sits 10 pixels from the left with its baseline 20 pixels above the bottom,
    // in the colour of the current message.
    void SplashDrawsTheVersionTextInTheMessageColour()
    {
        QPixmap lcPicture(240, 120);
        lcPicture.fill(Qt::white);
        tcVxSplashScreen lcSplash(QStringLiteral("VERSION 9"), lcPicture);
        QCOMPARE(lcSplash.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
        lcSplash.showMessage(QString(), Qt::AlignRight, Qt::red);
        const QImage lcShown = lcSplash.grab().toImage();

        const QFontMetrics lcMetrics(lcSplash.font());
        const int lnBaseline = lcPicture.height() - kSplashVersionAboveBottomPx;
        QRect lcRed;
        for (int lnY = 0; lnY < lcShown.height(); ++lnY)
            for (int lnX = 0; lnX < lcShown.width(); ++lnX)
                if (IsRed(lcShown.pixel(lnX, lnY))) lcRed |= QRect(lnX, lnY, 1, 1);
        QVERIFY(!lcRed.isEmpty());
        QVERIFY2(lcRed.left() >= kSplashVersionLeftPx && lcRed.left() <= kSplashVersionLeftPx + 2,
                 qPrintable(QString::number(lcRed.left())));
        QVERIFY(lcRed.top() >= lnBaseline - lcMetrics.ascent());
        QVERIFY(lcRed.bottom() <= lnBaseline + lcMetrics.descent());
        // Capitals and digits stand on the baseline.
        QVERIFY(lcRed.bottom() >= lnBaseline - 1);
    }

    // The whole start-up and teardown: the splash screen shows the window's messages and goes when
    // the window shows; the window has its title, icon and plugin file; closing it ends the event
    // loop, and its settings are written.
    void ViewerRunsAndShutsDown()
    {
        const QString lcPluginFile = mTemp.filePath(QStringLiteral("PluginManager.ini"));
        {
            QFile lcFile(lcPluginFile);
            QVERIFY(lcFile.open(QIODevice::WriteOnly));
        }
        tsViewerCommandLine lsLine;
        lsLine.PluginFile = lcPluginFile;
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->setValue(kSplashPathKey, mTemp.filePath(QStringLiteral("missing.png")));
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);

        tsRunSeen lsSeen;
        QTimer lcWatch;
        lcWatch.setInterval(10);
        connect(&lcWatch, &QTimer::timeout, this,
                [&]()
                {
                    // Act inside the event loop only, not while the splash screen waits for the window.
                    tcMainGuiWindow* lpWindow = FindTopLevel<tcMainGuiWindow>();
                    if (QThread::currentThread()->loopLevel() == 0 || !lpWindow || !lpWindow->isVisible())
                        return;
                    lcWatch.stop();
                    lsSeen.WindowShown = true;
                    lsSeen.Title = lpWindow->windowTitle();
                    lsSeen.PluginFile = lpWindow->property(kPluginFileProperty);
                    lsSeen.IconSet = !lpWindow->windowIcon().isNull();
                    lsSeen.GlobalPointsAtWindow = tcAppGlobal::Instance().mpMainWindow == lpWindow;
                    if (tcVxSplashScreen* lpSplash = FindTopLevel<tcVxSplashScreen>())
                    {
                        lsSeen.SplashVisible = lpSplash->isVisible();
                        lsSeen.SplashMessage = lpSplash->message();
                    }
                    lpWindow->close();
                });
        lcWatch.start();

        const QStyle* lpStyle = QApplication::style();
        QCOMPARE(RunViewerApplication(*qApp, lsLine), 0);

        QVERIFY(lsSeen.WindowShown);
        QCOMPARE(lsSeen.Title, QStringLiteral("Varnholt Korvo Camera Viewer"));
        QCOMPARE(lsSeen.PluginFile.toString(), lcPluginFile);
        QVERIFY(lsSeen.IconSet);
        QVERIFY(lsSeen.GlobalPointsAtWindow);
        QVERIFY(!lsSeen.SplashVisible);
        QCOMPARE(lsSeen.SplashMessage, QStringLiteral("Loading plugins..."));
        // "Plastique" is unknown: the style stayed.
        QCOMPARE(QApplication::style(), lpStyle);
        // Closing saved the window's state; the windows are gone.
        QVERIFY(!lpSettings->value(QStringLiteral("Startup/geometry")).toByteArray().isEmpty());
        QVERIFY(lpSettings->contains(QStringLiteral("tab_windows")));
        QVERIFY(!FindTopLevel<tcMainGuiWindow>());
        QVERIFY(!FindTopLevel<tcVxSplashScreen>());
    }

private:
    QTemporaryDir mTemp;
};

QTEST_MAIN(tcStartupEntryTest)
#include "startup_entry_test.moc"
