// The plugin widget base and the plugin root object: default answers, CanSave and CanLoad
// following the lists a widget overrides, settings untouched by the defaults, and the signal and
// slot signatures other libraries connect to by name.
#include "IntCamImage.h"
#include "PlotChooserWidget.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A widget whose saveable items and file filters a test sets.
class tcListWidget : public PravixWidget
{
public:
    // Both lists come from the public fields, so each case below can set them directly.
    QStringList GetSaveNames() const override { return mSaveNames; }
    QStringList GetLoadFilters() const override { return mLoadFilters; }
    QStringList mSaveNames;
    QStringList mLoadFilters;
};

class tcMinimalPlugin : public RodEvePluginIface
{
public:
    // Only the pure virtual methods are answered. Name, the icon and the Provides/Displays flags
    // come from the base class defaults tested in PluginRootDefaults.
    bool IsMdiWidget() const override { return true; }
    bool AllowsMultipleInstances() const override { return false; }
    bool IsShownByDefault() const override { return true; }
    QWidget* CreateWidget(QWidget*, const QString&, int, int) override { return nullptr; }
    QStringList WidgetNames() const override { return QStringList(); }
};

// The signatures of the class's own methods of one kind, in meta-object order.
QStringList OwnMethods(const QMetaObject& arMeta, QMetaMethod::MethodType aeType)
{
    QStringList lcSignatures;
    // Starting at methodOffset skips every method inherited from base classes, so only the class's
    // own declarations are listed.
    for (int lnIndex = arMeta.methodOffset(); lnIndex < arMeta.methodCount(); ++lnIndex)
    {
        const QMetaMethod lcMethod = arMeta.method(lnIndex);
        if (lcMethod.methodType() == aeType)
            lcSignatures.append(QString::fromLatin1(lcMethod.methodSignature()));
    }
    return lcSignatures;
}
} // namespace

class tcPluginWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void DefaultsAnswerEmptyOrFalse()
    {
        PravixWidget lcWidget;
        QVERIFY(!lcWidget.GetSubWindow());
        QVERIFY(!lcWidget.HasImageSources());
        QVERIFY(lcWidget.GetImageSourceNames().isEmpty());
        // The default bit depth is 30 even though the widget reports no image sources.
        QCOMPARE(lcWidget.GetImageBitDepth(0), 30);
        QVERIFY(!lcWidget.ReservedImageFlag());
        QVERIFY(!lcWidget.HasPlots());
        QVERIFY(!lcWidget.CreatePlotChooser(kNoPlotId));
        QVERIFY(!lcWidget.CreatePlotChooser(513));
        QVERIFY(lcWidget.DecodePlotId(513).isEmpty());
        // ReservedPlotFlagA is the only flag here whose default is true.
        QVERIFY(lcWidget.ReservedPlotFlagA());
        QVERIFY(!lcWidget.ReservedPlotFlagB());
        QVERIFY(!lcWidget.CanSave());
        QVERIFY(!lcWidget.CanLoad());
        QVERIFY(lcWidget.GetSaveNames().isEmpty());
        QVERIFY(lcWidget.GetLoadFilters().isEmpty());
        QVERIFY(!lcWidget.SaveItem(QStringLiteral("Image")));
        QVERIFY(!lcWidget.OpenFile(QStringLiteral("/tmp/any.pvi")));
        QVERIFY(lcWidget.ReservedText().isEmpty());
    }

    void GetImageGivesAClearedRecord()
    {
        PravixWidget lcWidget;
        // With no image sources, GetImage(0) returns a record with no pixels, zero sizes and a
        // null timestamp.
        const tcIntCamImage lcImage = lcWidget.GetImage(0);
        QVERIFY(lcImage.Pixels.isEmpty());
        QCOMPARE(lcImage.Rows, 0);
        QCOMPARE(lcImage.Cols, 0);
        QCOMPARE(lcImage.ActiveCols, 0);
        QVERIFY(lcImage.GetTimestamp().isNull());
    }

    void EncodePlotIdRefusesWhateverItsParameters()
    {
        PravixWidget lcWidget;
        // The four vectors hold 0 to 3 parameters; every one of them must give kNoPlotId.
        const QVector<int> kParams[] = {{}, {1}, {1, 2}, {1, 2, 3}};
        for (const QVector<int>& lrParams : kParams)
        {
            // The map is rebuilt on each pass so the check can show that EncodePlotId leaves it
            // unchanged.
            tmStringMap lcMeta{{QStringLiteral("title"), QStringLiteral("kept")}};
            QCOMPARE(lcWidget.EncodePlotId(lrParams, lcMeta), kNoPlotId);
            QCOMPARE(lcMeta, (tmStringMap{{QStringLiteral("title"), QStringLiteral("kept")}}));
        }
        // Both arrays are given 3 elements, but an unknown id must still make GetPlotData return
        // false.
        QVarLengthArray<double, 256> lcX(3);
        QVarLengthArray<double, 256> lcY(3);
        QVERIFY(!lcWidget.GetPlotData(513, lcX, lcY));
    }

    void SubWindowIsStoredAndHelpPageNamedByObject()
    {
        PravixWidget lcWidget;
        QMdiSubWindow lcWindow;
        lcWidget.SetSubWindow(&lcWindow);
        QCOMPARE(lcWidget.GetSubWindow(), &lcWindow);

        lcWidget.setObjectName(QStringLiteral("Camera Connection"));
        // The help page is the object name with ".htm" appended, spaces kept.
        QCOMPARE(lcWidget.GetHelpPage(), QStringLiteral("Camera Connection.htm"));
    }

    void DefaultSettingsOperationsWriteAndReadNothing()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        lcSettings.beginGroup(QStringLiteral("Test Widget"));
        lcSettings.setValue(QStringLiteral("kept"), 7);
        PravixWidget lcWidget;
        lcWidget.SaveSettings(lcSettings);
        lcWidget.LoadSettings(lcSettings);
        // The default save and load must neither leave nor add a group and must write no keys, so
        // only the key set before the calls remains.
        QCOMPARE(lcSettings.group(), QStringLiteral("Test Widget"));
        QCOMPARE(lcSettings.allKeys(), QStringList{QStringLiteral("kept")});
    }

    void CanSaveAndCanLoadFollowTheOverriddenLists()
    {
        struct tsCase
        {
            QStringList SaveNames;
            QStringList LoadFilters;
            bool CanSave;
            bool CanLoad;
        };
        // The four cases cover every combination of an empty or non-empty save list and load list.
        const tsCase kCases[] = {
            {{}, {}, false, false},
            {{QStringLiteral("Raw Image")}, {}, true, false},
            {{}, {QStringLiteral("Images (*.pvi *.tif)")}, false, true},
            {{QStringLiteral("Raw Image"), QStringLiteral("Plot")},
             {QStringLiteral("CSV (*.csv)")},
             true,
             true},
        };
        for (const tsCase& lrCase : kCases)
        {
            tcListWidget lcWidget;
            lcWidget.mSaveNames = lrCase.SaveNames;
            lcWidget.mLoadFilters = lrCase.LoadFilters;
            // Through the base, as the host asks.
            const PravixWidget& lrBase = lcWidget;
            // The answers must come from the overridden lists, since the base reports false for
            // both when its own lists are empty.
            QCOMPARE(lrBase.CanSave(), lrCase.CanSave);
            QCOMPARE(lrBase.CanLoad(), lrCase.CanLoad);
        }
    }

    void PluginRootDefaults()
    {
        tcMinimalPlugin lcPlugin;
        lcPlugin.setObjectName(QStringLiteral("Camera Connection"));
        // Name defaults to the object name.
        QCOMPARE(lcPlugin.Name(), QStringLiteral("Camera Connection"));
        QVERIFY(!lcPlugin.ProvidesImages());
        QVERIFY(!lcPlugin.ReservedFlag());
        QVERIFY(!lcPlugin.ProvidesPlots());
        QVERIFY(!lcPlugin.DisplaysPlots());
        QVERIFY(lcPlugin.Icon(QStringLiteral("Camera Connection")).isNull());
    }

    // Other libraries connect to these by name, so names, parameter types and order are fixed.
    void SignaturesAreThoseOtherLibrariesConnectTo()
    {
        const QMetaObject& lrWidget = PravixWidget::staticMetaObject;
        // The lists are in declaration order. Reordering, renaming or retyping any of these breaks
        // the check, as it would break any connection made to them by name.
        QCOMPARE(OwnMethods(lrWidget, QMetaMethod::Signal),
                 (QStringList{"ImageReady(PravixWidget*,int)", "ShowReport(QString,QString)",
                              "PlotReady(PravixWidget*,int)", "SaveableUpdate(PravixWidget*)"}));
        QCOMPARE(
            OwnMethods(lrWidget, QMetaMethod::Slot),
            (QStringList{"onNewPlugin(PravixWidget*)", "onPluginDestroyed()", "CameraHandleChanged(int)",
                         "onImageCallbackReceived(tsImageData)", "onImageReady(PravixWidget*,int)",
                         "onPlotReady(PravixWidget*,int)", "onPlotMetaData(PravixWidget*,tmStringMap)"}));
        const int lnShowReport = lrWidget.indexOfSignal("ShowReport(QString,QString)");
        // parameterNames keeps the declared names. The second parameter of ShowReport must be
        // named "arTitle".
        QCOMPARE(lrWidget.method(lnShowReport).parameterNames().at(1), QByteArray("arTitle"));

        const QMetaObject& lrPlugin = RodEvePluginIface::staticMetaObject;
        QCOMPARE(OwnMethods(lrPlugin, QMetaMethod::Signal), QStringList{"StatusUpdate(QString)"});
        const int lnStatus = lrPlugin.indexOfSignal("StatusUpdate(QString)");
        // StatusUpdate's single parameter must be named "message".
        QCOMPARE(lrPlugin.method(lnStatus).parameterNames(), QList<QByteArray>{"message"});

        const QMetaObject& lrChooser = PlotChooserWidget::staticMetaObject;
        // The chooser must declare only the Changed() signal and only the AsyncChange() slot.
        QCOMPARE(OwnMethods(lrChooser, QMetaMethod::Signal), QStringList{"Changed()"});
        QCOMPARE(OwnMethods(lrChooser, QMetaMethod::Slot), QStringList{"AsyncChange()"});
    }
};

QTEST_MAIN(tcPluginWidgetTest)
#include "plugin_widget_test.moc"
