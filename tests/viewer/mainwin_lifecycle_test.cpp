// The main window's life offscreen: its fixed connections, restoring its state at start-up,
// status texts and report windows, and closing: settings saved in order, plugin widgets and the log
// window closed, then GoingAway, which closes the report windows.
#include "AppGlobal.h"
#include "BadFiles.h"
#include "HangGuard.h"
#include "CallbackHandler.h"
#include "LogWidget.h"
#include "MainGuiWindow.h"
#include "MainStatusBar.h"
#include "PlaybackControl.h"
#include "PluginHost.h"
#include "PluginManager.h"
#include "PravixWidget.h"
#include "ReportForm.h"
#include "ReportWindows.h"
#include "RodEvePluginIface.h"
#include "ScriptedPrompt.h"
#include "Startup.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstring>
#include <memory>

namespace
{
// A text that no save writes, so finding it in a key later shows that the key had not yet been
// written at that moment.
constexpr char kSentinel[] = "not yet saved";
// The lowest top edge a restored window may have: a window saved at x 40, y 0 is expected back at
// x 0 and this y, with its size unchanged.
constexpr int kMinTopPx = 23;

// A plugin widget that notes, when asked to save, what the settings file held at that moment.
class tcOrderWidget : public PravixWidget
{
public:
    // The object name matches WidgetNames below and becomes the widget's settings group, which is
    // why "Order Widget/mark" is among the keys checked after the close.
    explicit tcOrderWidget(QWidget* apParent) : PravixWidget(apParent)
    {
        setObjectName(QStringLiteral("Order Widget"));
    }

    // The window calls this from its close. The snapshot of the two keys shows which parts the
    // window had already saved at that point, and writing "mark" shows that the widget's own group
    // was saved.
    void SaveSettings(QSettings& arSettings) override
    {
        const QSettings lcFile; // the same file, seen from outside the widget's group
        SeenTabWindows = lcFile.value(QStringLiteral("tab_windows"));
        SeenLoaded = lcFile.value(QStringLiteral("Startup/loaded"));
        arSettings.setValue(QStringLiteral("mark"), 1);
    }

    // These stay invalid QVariants if SaveSettings never runs, so their toString is empty and the
    // comparisons after the close fail.
    QVariant SeenTabWindows;
    QVariant SeenLoaded;
};

// A single-instance dock plugin, not shown by default, so its widget is listed in "Startup/loaded".
class tcOrderPlugin : public RodEvePluginIface
{
public:
    tcOrderPlugin() { setObjectName(QStringLiteral("Order Plugin")); }
    // Not an MDI widget, so the host puts the widget in a dock. One instance only and hidden by
    // default, so it is listed in "Startup/loaded".
    bool IsMdiWidget() const override { return false; }
    bool AllowsMultipleInstances() const override { return false; }
    bool IsShownByDefault() const override { return false; }
    // The name and the two ints are ignored. The widget is created with the parent the host
    // passes.
    QWidget* CreateWidget(QWidget* apParent, const QString&, int, int) override
    {
        return new tcOrderWidget(apParent);
    }
    QStringList WidgetNames() const override { return {QStringLiteral("Order Widget")}; }
};

// A sender of status texts with an object name, as a plugin widget is.
class tcStatusSender : public QObject
{
    Q_OBJECT

public:
    // The object name is what the window puts before the text in its log line, as in ":DBG:Camera
    // Connection:Opened".
    explicit tcStatusSender(const QString& acName) { setObjectName(acName); }

signals:
    void StatusUpdate(const QString& acText);
};

// Windows deleted on close go at the next deferred-delete pass.
void DeleteClosedWindows()
{
    // Processes the deleteLater requests that WA_DeleteOnClose windows post when closed, without
    // running an event loop. Without this, ReportWindows would still list windows that are already
    // closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A throwaway, never-shown main window turns the rectangle into the byte form that saveGeometry
// writes and restoreGeometry reads back.
QByteArray GeometryOf(const QRect& arRect)
{
    QMainWindow lcWindow;
    lcWindow.setGeometry(arRect);
    return lcWindow.saveGeometry();
}

// Every message Qt and the viewer write while it is installed.
QStringList* gpMessages = nullptr;
// Type and context are ignored. Text is kept only while gpMessages points at a list, so nothing is
// stored once the previous handler is back.
void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& acText)
{
    if (gpMessages) gpMessages->append(acText);
}
} // namespace

class tcMainWinLifecycleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        QVERIFY(mTemp.isValid());
        mcPluginFile = mTemp.filePath(QStringLiteral("PluginManager.ini"));
        QFile lcFile(mcPluginFile);
        // Opening for writing creates the file with zero bytes. The window then loads no plugins,
        // and only the plugin a test adds itself exists.
        QVERIFY(lcFile.open(QIODevice::WriteOnly)); // empty: no group lists a plugin
    }

    void init()
    {
        // Each test starts from an empty settings file, so no geometry, view mode, cameras or
        // recent files carry over from an earlier test.
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->clear();
        // Written again after every clear, so each window starts with the same log port value.
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
    }

    void cleanup()
    {
        // Closing first runs the same save and GoingAway path as in the tests, before the window
        // is destroyed.
        if (mpWindow) mpWindow->close();
        mpWindow.reset();
        // Report windows are closed by GoingAway but only deleted here. The check after it proves
        // that none outlives its main window.
        DeleteClosedWindows();
        QVERIFY(ReportWindows().isEmpty());
    }

    // The callback handler is a single instance kept across all tests and destroyed once, after
    // the last test.
    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void FixedConnectionsAreMadeAndCarry()
    {
        QStringList lcMessages;
        gpMessages = &lcMessages;
        // Only the messages written while the window is built are captured. A failed string-based
        // QObject::connect prints a warning containing "connect", which the loop below turns into
        // a failure.
        const QtMessageHandler lfPrevious = qInstallMessageHandler(CollectMessage);
        MakeWindow();
        qInstallMessageHandler(lfPrevious);
        gpMessages = nullptr;
        for (const QString& lrMessage : lcMessages)
            QVERIFY2(!lrMessage.contains(QLatin1String("connect"), Qt::CaseInsensitive),
                     qPrintable(lrMessage));

        tcCallbackHandler* lpHandler = mpWindow->CallbackHandler();
        // The spies use string signatures, so they also cover the meta-type registration of
        // tcIntCamImage and tsHeartBeatData*.
        QSignalSpy lcImages(mpWindow.get(), SIGNAL(ImageCallbackReceived(tcIntCamImage)));
        QSignalSpy lcBeats(mpWindow.get(), SIGNAL(HeartBeatReceived(tsHeartBeatData*)));
        QSignalSpy lcDropped(mpWindow.get(), SIGNAL(ImagesDropped(int)));
        QSignalSpy lcCommands(lpHandler, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));

        tcIntCamImage lcImage;
        lcImage.ImageNo = 12;
        emit lpHandler->ImageCallbackReceived(lcImage);
        tsHeartBeatData lsBeat{};
        // Shown in the status bar as "-20.5": the stored value -205 is divided by ten for display.
        lsBeat.CCDTemp = -205;
        emit lpHandler->HeartBeatReceived(&lsBeat);
        emit lpHandler->ImagesDropped(2);
        QCOMPARE(lcImages.size(), 1);
        // ImageNo is compared with 12u because the field is unsigned.
        QCOMPARE(lcImages.at(0).at(0).value<tcIntCamImage>().ImageNo, 12u);
        QCOMPARE(lcBeats.size(), 1);
        QCOMPARE(lcDropped.at(0).at(0).toInt(), 2);
        QVERIFY(mpWindow->statusBar()
                    ->findChild<QLabel*>(QStringLiteral("mpTemperatureLabel"))
                    ->text()
                    .contains(QLatin1String("-20.5")));

        emit lpHandler->StatusUpdate(QStringLiteral("loaded image"));
        QCOMPARE(mpWindow->statusBar()->currentMessage(), QStringLiteral("loaded image"));
        emit lpHandler->PlaybackStatus(PLAYBACK_RECORD, QString());
        QCOMPARE(mpWindow->PlaybackPanel()->Mode(), PLAYBACK_RECORD);

        tcLogMsg lsMessage{};
        // Kind 3 appears in the log line as the "EVT" tag. The source text passed with the signal,
        // "SIM:5", starts the line.
        lsMessage.Kind = 3;
        std::strcpy(lsMessage.Text, "cooler on");
        emit lpHandler->ErrorMessageReceived(lsMessage, QStringLiteral("SIM:5"));
        QVERIFY2(LastLogLine().startsWith(QLatin1String("SIM:5:")), qPrintable(LastLogLine()));
        QVERIFY(LastLogLine().endsWith(QLatin1String(":EVT:cooler on")));

        // The panel's commands reach the bridge, which reports the mode back.
        emit mpWindow->PlaybackPanel()->PlaybackControl(PLAYBACK_NORMAL, QString(), QStringLiteral("pvi"));
        // The spy proves that the panel's command reached the bridge and that the bridge answered
        // with PlaybackStatus, which set the panel's mode back to normal.
        QVERIFY(!lcCommands.isEmpty());
        QCOMPARE(mpWindow->PlaybackPanel()->Mode(), PLAYBACK_NORMAL);

        // The third argument true makes the report window show its send button, as the check below
        // confirms.
        emit mpWindow->LogWindow()->ShowTextString(QStringLiteral("log text"), QStringLiteral("Camera Log"),
                                                   true);
        QCOMPARE(ReportWindows().size(), 1);
        QCOMPARE(ReportWindows().at(0)->windowTitle(), QStringLiteral("Korvo Viewer: Camera Log"));
        QVERIFY(ReportWindows().at(0)->SendButtonShown());

        QSignalSpy lcGoingAway(mpWindow.get(), SIGNAL(GoingAway()));
        // Triggering the menu's exit action goes through close, so GoingAway fires exactly once
        // and the window ends up hidden.
        mpWindow->findChild<QAction*>(QStringLiteral("actionExit"))->trigger();
        QCOMPARE(lcGoingAway.size(), 1);
        QVERIFY(!mpWindow->isVisible());
    }

    void StatusTextsAreShownAndLogged()
    {
        MakeWindow();
        // A direct call has no sender, so the log line is attributed to "Logger".
        mpWindow->onStatusUpdate(QStringLiteral("direct"));
        QCOMPARE(mpWindow->statusBar()->currentMessage(), QStringLiteral("direct"));
        QVERIFY2(LastLogLine().startsWith(QLatin1String("Logger:")), qPrintable(LastLogLine()));
        QVERIFY(LastLogLine().endsWith(QLatin1String(":DBG:direct")));

        tcStatusSender lcSender(QStringLiteral("Camera Connection"));
        // A string-based connection, so that the window sees lcSender as sender() and can take its
        // object name.
        QVERIFY(
            connect(&lcSender, SIGNAL(StatusUpdate(QString)), mpWindow.get(), SLOT(onStatusUpdate(QString))));
        emit lcSender.StatusUpdate(QStringLiteral("Opened"));
        QCOMPARE(mpWindow->statusBar()->currentMessage(), QStringLiteral("Opened"));
        QVERIFY(LastLogLine().endsWith(QLatin1String(":DBG:Camera Connection:Opened")));

        mpWindow->LogMessage(QStringLiteral("from a plugin"));
        QVERIFY(LastLogLine().endsWith(QLatin1String(":DBG:from a plugin")));
    }

    void TextFilesOpenInReportWindows()
    {
        MakeWindow();
        // A file that does not exist opens no window.
        mpWindow->onShowTextFile(mTemp.filePath(QStringLiteral("missing.txt")));
        QVERIFY(ReportWindows().isEmpty());

        const QString lcPath = mTemp.filePath(QStringLiteral("notes.txt"));
        {
            QFile lcFile(lcPath);
            QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Text));
            lcFile.write("line one\nline two\n");
        }
        mpWindow->onShowTextFile(lcPath);
        QCOMPARE(ReportWindows().size(), 1);
        tcReportForm* lpReport = ReportWindows().at(0);
        QCOMPARE(lpReport->windowTitle(), QStringLiteral("Korvo Viewer: %1").arg(lcPath));
        QCOMPARE(lpReport->Text(), QStringLiteral("line one\nline two\n"));
        QVERIFY(!lpReport->SendButtonShown());
        // The report deletes itself when closed, which is why cleanup runs DeleteClosedWindows
        // before checking that no report is left.
        QVERIFY(lpReport->testAttribute(Qt::WA_DeleteOnClose));
    }

    // A file no reader may take is refused at once: no window, the reason in the status bar.
    void BadTextFilesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        // One row per bad-file kind, each with the reason text the status bar must show.
        AddBadFileRows();
    }
    void BadTextFilesAreRefusedWithTheirReason()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        MakeWindow();
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("settings.conf"));
        // Any size the window refuses: a settings file is a few kilobytes, this a gigabyte.
        constexpr qint64 kOversizeBytes = qint64(1) << 30;
        tcBadFile lcBad(teBadFile(Kind), lcPath, QByteArray("[Startup]\nloaded=\n"), kOversizeBytes);
        QVERIFY(lcBad.IsMade());
        // For a kind whose file first reads as good, a first show must open a window. That window
        // is closed and deleted before Swap changes the file, so the refusal that follows comes
        // from the change and not from the path.
        if (lcBad.ReadsGoodFirst())
        {
            mpWindow->onShowTextFile(lcPath);
            QCOMPARE(ReportWindows().size(), 1);
            ReportWindows().first()->close();
            DeleteClosedWindows();
            QVERIFY(lcBad.Swap());
        }
        {
            const tcHangGuard lcGuard("showing a text file");
            mpWindow->onShowTextFile(lcPath);
        }
        QVERIFY(ReportWindows().isEmpty());
        const QString lcStatus = mpWindow->statusBar()->currentMessage();
        // The status message must name both the reason and the file, so a refusal with the wrong
        // reason fails.
        QVERIFY2(lcStatus.contains(Reason) && lcStatus.contains(lcPath), qPrintable(lcStatus));
    }

    // Settings in order: the view mode, then the widgets in their groups (while "Startup" still
    // holds the old values), then "Startup" and the known cameras. Then the widgets and the log
    // window close, and last GoingAway, which closes the report windows.
    void ClosingSavesInOrderThenGoesAway()
    {
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->setValue(QStringLiteral("tab_windows"), QString::fromLatin1(kSentinel));
        // Both keys hold the sentinel before start-up, so each later value shows when, if ever,
        // the window wrote that key.
        lpSettings->setValue(QStringLiteral("Startup/loaded"), QString::fromLatin1(kSentinel));
        MakeWindow();
        // Start-up reads "Startup/loaded" but does not overwrite it.
        QVERIFY(lpSettings->value(QStringLiteral("Startup/loaded")).toString() ==
                QString::fromLatin1(kSentinel));

        auto* lpRecord = new tsPluginRecord;
        lpRecord->Status = QString::fromLatin1(kPluginLoadedStatus);
        lpRecord->Interface = &mOrderPlugin;
        // Count() of the empty manager is used as the new plugin's key.
        const int lnKey = mpWindow->PluginManager()->Count();
        mpWindow->PluginManager()->AddPlugin(lnKey, lpRecord);
        // Creates the single widget through CreateWidget and stores it in the record's Widgets
        // list.
        mpWindow->PluginHost()->showPlugin(lnKey, 0, true, false);
        QCOMPARE(lpRecord->Widgets.size(), 1);
        auto* lpWidget = static_cast<tcOrderWidget*>(lpRecord->Widgets.at(0));
        // Shown, so that hiding it during the close can be observed.
        lpWidget->show();

        TVXCameraHardware lsHardware{};
        std::strcpy(lsHardware.ModelNumber, "ORDER-1");
        // Adds one known camera, so the close writes the "cameras/cameras" array, here with one
        // entry.
        mpWindow->CameraInfo(lsHardware);
        mpWindow->onShowTextString(QStringLiteral("report"), QStringLiteral("Title"));
        mpWindow->ShowLog();

        bool lbWidgetVisible = true;
        bool lbLogVisible = true;
        int lnReportsOpen = -1;
        QStringList lcSavedAtGoingAway;
        QObject lcWatch; // ends the connection with this function
        connect(mpWindow.get(), &tcMainGuiWindow::GoingAway, &lcWatch,
                [&]()
                {
                    lbWidgetVisible = lpWidget->isVisible();
                    lbLogVisible = mpWindow->LogWindow()->isVisible();
                    lnReportsOpen = ReportWindows().size();
                    // A snapshot of every key saved before GoingAway, used to show that all saving
                    // comes before the signal.
                    lcSavedAtGoingAway = lpSettings->allKeys();
                });
        QSignalSpy lcGoingAway(mpWindow.get(), SIGNAL(GoingAway()));
        QVERIFY(mpWindow->close());

        QCOMPARE(lcGoingAway.size(), 1);
        // The sentinel restored the tabbed view, which is saved before the widgets.
        QCOMPARE(lpWidget->SeenTabWindows.toString(), QStringLiteral("true"));
        // "Startup/loaded" still held the sentinel when the widget saved, so "Startup" is written
        // after the widgets.
        QCOMPARE(lpWidget->SeenLoaded.toString(), QString::fromLatin1(kSentinel));
        QVERIFY(!lbWidgetVisible);
        QVERIFY(!lbLogVisible);
        QCOMPARE(lnReportsOpen, 1); // still open when GoingAway is emitted; closed by it
        // Each of these keys already exists when GoingAway fires, which covers the view mode, the
        // widget group, "Startup" and the cameras array.
        for (const char* lpKey : {"tab_windows", "Order Widget/mark", "Startup/loaded", "Startup/geometry",
                                  "Startup/dockstate", "cameras/cameras/size", "cameras/cameras/1/model"})
            QVERIFY2(lcSavedAtGoingAway.contains(QLatin1String(lpKey)), lpKey);
        // After the close, the sentinel has been replaced by the one loaded widget, in the form
        // the window writes it.
        QCOMPARE(lpSettings->value(QStringLiteral("Startup/loaded")).toStringList(),
                 QStringList{QStringLiteral("Order<.Widget")});
        QCOMPARE(lpSettings->value(QStringLiteral("cameras/cameras/1/model")).toString(),
                 QStringLiteral("ORDER-1"));
        DeleteClosedWindows();
        QVERIFY(ReportWindows().isEmpty());

        // Closing again saves nothing over what the first close saved.
        QVERIFY(mpWindow->close());
        // A second close emits no second GoingAway and leaves the saved list as the first close
        // wrote it.
        QCOMPARE(lcGoingAway.size(), 1);
        QCOMPARE(lpSettings->value(QStringLiteral("Startup/loaded")).toStringList(),
                 QStringList{QStringLiteral("Order<.Widget")});
    }

    void GeometryIsRestoredOntoTheScreen()
    {
        // The expected size in the second case is taken from the real primary screen, so the test
        // holds at any screen size.
        const QRect lcScreen = QGuiApplication::primaryScreen()->geometry();
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();

        // Above the lowest top edge: moved to the left edge, below it, keeping its size.
        lpSettings->setValue(QStringLiteral("Startup/geometry"), GeometryOf(QRect(40, 0, 300, 200)));
        MakeWindow();
        // Worked example: the saved rectangle (40, 0, 300, 200) comes back as (0, kMinTopPx, 300,
        // 200), with no warning shown.
        QCOMPARE(mpWindow->geometry(), QRect(0, kMinTopPx, 300, 200));
        QCOMPARE(Warnings(), QStringList());
        mpWindow->close();

        // Larger than the screen: the saved top-left corner, the screen's size.
        lpSettings->setValue(QStringLiteral("Startup/geometry"),
                             GeometryOf(QRect(30, 40, lcScreen.width() + 200, lcScreen.height() + 100)));
        MakeWindow();
        // Only the size is clamped to the screen; the saved top-left corner (30, 40) is kept.
        QCOMPARE(mpWindow->geometry(), QRect(QPoint(30, 40), lcScreen.size()));
    }

    void UnreadableStateIsReportedAndStartUpGoesOn()
    {
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->setValue(QStringLiteral("Startup/geometry"), QByteArray("not a geometry"));
        lpSettings->setValue(QStringLiteral("Startup/dockstate"), QByteArray("not a dock state"));
        lpSettings->setValue(QStringLiteral("tab_windows"), true);
        MakeWindow();
        // Each unreadable value gives its own warning, geometry first and then dock state, and
        // start-up still goes on.
        QCOMPARE(Warnings(),
                 (QStringList{QStringLiteral("Error|Error restoring window geometry"),
                              QStringLiteral("Error|Error restoring dock widget states")}));
        // The valid tab_windows value is still applied after both failures.
        QCOMPARE(mpWindow->MdiArea()->viewMode(), QMdiArea::TabbedView);
    }

    void KnownCamerasAndRecentFilesAreRead()
    {
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->beginGroup(QStringLiteral("cameras"));
        lpSettings->beginWriteArray(QStringLiteral("cameras"));
        // ZETA is stored twice on purpose. Reading keeps the later entry, while CameraInfo at run
        // time keeps the first.
        const std::pair<const char*, int> kStored[] = {{"ZETA", 10}, {"ALPHA", 20}, {"ZETA", 30}};
        for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
        {
            lpSettings->setArrayIndex(lnIndex);
            lpSettings->setValue(QStringLiteral("model"), QString::fromLatin1(kStored[lnIndex].first));
            lpSettings->setValue(QStringLiteral("rows"), kStored[lnIndex].second);
        }
        lpSettings->endArray();
        lpSettings->endGroup();
        QStringList lcRecent;
        for (int lnIndex = 1; lnIndex <= 12; ++lnIndex)
            lcRecent << QStringLiteral("/images/frame%1.pvi").arg(lnIndex) << QString();
        lpSettings->setValue(QStringLiteral("MRUInjectFiles"), lcRecent);

        MakeWindow();
        const QList<tcKnownCamera*> lcKnown = mpWindow->GetKnownCameras();
        QCOMPARE(lcKnown.size(), 2);
        QCOMPARE(lcKnown.at(0)->model, QStringLiteral("ALPHA"));
        QCOMPARE(lcKnown.at(1)->model, QStringLiteral("ZETA"));
        QCOMPARE(lcKnown.at(1)->rows, 30); // the later of the two entries

        const QStringList lcKept = mpWindow->RecentInjectFiles();
        // Empty entries are dropped and the list is cut to kMaxRecentInjectFiles, keeping the
        // stored order from frame1 up to frame10.
        QCOMPARE(lcKept.size(), kMaxRecentInjectFiles);
        QCOMPARE(lcKept.front(), QStringLiteral("/images/frame1.pvi"));
        QCOMPARE(lcKept.back(), QStringLiteral("/images/frame10.pvi"));
        const QList<QAction*> lcActions = mpWindow->InjectActions();
        QVERIFY(!lcActions.at(0)->isVisible()); // "&Inject Image File..." gives way to the submenu
        QVERIFY(lcActions.at(1)->isVisible());
        // The menu text is the one-based index as a mnemonic plus the bare file name. The full
        // path is kept in data() for opening.
        QCOMPARE(lcActions.at(2)->text(), QStringLiteral("&1 frame1.pvi"));
        QCOMPARE(lcActions.at(2)->data().toString(), QStringLiteral("/images/frame1.pvi"));
        QCOMPARE(lcActions.back()->text(), QStringLiteral("&10 frame10.pvi"));
    }

    // With no settings at all, the defaults are checked: the plain inject action, the subwindow
    // view, no warnings, and the log action first on the main toolbar.
    void WithoutRecentFilesTheInjectActionShows()
    {
        MakeWindow();
        QVERIFY(mpWindow->RecentInjectFiles().isEmpty());
        const QList<QAction*> lcActions = mpWindow->InjectActions();
        QVERIFY(lcActions.at(0)->isVisible());
        QVERIFY(!lcActions.at(1)->isVisible());
        QCOMPARE(mpWindow->MdiArea()->viewMode(), QMdiArea::SubWindowView);
        QCOMPARE(Warnings(), QStringList());
        QCOMPARE(mpWindow->MainToolBar()->windowTitle(), QStringLiteral("Main Toolbar"));
        QCOMPARE(mpWindow->MainToolBar()->actions().value(0), mpWindow->ShowLogAction());
        // The log action carries -1 as its data.
        QCOMPARE(mpWindow->ShowLogAction()->data().toInt(), -1);
    }

