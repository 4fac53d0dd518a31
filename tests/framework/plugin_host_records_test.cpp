// Records the host hands to plugins and the types that cross queued connections: the known camera
// type from a hardware record and through the settings, and queued delivery of every record type
// under the names the host's signals spell.
#include "FakeHost.h"
#include "IntCamImage.h"
#include "KnownCamera.h"
#include "MetaTypes.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace
{
// Receives the host's record-carrying signals through queued connections.
class tcQueuedReceiver : public QObject
{
    Q_OBJECT

public:
    // Each delivered slot call appends one "kind:value" entry here, in the order the calls arrive,
    // so the last test can compare that order with the order the signals were emitted.
    QStringList mReceived;

public slots:
    void OnImage(const tcIntCamImage& acImage)
    {
        mReceived.append(QStringLiteral("image:%1").arg(acImage.ImageNo));
    }
    // Only the pointer crosses the queue, not the record. It reads -55 at delivery because the
    // test's lcBeat is still in scope when processEvents runs.
    void OnBeat(tsHeartBeatData* apData) { mReceived.append(QStringLiteral("beat:%1").arg(apData->CCDTemp)); }
    void OnHardware(const TVXCameraHardware& arHardware)
    {
        mReceived.append(QStringLiteral("hardware:%1").arg(arHardware.SerialNumber));
    }
    // The widget argument is ignored. Only the value stored under kPlotTitleKey is recorded, which
    // is the title SetPlotMetaData put there.
    void OnMeta(PravixWidget*, const tmStringMap& arMeta)
    {
        mReceived.append(QStringLiteral("meta:%1").arg(arMeta.value(kPlotTitleKey)));
    }
    void OnLog(const tcLogMsg& arMsg) { mReceived.append(QStringLiteral("log:%1").arg(arMsg.Text)); }
};

// Each field gets its own value so that a swapped or dropped field shows up in the comparisons.
// The record is value-initialized first, so every byte not written below stays zero.
TVXCameraHardware MakeHardware()
{
    TVXCameraHardware lcHardware{};
    std::memcpy(lcHardware.ModelNumber, "KORVO-1234567890", sizeof lcHardware.ModelNumber); // fills, no NUL
    // Only the 8 letters are copied. The zero bytes left by value-initialization end the text.
    std::memcpy(lcHardware.Manufacturer, "Varnholt", 8);
    lcHardware.SerialNumber = 77;
    lcHardware.NumRows = 1024;
    lcHardware.NumCols = 2048;
    lcHardware.MaskedRowsBottom = 4;
    lcHardware.MaskedRowsTop = 6;
    // The width and height differ (7400 against 3700), so the swap checked below cannot pass by
    // accident.
    lcHardware.PixelWidthNm = 7400;
    lcHardware.PixelHeightNm = 3700;
    return lcHardware;
}
} // namespace

class tcPluginHostRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once, before any test slot. The meta-type lookups and the queued
    // connections below need these names registered first.
    void initTestCase() { RegisterFrameworkMetaTypes(); }

    void KnownCameraFromHardwareRecord()
    {
        const tcKnownCamera lcCamera(MakeHardware());
        QCOMPARE(lcCamera.model, QStringLiteral("KORVO-1234567890"));
        QCOMPARE(lcCamera.manufacturer, QStringLiteral("Varnholt"));
        QCOMPARE(lcCamera.rows, 1024);
        QCOMPARE(lcCamera.cols, 2048);
        QCOMPARE(lcCamera.bottom_mask, 4);
        QCOMPARE(lcCamera.top_mask, 6);
        // Width held as pixel_height, height as pixel_width, as the settings files have them.
        QCOMPARE(lcCamera.pixel_height, 7400);
        QCOMPARE(lcCamera.pixel_width, 3700);

        // A default-constructed camera must start with empty text fields and zero numbers.
        const tcKnownCamera lcEmpty;
        QVERIFY(lcEmpty.model.isEmpty() && lcEmpty.manufacturer.isEmpty());
        QCOMPARE(lcEmpty.rows + lcEmpty.cols + lcEmpty.pixel_height + lcEmpty.pixel_width, 0);
    }

    void KnownCameraThroughSettingsArray()
    {
        // The directory and the INI file inside it are removed when lcDir goes out of scope at the
        // end of the test.
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("settings.ini"));
        {
            // This QSettings lives in an inner scope. It is destroyed, and so writes the file,
            // before the second QSettings opens the same path for reading.
            QSettings lcSettings(lcPath, QSettings::IniFormat);
            lcSettings.beginGroup(QStringLiteral("cameras"));
            // The group and the array share the name "cameras", so every key is stored under
            // "cameras/cameras/<index>/".
            lcSettings.beginWriteArray(QStringLiteral("cameras"));
            lcSettings.setArrayIndex(0);
            tcKnownCamera(MakeHardware()).Save(lcSettings);
            // Element 1 holds only "other". That makes the array size 2 while giving Load none of
            // its own keys at that index.
            lcSettings.setArrayIndex(1); // an element without keys
            lcSettings.setValue(QStringLiteral("other"), 1);
            lcSettings.endArray();
            lcSettings.endGroup();
        }
        QSettings lcSettings(lcPath, QSettings::IniFormat);
        lcSettings.beginGroup(QStringLiteral("cameras"));
        // beginReadArray returns the size that endArray wrote, which counts both elements.
        QCOMPARE(lcSettings.beginReadArray(QStringLiteral("cameras")), 2);
        lcSettings.setArrayIndex(0);
        // Sorting makes the check independent of the order Save writes its keys in. Exactly these
        // eight keys must be present, no more and no fewer.
        QStringList lcKeys = lcSettings.childKeys();
        lcKeys.sort();
        QCOMPARE(lcKeys, (QStringList{"bottom_mask", "cols", "manufacturer", "model", "pixel_height",
                                      "pixel_width", "rows", "top_mask"}));
        // The raw key confirms the swap on disk: pixel_height holds the hardware's pixel width.
        QCOMPARE(lcSettings.value(QStringLiteral("pixel_height")).toInt(), 7400);
        tcKnownCamera lcLoaded;
        // Load reads from whichever array index is current, here 0.
        lcLoaded.Load(lcSettings);
        const tcKnownCamera lcExpected(MakeHardware());
        QCOMPARE(lcLoaded.model, lcExpected.model);
        QCOMPARE(lcLoaded.manufacturer, lcExpected.manufacturer);
        QCOMPARE(lcLoaded.rows, lcExpected.rows);
        QCOMPARE(lcLoaded.cols, lcExpected.cols);
        QCOMPARE(lcLoaded.bottom_mask, lcExpected.bottom_mask);
        QCOMPARE(lcLoaded.top_mask, lcExpected.top_mask);
        QCOMPARE(lcLoaded.pixel_height, lcExpected.pixel_height);
        QCOMPARE(lcLoaded.pixel_width, lcExpected.pixel_width);

        lcSettings.setArrayIndex(1);
        // lcLoaded still holds element 0's values at this point. The results show that Load
        // replaces every field: a missing key gives "0" for text fields and 0 for numbers.
        lcLoaded.Load(lcSettings);
        QCOMPARE(lcLoaded.model, QStringLiteral("0"));
        QCOMPARE(lcLoaded.manufacturer, QStringLiteral("0"));
        QCOMPARE(lcLoaded.rows, 0);
        QCOMPARE(lcLoaded.pixel_width, 0);
    }

    void QueuedTypesAreRegisteredByTheirNames()
    {
        // Each name must match the spelling in the host's SIGNAL strings exactly, including the
        // "*". "tcLogMsg" and "tcLogMsg*" are separate registrations.
        const char* const kNames[] = {"tsHeartBeatData*",  "tcLogMsg*",   "tcLogMsg",
                                      "TVXCameraHardware", "tmStringMap", "tcIntCamImage",
                                      "PravixWidget*",     "tsEnetData*", "tsUSBData*"};
        for (const char* lcName : kNames)
            QVERIFY2(QMetaType::type(lcName) != QMetaType::UnknownType, lcName);
        // The alias name must resolve to the same id as the type itself, or the string connections
        // would see two different types.
        QCOMPARE(QMetaType::type("tmStringMap"), qMetaTypeId<tmStringMap>());
    }

    void HostSignalsCrossQueuedConnections()
    {
        tcFakeHost lcHost;
        tcQueuedReceiver lcReceiver;
        const struct
        {
            const char* Signal;
            const char* Slot;
        } kLinks[] = {
            {SIGNAL(ImageCallbackReceived(tcIntCamImage)), SLOT(OnImage(tcIntCamImage))},
            {SIGNAL(HeartBeatReceived(tsHeartBeatData*)), SLOT(OnBeat(tsHeartBeatData*))},
            {SIGNAL(CameraConnected(TVXCameraHardware)), SLOT(OnHardware(TVXCameraHardware))},
            {SIGNAL(PlotMetaData(PravixWidget*, tmStringMap)), SLOT(OnMeta(PravixWidget*, tmStringMap))},
            {SIGNAL(ErrorMessageReceived(tcLogMsg)), SLOT(OnLog(tcLogMsg))},
        };
        // With QueuedConnection, a string-based connect returns false when an argument type is not
        // registered. QVERIFY2 then reports the signal that failed.
        for (const auto& lrLink : kLinks)
            QVERIFY2(QObject::connect(&lcHost, lrLink.Signal, &lcReceiver, lrLink.Slot, Qt::QueuedConnection),
                     lrLink.Signal);

        tcIntCamImage lcImage;
        lcImage.ImageNo = 9;
        emit lcHost.ImageCallbackReceived(lcImage);
        // The record is value-initialized, so only CCDTemp carries a test value.
        tsHeartBeatData lcBeat{};
        lcBeat.CCDTemp = -55;
        emit lcHost.HeartBeatReceived(&lcBeat);
        emit lcHost.CameraConnected(MakeHardware());
        tmStringMap lcMeta;
        SetPlotMetaData(lcMeta, QStringLiteral("Column 3"), QString(), QString());
        // A null widget pointer is simply carried through the queue; OnMeta never uses it.
        emit lcHost.PlotMetaData(nullptr, lcMeta);
        // The record is zero-initialized, and strcpy writes the text together with its terminator.
        tcLogMsg lcMsg{};
        std::strcpy(lcMsg.Text, "camera lost");
        emit lcHost.ErrorMessageReceived(lcMsg);

        // A queued emit only posts an event that holds copies of the arguments. No slot runs until
        // events are processed.
        QVERIFY(lcReceiver.mReceived.isEmpty()); // nothing is delivered before the event loop runs
        // The posted calls are delivered in the order they were posted, so the list matches the
        // order of the emits.
        QCoreApplication::processEvents();
        QCOMPARE(lcReceiver.mReceived,
                 (QStringList{"image:9", "beat:-55", "hardware:77", "meta:Column 3", "log:camera lost"}));
    }
};

QTEST_MAIN(tcPluginHostRecordsTest)
#include "plugin_host_records_test.moc"
