// The known camera types: one per model, the first record of a model kept, model order, the
// settings array as stored files hold it, and the summary report the main window opens.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "KnownCameras.h"
#include "MainGuiWindow.h"
#include "ReportForm.h"
#include "ReportWindows.h"
#include "Startup.h"

#include <QtTest>

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>

namespace
{
// KnownHardware builds one camera record from a model name, a row count and a pixel size. It fixes
// 2048 columns and 4 top and 2 bottom masked rows. The tests change rows or pixel size so that two
// records of the same model can be told apart.
TVXCameraHardware KnownHardware(const char* acModel, uint16_t anRows, uint32_t anPixelWidthNm = 7400,
                           uint32_t anPixelHeightNm = 3700)
{
    // The record is value-initialised, so any field not set below and every byte after the copied
    // strings is zero.
    TVXCameraHardware lsHardware{};
    // Copying at most the field size minus one leaves the zeroed last byte as the terminator, so a
    // model name longer than the field is cut short and still ends in a NUL.
    std::strncpy(lsHardware.ModelNumber, acModel, sizeof lsHardware.ModelNumber - 1);
    std::strncpy(lsHardware.Manufacturer, "Varnholt", sizeof lsHardware.Manufacturer - 1);
    lsHardware.NumRows = anRows;
    lsHardware.NumCols = 2048;
    lsHardware.MaskedRowsTop = 4;
    lsHardware.MaskedRowsBottom = 2;
    lsHardware.PixelWidthNm = anPixelWidthNm;
    lsHardware.PixelHeightNm = anPixelHeightNm;
    return lsHardware;
}

// ModelsOf reduces the list to its model strings in list order, so one comparison checks both
// which models are present and the order they are in.
QStringList ModelsOf(const QList<tcKnownCamera*>& acCameras)
{
    QStringList lcModels;
    for (const tcKnownCamera* lpCamera : acCameras)
        lcModels << lpCamera->model;
    return lcModels;
}

// These are the expected pieces of the report text. Each camera block ends with an empty line, and
// the tests join head, blocks and a count line into the text they expect from ReportText and from
// the main window's report.
const char kReportHead[] = "Camera summary information\n"
                           "--------------------------\n";
// Block A matches a KnownHardware record with 512 rows and the default pixel size, printed width
// first as 7400 x 3700.
const char kBlockA[] = "MFG/Model    : Varnholt / A-100\n"
                       "  ROWS X COLS: 512 x 2048\n"
                       "  TOP MASKED : 4\n"
                       "  BTM MASKED : 2\n"
                       "  PIXEL WxH  : 7400 x 3700 nm\n"
                       "\n";
// Block B is a 1024-row record with a square 13500 nm pixel, so this block cannot show whether
// width and height were swapped.
const char kBlockB[] = "MFG/Model    : Varnholt / B-200\n"
                       "  ROWS X COLS: 1024 x 2048\n"
                       "  TOP MASKED : 4\n"
                       "  BTM MASKED : 2\n"
                       "  PIXEL WxH  : 13500 x 13500 nm\n"
                       "\n";
} // namespace

