// Every plugin module's object as the viewer loads it: its name, its one widget name, its flags and
// its icon, one row per module, and no module built without a row.
#include "FakeHost.h"
#include "PluginFlags.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"
#include "RodEvePluginIface.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QFileInfo>
#include <QtTest>

namespace
{
// Side in pixels at which both the expected icon and the plugin's icon are rendered, so that the
// two images compare pixel for pixel.
constexpr int kIconSide = 32;

// One expected row per module. Module is both the data tag and the name that PluginModulePath
// turns into a library path.
struct tsModuleRow
{
    const char* Module;
    const char* Name;
    const char* Widget;
    // Flags is compared as a whole string, so the order and spelling of the words must match
    // exactly.
    const char* Flags; // as PluginFlags writes them
    const char* IconResource;
};

const tsModuleRow kcModules[] = {
    {"ccdcapture", "Snapshot Control", "Snapshot Control", "shown images plots",
     ":/SnapshotControlPlugIn/icon.png"},
    {"ccdcorrect", "Calibration", "Calibration", "none", ":/CalibrationPlugIn/icon.png"},
    {"ciscapture", "CIS Snapshot Control", "CIS Snapshot Control", "shown images plots",
     ":/CISSnapshotControlPlugIn/icon.png"},
    {"ciscorrect", "CIS Calibration", "CIS Calibration", "none", ":/CISCalibrationPlugIn/icon.png"},
    {"cmvcapture", "CMV Snapshot Control", "CMV Snapshot Control", "shown images plots",
     ":/CMVSnapshotControlPlugIn/icon.png"},
    {"cmvcorrect", "CMV Calibration", "CMV Calibration", "none", ":/CMVCalibrationPlugIn/icon.png"},
    {"connectdock", "Connection", "Camera Connection", "shown plots", ":/ConnectPlugIn/icon.png"},
    {"factorysetup", "Factory Config", "Factory Configuration", "none", ":/FactoryConfigPlugIn/icon.png"},
    {"imagestats", "ImageStats", "Image Statistics", "plots", ":/ImgStatsPlugIn/icon.png"},
    {"imageview", "Snapshot Display", "Snapshot Display", "mdi multiple", ":/SnapshotPlugIn/icon.png"},
    {"peakscan", "PeakFinder", "Image Peaks", "none", ":/PeakFinderPlugIn/icon.png"},
    {"spectracapture", "Spectral Snapshot Control", "Spectral Snapshot Control", "shown images plots",
     ":/SpectralSnapshotControlPlugIn/icon.png"},
    {"spectrumplot", "Plot Display", "Plot Display", "mdi multiple displays", ":/SpectrumPlugIn/icon.png"},
};
} // namespace

class tcPluginObjectsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is tagged with its module name, and TheModulesAnswers reads that tag back through
    // QTest::currentDataTag to pick the library to load.
    void TheModulesAnswers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("icon");
        for (const tsModuleRow& lrRow : kcModules)
            QTest::newRow(lrRow.Module)
                << QString::fromUtf8(lrRow.Name) << QString::fromUtf8(lrRow.Widget)
                << QString::fromLatin1(lrRow.Flags) << QString::fromLatin1(lrRow.IconResource);
    }
    void TheModulesAnswers()
    {
        QFETCH(QString, name);
        QFETCH(QString, widget);
        QFETCH(QString, flags);
        QFETCH(QString, icon);
        tcFakeHost lcHost;
        QString lcError;
        // A fresh host loads only this row's module. A negative key means the load failed, and
        // lcError carries the reason into the failure message.
        const int lnKey =
            lcHost.LoadPlugin(PluginModulePath(QString::fromLatin1(QTest::currentDataTag())), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        const RodEvePluginIface* lpPlugin = lcHost.GetPlugin(lnKey)->Interface;
        QCOMPARE(lpPlugin->Name(), name);
        // The plugin's objectName must equal Name as well, so both are checked against the same
        // column.
        QCOMPARE(lpPlugin->objectName(), name);
        // Exactly one widget name is allowed, and it must be the row's widget.
        QCOMPARE(lpPlugin->WidgetNames(), QStringList{widget});
        QCOMPARE(PluginFlags(*lpPlugin), flags);

        // The module's own picture, whatever widget name is asked for.
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        const QImage lcExpected = QIcon(icon).pixmap(kIconSide, kIconSide).toImage();
        // If the resource rendered to a null image, a null icon from the plugin would compare
        // equal to it and pass, so this is ruled out first.
        QVERIFY(!lcExpected.isNull());
        // The widget's own name, an unknown name and an empty name must each give the module's
        // picture.
        for (const QString& lcAsked : {widget, QStringLiteral("anything"), QString()})
        {
            const QImage lcShown = lpPlugin->Icon(lcAsked).pixmap(kIconSide, kIconSide).toImage();
            QVERIFY2(lcShown == lcExpected, qPrintable(lcAsked));
        }
    }

    // The lib*.so files in the plugin folder, sorted by name, must equal the rows' library file
    // names sorted the same way. A built module without a row fails, and so does a row without a
    // built module.
    void EveryBuiltModuleHasARow()
    {
        QStringList lcRows;
        for (const tsModuleRow& lrRow : kcModules)
            lcRows << QFileInfo(PluginModulePath(QString::fromLatin1(lrRow.Module))).fileName();
        lcRows.sort();
        const QStringList lcBuilt = QDir(QStringLiteral(VX_PLUGIN_DIR))
                                        .entryList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name);
        QCOMPARE(lcBuilt, lcRows);
    }
};

QTEST_MAIN(tcPluginObjectsTest)
#include "plugin_objects_test.moc"
