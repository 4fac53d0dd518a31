// Loading a plugin library: the identifier in its metadata, the casts of its root object, the
// host's record of it, and widgets created on the host in creation order.
#include "FakeHost.h"
#include "fixtures/TestPluginPath.h"
#include "MainAppIface.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QtTest>

namespace
{

// A plugin object that does not declare the interface: its library would not be a plugin.
class tcUndeclaredPlugin : public RodEvePluginIface
{
public:
    bool IsMdiWidget() const override { return false; }
    bool AllowsMultipleInstances() const override { return false; }
    bool IsShownByDefault() const override { return false; }
    QWidget* CreateWidget(QWidget*, const QString&, int, int) override { return nullptr; }
    QStringList WidgetNames() const override { return QStringList(); }
};
} // namespace

class tcPluginLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void LibraryAnswersTheInterfaceIdentifier()
    {
        QPluginLoader lcLoader(kTestPluginPath);
        // The IID is read from the library's metadata without creating the root object. It is
        // compared as a full string, version suffix included.
        QCOMPARE(lcLoader.metaData().value(QStringLiteral("IID")).toString(),
                 QStringLiteral("com.varnholt.VXCamera.RodEvePluginIface/0.2"));
        // instance() loads the library and creates the root object. It returns null on failure,
        // and errorString() then explains why.
        QObject* lpRoot = lcLoader.instance();
        QVERIFY2(lpRoot, qPrintable(lcLoader.errorString()));
        // qt_metacast with the IID string is the same check that qobject_cast to an interface
        // performs.
        QVERIFY(lpRoot->qt_metacast("com.varnholt.VXCamera.RodEvePluginIface/0.2"));

        RodEvePluginIface* lpPlugin = qobject_cast<RodEvePluginIface*>(lpRoot);
        QVERIFY(lpPlugin);
        QCOMPARE(lpPlugin->Name(), QStringLiteral("Test Plugin"));
        QCOMPARE(lpPlugin->WidgetNames(), QStringList{QStringLiteral("Test Widget")});
        // Defaults the plugin does not override, compiled into the framework library.
        QVERIFY(!lpPlugin->ProvidesImages());
        QVERIFY(!lpPlugin->ProvidesPlots());
        QVERIFY(lpPlugin->Icon(QStringLiteral("Test Widget")).isNull());
    }

    void ObjectsWithoutTheInterfaceAreNoPlugins()
    {
        tcUndeclaredPlugin lcUndeclared;
        QObject lcPlain;
        // The static_cast is needed because qobject_cast to an interface takes a QObject pointer.
        // A null pointer must give null, not crash.
        QVERIFY(!qobject_cast<RodEvePluginIface*>(static_cast<QObject*>(&lcUndeclared)));
        QVERIFY(!qobject_cast<RodEvePluginIface*>(&lcPlain));
        QVERIFY(!qobject_cast<RodEvePluginIface*>(static_cast<QObject*>(nullptr)));

        tcFakeHost lcHost;
        QString lcError;
        // The framework library loads but is not a plugin. LoadPlugin must return -1 and fill in
        // the error text.
        QCOMPARE(lcHost.LoadPlugin(QStringLiteral(VX_FRAMEWORK_LIBRARY_PATH), &lcError), -1);
        QVERIFY(!lcError.isEmpty());
        QCOMPARE(lcHost.LoadPlugin(QStringLiteral("/nonexistent/libnothing.so"), &lcError), -1);
        // Neither failed load may leave a record behind.
        QVERIFY(lcHost.GetPlugins().isEmpty());
    }

    void HostRecordsTheLoadedPlugin()
    {
        tcFakeHost lcHost;
        QString lcError;
        // The first plugin the host loads is given key 0.
        const int lnKey = lcHost.LoadPlugin(kTestPluginPath, &lcError);
        QVERIFY2(lnKey == 0, qPrintable(lcError));

        tsPluginRecord* lpRecord = lcHost.GetPlugin(lnKey);
        QVERIFY(lpRecord);
        QCOMPARE(lpRecord->Path, kTestPluginPath);
        QCOMPARE(lpRecord->Status, QStringLiteral("Plugin Loaded"));
        // A second QPluginLoader for the same library returns the same root object, so the record
        // must hold that very instance.
        QCOMPARE(lpRecord->Interface,
                 qobject_cast<RodEvePluginIface*>(QPluginLoader(kTestPluginPath).instance()));
        QVERIFY(lpRecord->Widgets.isEmpty());
        QCOMPARE(lcHost.GetPlugins(), QList<tsPluginRecord*>{lpRecord});
        // Only key 0 exists, so any other key, negative ones included, gives null.
        QVERIFY(!lcHost.GetPlugin(1));
        QVERIFY(!lcHost.GetPlugin(-1));
    }

    void HostAnswersTheHostInterfaceCasts()
    {
        tcFakeHost lcHost;
        QWidget* lpAsParent = &lcHost;
        // The host is a QWidget that also implements MainAppIface. All three ways of casting,
        // through RTTI, qobject_cast and the meta-object's inherits, must find the interface.
        QVERIFY(dynamic_cast<MainAppIface*>(lpAsParent));
        QCOMPARE(qobject_cast<MainAppIface*>(lpAsParent), static_cast<MainAppIface*>(&lcHost));
        QVERIFY(lpAsParent->inherits("MainAppIface"));

        QWidget lcNotAHost;
        QWidget* lpNotAHost = &lcNotAHost;
        QVERIFY(!dynamic_cast<MainAppIface*>(lpNotAHost));
        QVERIFY(!qobject_cast<MainAppIface*>(lpNotAHost));
    }

    void WidgetsJoinTheRecordInCreationOrder()
    {
        tcFakeHost lcHost;
        const int lnKey = lcHost.LoadPlugin(kTestPluginPath);
        QVERIFY(lnKey >= 0);
        // The spy is created after LoadPlugin, so it counts only the signals emitted by the
        // CreatePluginWidget calls below.
        QSignalSpy lcLoaded(&lcHost, SIGNAL(NewPluginLoaded(PravixWidget*)));

        QList<QWidget*> lcCreated;
        for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
        {
            PravixWidget* lpWidget = lcHost.CreatePluginWidget(lnKey);
            QVERIFY(lpWidget);
            // Names are numbered from the plugin's current widget count, giving 0, 1 and 2 here.
            QCOMPARE(lpWidget->objectName(), QStringLiteral("Test Widget %1").arg(lnIndex));
            QCOMPARE(lpWidget->parentWidget(), static_cast<QWidget*>(&lcHost));
            // A new widget has no sub-window until the host assigns one.
            QVERIFY(!lpWidget->GetSubWindow());
            lcCreated.append(lpWidget);
        }
        QCOMPARE(lcLoaded.count(), 3);
        QCOMPARE(lcHost.GetPlugin(lnKey)->Widgets, lcCreated);

        // Deleting the widget alone must remove it from the record; no other call is made.
        delete lcCreated.takeAt(1);
        QCOMPARE(lcHost.GetPlugin(lnKey)->Widgets, lcCreated);
        // The next widget is numbered by the plugin's current count.
        PravixWidget* lpNext = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpNext);
        // Two widgets remain, so the new one is numbered 2, the same name as the surviving third
        // widget.
        QCOMPARE(lpNext->objectName(), QStringLiteral("Test Widget 2"));
    }
};

QTEST_MAIN(tcPluginLoadingTest)
#include "plugin_loading_test.moc"
