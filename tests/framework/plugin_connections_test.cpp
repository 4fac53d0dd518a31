// The connection contract between plugin widgets and the main window: every signature-string
// connection the plugins make succeeds on the host, and signals travel through the host's relays.
#include "FakeHost.h"
#include "fixtures/TestPluginPath.h"
#include "IntCamImage.h"
#include "PlotChooserWidget.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QtTest>

#include <memory>

namespace
{
// The connections the test plugin's widget makes to and from the host.
constexpr int kHostConnectionCount = 14;

// Reads the string-list property that the test plugin's widget fills as it receives signals; an
// unset property reads as an empty list.
QStringList EventsOf(const QObject* apWidget)
{
    return apWidget->property("events").toStringList();
}

// A chooser with nothing to choose, to connect its Changed() by signature.
class tcEmptyChooser : public PlotChooserWidget
{
public:
    int GetPlotId(tmStringMap&) override { return kNoPlotId; }
};
} // namespace

class tcPluginConnectionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test gets a fresh host with the test plugin loaded. mnKey then identifies the plugin
    // for CreatePluginWidget and GetPlugin, and a negative key fails the test with the loader's
    // error text.
    void init()
    {
        mpHost = std::make_unique<tcFakeHost>();
        QString lcError;
        mnKey = mpHost->LoadPlugin(kTestPluginPath, &lcError);
        QVERIFY2(mnKey >= 0, qPrintable(lcError));
    }

    void cleanup() { mpHost.reset(); }

    // The widget records each signature connection it could not make and how many it made. An
    // empty failure list and the expected count together mean every host signal and slot it names
    // still exists under that signature.
    void PluginWidgetConnectsEverySignature()
    {
        PravixWidget* lpWidget = mpHost->CreatePluginWidget(mnKey);
        QVERIFY(lpWidget);
        QCOMPARE(lpWidget->property("failedConnections").toStringList(), QStringList());
        QCOMPARE(lpWidget->property("connectionCount").toInt(), kHostConnectionCount);
    }

    // The signatures as the host and viewers write them, made here directly: each connects.
    void SignaturesOfTheContractConnect()
    {
        PravixWidget* lpPlugin = mpHost->CreatePluginWidget(mnKey);
        PravixWidget lcViewer(mpHost.get());
        tcEmptyChooser lcChooser;
        QObject* lpHost = mpHost.get();
        struct tsLink
        {
            QObject* Sender;
            const char* Signal;
            QObject* Receiver;
            const char* Method;
        };
        // The SIGNAL and SLOT texts are matched only at run time, so this table is where a renamed
        // member or a changed argument type surfaces. Entries with a signal on both sides check
        // that the host relays a plugin signal under the same signature.
        const tsLink kLinks[] = {
            {lpPlugin, SIGNAL(StatusUpdate(QString)), lpHost, SLOT(onStatusUpdate(QString))},
            {lpPlugin, SIGNAL(ImageReady(PravixWidget*, int)), lpHost,
             SIGNAL(ImageReady(PravixWidget*, int))},
            {lpPlugin, SIGNAL(PlotReady(PravixWidget*, int)), lpHost, SIGNAL(PlotReady(PravixWidget*, int))},
            {lpPlugin, SIGNAL(PlotMetaData(PravixWidget*, tmStringMap)), lpHost,
             SIGNAL(PlotMetaData(PravixWidget*, tmStringMap))},
            {lpPlugin, SIGNAL(SaveableUpdate(PravixWidget*)), lpHost, SLOT(onSaveableUpdate(PravixWidget*))},
            {lpPlugin, SIGNAL(ShowReport(QString, QString)), lpHost,
             SLOT(onShowTextString(QString, QString))},
            {lpHost, SIGNAL(CameraHandleChanged(int)), lpPlugin, SLOT(HandleCameraHandle(int))},
            {lpHost, SIGNAL(ImageCallbackReceived(tcIntCamImage)), lpPlugin,
             SLOT(HandleImage(tcIntCamImage))},
            {lpHost, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), lpPlugin,
             SLOT(handleCameraStatusData(tsHeartBeatData*))},
            {lpHost, SIGNAL(CameraConnected(TVXCameraHardware)), lpPlugin,
             SLOT(CameraConnected(TVXCameraHardware))},
            {lpHost, SIGNAL(NewPluginLoaded(PravixWidget*)), &lcViewer, SLOT(onNewPlugin(PravixWidget*))},
            {lpHost, SIGNAL(ImageReady(PravixWidget*, int)), &lcViewer,
             SLOT(onImageReady(PravixWidget*, int))},
            {lpHost, SIGNAL(PlotReady(PravixWidget*, int)), &lcViewer, SLOT(onPlotReady(PravixWidget*, int))},
            {lpHost, SIGNAL(PlotMetaData(PravixWidget*, tmStringMap)), &lcViewer,
             SLOT(onPlotMetaData(PravixWidget*, tmStringMap))},
            {lpPlugin, SIGNAL(destroyed()), &lcViewer, SLOT(onPluginDestroyed())},
            {&lcChooser, SIGNAL(Changed()), &lcViewer, SLOT(onPluginDestroyed())},
            // The host's own signals and slots that other parts of the viewer use.
            {lpHost, SIGNAL(GoingAway()), &lcViewer, SLOT(close())},
            {lpHost, SIGNAL(ImagesDropped(int)), &lcViewer, SLOT(CameraHandleChanged(int))},
            {lpHost, SIGNAL(splashMessage(QString, int, QColor)), lpHost,
             SIGNAL(splashMessage(QString, int, QColor))},
            {lpHost, SIGNAL(ErrorMessageReceived(tcLogMsg)), lpHost, SIGNAL(ErrorMessageReceived(tcLogMsg))},
            {lpHost, SIGNAL(ImagesDropped(int)), lpHost, SLOT(closeWin())},
            {lpPlugin, SIGNAL(StatusUpdate(QString)), lpHost, SLOT(onShowTextFile(QString))},
        };
        // Each link is disconnected right after it succeeds, so none of them adds a delivery path
        // later in this test.
        for (const tsLink& lrLink : kLinks)
        {
            const QMetaObject::Connection lcConnection =
                QObject::connect(lrLink.Sender, lrLink.Signal, lrLink.Receiver, lrLink.Method);
            QVERIFY2(lcConnection, qPrintable(QStringLiteral("%1 -> %2").arg(lrLink.Signal, lrLink.Method)));
            QObject::disconnect(lcConnection);
        }
    }

    void HostSignalsReachTheWidget()
    {
        PravixWidget* lpWidget = mpHost->CreatePluginWidget(mnKey);
        QVERIFY(lpWidget);

        // All emitters and receivers share one thread, so each signal is delivered before the next
        // line runs. That makes the event order below the emission order.
        mpHost->SetCameraHandle(3);
        tcIntCamImage lcImage;
        lcImage.ImageNo = 5;
        lcImage.FrameSeqNo = 2;
        lcImage.Cols = 10;
        lcImage.Rows = 20;
        emit mpHost->ImageCallbackReceived(lcImage);
        // Receivers copy what they keep: the record is gone right after the signal.
        auto lpBeat = std::make_unique<tsHeartBeatData>();
        lpBeat->CCDTemp = -123;
        emit mpHost->HeartBeatReceived(lpBeat.get());
        lpBeat.reset();
        TVXCameraHardware lcHardware{};
        lcHardware.SerialNumber = 77;
        emit mpHost->CameraConnected(lcHardware);

        QCOMPARE(EventsOf(lpWidget), (QStringList{"handle:3", "image:" + lcImage.Description(),
                                                  "heartbeat:-123", "connected:77"}));
        // The host keeps each handle it was given, here only the one set above.
        QCOMPARE(mpHost->HandlesSet(), QList<int>{3});
        QCOMPARE(mpHost->GetCameraHandle(), 3);
    }

    void WidgetSignalsReachTheHostAndOtherWidgets()
    {
        PravixWidget* lpSource = mpHost->CreatePluginWidget(mnKey);
        PravixWidget* lpViewer = mpHost->CreatePluginWidget(mnKey);
        QVERIFY(lpSource && lpViewer);

        // StatusUpdate is called by name through the meta-object, so it must be a registered
        // signal taking a QString.
        QVERIFY(QMetaObject::invokeMethod(lpSource, "StatusUpdate", Q_ARG(QString, QStringLiteral("ready"))));
        emit lpSource->ShowReport(QStringLiteral("report text"), QStringLiteral("Report Title"));
        emit lpSource->SaveableUpdate(lpSource);
        emit lpSource->ImageReady(lpSource, 1);
        emit lpSource->PlotReady(lpSource, kNoPlotId);
        tmStringMap lcMeta;
        SetPlotMetaData(lcMeta, QStringLiteral("Row 2"), QStringLiteral("Column"), QStringLiteral("Counts"));
        // Q_ARG with tmStringMap needs that type known to the meta-type system, or the call
        // returns false.
        QVERIFY(QMetaObject::invokeMethod(lpSource, "PlotMetaData", Q_ARG(PravixWidget*, lpSource),
                                          Q_ARG(tmStringMap, lcMeta)));

        QCOMPARE(mpHost->StatusTexts(), QStringList{"ready"});
        // The host logs status text prefixed with the sending widget's name and a colon. The first
        // widget created is Test Widget 0.
        QCOMPARE(mpHost->LogLines(), QStringList{"Test Widget 0:ready"});
        QCOMPARE(mpHost->Reports().size(), 1);
        QCOMPARE(mpHost->Reports().at(0).Text, QStringLiteral("report text"));
        QCOMPARE(mpHost->Reports().at(0).Title, QStringLiteral("Report Title"));
        QVERIFY(!mpHost->Reports().at(0).ShowSend);
        QCOMPARE(mpHost->SaveableUpdates(), QList<PravixWidget*>{lpSource});
        const QStringList lcRelayed{"imageready:Test Widget 0:1", "plotready:Test Widget 0:-1",
                                    "plotmeta:Test Widget 0:Row 2"};
        // Only the last three events are compared because the viewer also records earlier events,
        // such as the source's arrival.
        QCOMPARE(EventsOf(lpViewer).mid(EventsOf(lpViewer).size() - 3), lcRelayed);
    }

    // A later widget is told of each widget already present and of the current handle, while the
    // earlier widget hears of the newcomer. The handle is set between the two creations, so the
    // first widget sees it before the second widget's arrival.
    void NewWidgetCatchesUpAndWatchesItsSources()
    {
        PravixWidget* lpFirst = mpHost->CreatePluginWidget(mnKey);
        mpHost->SetCameraHandle(5);
        PravixWidget* lpSecond = mpHost->CreatePluginWidget(mnKey);
        QVERIFY(lpFirst && lpSecond);
        QCOMPARE(EventsOf(lpSecond), (QStringList{"newplugin:Test Widget 0", "handle:5"}));
        QCOMPARE(EventsOf(lpFirst), (QStringList{"handle:5", "newplugin:Test Widget 1"}));

        // The second widget watches the first through destroyed(), and the count check shows the
        // notice arrives exactly once.
        delete lpFirst;
        QCOMPARE(EventsOf(lpSecond).last(), QStringLiteral("destroyed:Test Widget 0"));
        QCOMPARE(EventsOf(lpSecond).count(QStringLiteral("destroyed:Test Widget 0")), 1);
    }

    // Given a parent that is not the host, the plugin makes no connections and records no events,
    // yet the widget is still a PravixWidget.
    void WidgetWithoutHostWorksAlone()
    {
        QWidget lcNotAHost;
        tsPluginRecord* lpRecord = mpHost->GetPlugin(mnKey);
        std::unique_ptr<QWidget> lpWidget(
            lpRecord->Interface->CreateWidget(&lcNotAHost, QString(), mnKey, 0));
        QVERIFY(qobject_cast<PravixWidget*>(lpWidget.get()));
        QCOMPARE(lpWidget->property("connectionCount").toInt(), 0);
        QVERIFY(EventsOf(lpWidget.get()).isEmpty());
    }

private:
    std::unique_ptr<tcFakeHost> mpHost;
    // Stays -1 until init loads the plugin.
    int mnKey = -1;
};

QTEST_MAIN(tcPluginConnectionsTest)
#include "plugin_connections_test.moc"