private:
    // A new window; the warning boxes counted are its own.
    void MakeWindow()
    {
        // Prompt records are cleared first, so Warnings reports only what this window showed.
        mPrompt.ClearRecords();
        mpWindow = std::make_unique<tcMainGuiWindow>();
        // The plugin file property is set before Init, so the window started by Init reads the
        // empty list from initTestCase.
        mpWindow->setProperty(kPluginFileProperty, mcPluginFile);
        mpWindow->Init();
    }

    QString LastLogLine() const
    {
        // Returns an empty string when the list is missing or empty, so a failing check prints an
        // empty line instead of crashing.
        auto* lpList = mpWindow->LogWindow()->findChild<QListWidget*>(QStringLiteral("listWidget"));
        return lpList && lpList->count() > 0 ? lpList->item(lpList->count() - 1)->text() : QString();
    }

    // The window's warning boxes as "title|text".
    QStringList Warnings() const { return mPrompt.Lines(tcScriptedPrompt::eWarning); }

    tcScriptedPrompt mPrompt; // answers the windows' prompts; installed before any window exists
    QTemporaryDir mTemp;
    QString mcPluginFile;
    tcOrderPlugin mOrderPlugin; // outlives every window that holds its record
    std::unique_ptr<tcMainGuiWindow> mpWindow;
};

// QTEST_MAIN creates the application object and runs each private slot in turn, with init and
// cleanup around each test.
QTEST_MAIN(tcMainWinLifecycleTest)
#include "mainwin_lifecycle_test.moc"