// Each test builds its own tcKnownCameras. SettingsArrayRoundTrip uses an INI file in the
// temporary directory, while the main window test uses the application's global settings.
class tcKnownCamerasTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test opens settings. The temporary directory must exist, because
    // SettingsArrayRoundTrip writes its file there.
    void initTestCase()
    {
        SetApplicationIdentity();
        QVERIFY(mTemp.isValid());
    }

    // The callback handler's single instance is destroyed once, after every test has run.
    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    // A new model is added once; a known one keeps its first record; the list is in model
    // order (case-sensitive), whatever the order of connection.
    void ModelsAreAddedOnceInModelOrder()
    {
        tcKnownCameras lcKnown;
        // The comparison is case-sensitive, so "b-lower" sorts after "Zeta": lowercase letters
        // come after uppercase ones. The expected order is therefore Alpha, Zeta, b-lower.
        QVERIFY(lcKnown.Add(tcKnownCamera(KnownHardware("b-lower", 10))));
        QVERIFY(lcKnown.Add(tcKnownCamera(KnownHardware("Zeta", 20))));
        QVERIFY(lcKnown.Add(tcKnownCamera(KnownHardware("Alpha", 30))));
        // Add returns false for a model that is already known. This record, with 999 rows and
        // pixel 1 x 2, is dropped, so Zeta below still has 20 rows and the default pixel size.
        QVERIFY(!lcKnown.Add(tcKnownCamera(KnownHardware("Zeta", 999, 1, 2))));

        QCOMPARE(ModelsOf(lcKnown.List()), (QStringList{"Alpha", "Zeta", "b-lower"}));
        const tcKnownCamera* lpZeta = lcKnown.List().at(1);
        // 20 is the row count of the first Zeta record, so the later duplicate changed nothing.
        QCOMPARE(lpZeta->rows, 20);
        // The record's pixel width is held as pixel_height.
        QCOMPARE(lpZeta->pixel_height, 7400);
        // The hardware's PixelHeightNm, 3700, ends up in pixel_width, mirroring the line above.
        QCOMPARE(lpZeta->pixel_width, 3700);
    }

    // The array "cameras" inside the group "cameras", numbered from 1; a later element of the
    // same model replaces an earlier one when read.
    void SettingsArrayRoundTrip()
    {
        QSettings lcSettings(mTemp.filePath(QStringLiteral("cameras.ini")), QSettings::IniFormat);
        tcKnownCameras lcSaved;
        // B-200 is added before A-100. Save still writes in model order, so element 1 is A-100 and
        // element 2 is B-200 with its 1024 rows.
        lcSaved.Add(tcKnownCamera(KnownHardware("B-200", 1024)));
        lcSaved.Add(tcKnownCamera(KnownHardware("A-100", 512)));
        lcSaved.Save(lcSettings);
        QCOMPARE(lcSettings.value(QStringLiteral("cameras/cameras/size")).toInt(), 2);
        QCOMPARE(lcSettings.value(QStringLiteral("cameras/cameras/1/model")).toString(),
                 QStringLiteral("A-100"));
        QCOMPARE(lcSettings.value(QStringLiteral("cameras/cameras/2/rows")).toInt(), 1024);
        // pixel_height holds the hardware width, 7400, just as the in-memory record does in the
        // first test.
        QCOMPARE(lcSettings.value(QStringLiteral("cameras/cameras/1/pixel_height")).toInt(), 7400);

        // A third element repeating the first model.
        lcSettings.setValue(QStringLiteral("cameras/cameras/size"), 3);
        // The third element has only model and rows. Every other key of it is missing when Load
        // reads it.
        lcSettings.setValue(QStringLiteral("cameras/cameras/3/model"), QStringLiteral("A-100"));
        lcSettings.setValue(QStringLiteral("cameras/cameras/3/rows"), 77);
        tcKnownCameras lcLoaded;
        // Load reads all three elements. Element 3 has the same model as element 1 and comes
        // later, so it replaces element 1's record.
        lcLoaded.Load(lcSettings);
        // After Load no settings group is left open, so later reads on lcSettings use full keys.
        QCOMPARE(lcSettings.group(), QString());
        QCOMPARE(ModelsOf(lcLoaded.List()), (QStringList{"A-100", "B-200"}));
        // 77 comes from element 3, which replaced the 512 rows that element 1 saved.
        QCOMPARE(lcLoaded.List().at(0)->rows, 77);
        // A manufacturer key that is absent reads back as "0" rather than an empty string.
        QCOMPARE(lcLoaded.List().at(0)->manufacturer, QStringLiteral("0")); // missing text
        QCOMPARE(lcLoaded.List().at(1)->rows, 1024);
    }

    // An empty list gives the head and "No cameras found!". Otherwise each block appears in model
    // order, followed by a count line that is singular for one type and plural for more. The "two"
    // case adds B-200 first but expects block A first.
    void ReportText()
    {
        const struct
        {
            const char* Name;
            QStringList Models;
            QString Expected;
        } kCases[] = {
            {"none", {}, QString::fromUtf8(kReportHead) + QStringLiteral("No cameras found!\n")},
            {"one",
             {"A-100"},
             QString::fromUtf8(kReportHead) + QString::fromUtf8(kBlockA) +
                 QStringLiteral("1 known camera type.\n")},
            {"two",
             {"B-200", "A-100"},
             QString::fromUtf8(kReportHead) + QString::fromUtf8(kBlockA) + QString::fromUtf8(kBlockB) +
                 QStringLiteral("2 known camera types.\n")},
        };
        for (const auto& lrCase : kCases)
        {
            tcKnownCameras lcKnown;
            for (const QString& lrModel : lrCase.Models)
            {
                // A-100 gets the rows and pixel size of kBlockA, and any other model gets those of
                // kBlockB.
                const bool lbA = lrModel == QLatin1String("A-100");
                lcKnown.Add(tcKnownCamera(
                    KnownHardware(qPrintable(lrModel), lbA ? 512 : 1024, lbA ? 7400 : 13500, lbA ? 3700 : 13500)));
            }
            // ReportText is static and works on the list alone, without a tcKnownCameras object.
            QVERIFY2(tcKnownCameras::ReportText(lcKnown.List()) == lrCase.Expected, lrCase.Name);
        }
    }

    // The main window records connected types, lists them in a report window that goes away with
    // it, and writes them to the application settings when it closes.
    void MainWindowReportsAndStoresTheTypes()
    {
        // The global settings are cleared so values from earlier runs cannot leak in. Port 0 is
        // stored before the window is built; the log window tests show that port 0 starts no
        // listener.
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->clear();
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
        // Held in a unique_ptr, so the window is destroyed when the test returns, even if a check
        // fails.
        auto lpWindow = std::make_unique<tcMainGuiWindow>();
        lpWindow->CameraInfo(KnownHardware("B-200", 1024, 13500, 13500));
        lpWindow->CameraInfo(KnownHardware("A-100", 512));
        // B-200 is already known, so these 1-row values are not kept, as the 1024 rows below show.
        // last_connected_model still follows the latest call.
        lpWindow->CameraInfo(KnownHardware("B-200", 1, 1, 1));
        QCOMPARE(lpSettings->value(QStringLiteral("last_connected_model")).toString(),
                 QStringLiteral("B-200"));

        lpWindow->ShowKnownCameras();
        // Exactly one report window exists after a single ShowKnownCameras call.
        QCOMPARE(ReportWindows().size(), 1);
        QPointer<tcReportForm> lpReport = ReportWindows().at(0);
        // The expected title includes the report's first line together with its trailing line
        // feed.
        QCOMPARE(lpReport->windowTitle(), QStringLiteral("Korvo Viewer: Camera summary information\n"));
        QCOMPARE(lpReport->Text(), QString::fromUtf8(kReportHead) + QString::fromUtf8(kBlockA) +
                                       QString::fromUtf8(kBlockB) +
                                       QStringLiteral("2 known camera types.\n"));
        QVERIFY(!lpReport->SendButtonShown());
        QVERIFY(lpReport->isVisible());
        // The report deletes itself when closed. The QPointer below tells whether that, or the
        // main window's close, destroyed it.
        QVERIFY(lpReport->testAttribute(Qt::WA_DeleteOnClose));

        QVERIFY(lpWindow->close());
        // Deferred deletes are only carried out by the event loop, so they are delivered here
        // before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(lpReport.isNull());
        // Closing the window wrote both known types. Element 2 is B-200 with its first record's
        // 1024 rows, not the later 1-row record.
        QCOMPARE(lpSettings->value(QStringLiteral("cameras/cameras/size")).toInt(), 2);
        QCOMPARE(lpSettings->value(QStringLiteral("cameras/cameras/2/model")).toString(),
                 QStringLiteral("B-200"));
        QCOMPARE(lpSettings->value(QStringLiteral("cameras/cameras/2/rows")).toInt(), 1024);
    }

private:
    // This directory is created with the test object and removed with it, so the INI file never
    // outlives the run.
    QTemporaryDir mTemp;
};

QTEST_MAIN(tcKnownCamerasTest)
#include "known_cameras_test.moc"
