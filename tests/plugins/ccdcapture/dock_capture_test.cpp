// The snapshot control dock as the operator uses it: the module's dock, capture,
// stop and clear with and without a camera, the status of each arriving image, the readout
// controls, the camera's test pattern, a camera whose hardware record cannot be read, and the
// image information window with its settings, and the readout pages' timing kept in them.
#include "DockRig.h"
#include "ImageInfo.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"
#include "SimMsgIds.h"
#include "TestPatternDialog.h"

#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QDialog>
#include <QtTest>

namespace
{
// Ten minutes is longer than any test waits, so a started read stays pending; that is what lets a
// second capture be refused and gives stop a running read to abort.
constexpr uint32_t kNoFramesMs = 600000; // a frame period no test waits for: reads stay pending
// Library calls made under this handle are logged with the return value -3, while the same calls
// under the rig's own handle log 0.
constexpr int kBadHandle = 999;          // no camera is open under it

// Log and status lines carry a prefix (a source location and a "[class::method]" tag) before the
// call text, so the test matches on the line's end rather than on the whole line; it returns false
// for an empty list.
bool HasLineEndingWith(const QStringList& acLines, const QString& acEnd)
{
    return std::any_of(acLines.begin(), acLines.end(),
                       [&](const QString& acLine) { return acLine.endsWith(acEnd); });
}

// One capture set-up, given by the read mode and the continuous, frame and clear controls,
// together with the call line the dock must log and the request the simulated camera must receive.
struct tsReadCase
{
    const char* Name;
    bool Binned;
    bool Continuous;
    int Frames;
    int Clears;
    const char* Call;
    uint32_t Request;
};

// The logged arguments are the frame count and then the clear count, as in (3,2). A continuous
// read logs (0,0) even though the spin boxes hold 3 and 0, so continuous mode replaces the frame
// count with 0.
const tsReadCase kReadCases[] = {
    {"area, three frames", false, false, 3, 2, "Calling VXReadCCDArea(3,2) : 0", kSimReadCcdArea},
    {"area, continuous", false, true, 3, 0, "Calling VXReadCCDArea(0,0) : 0", kSimReadCcdArea},
    {"binned, one frame", true, false, 1, 10, "Calling VXReadCCDBinned(1,10) : 0", kSimReadCcdBinned},
};

// One stop or clear press. A non-zero Handle is put in place after connecting so that the library
// refuses the call.
struct tsButtonCase
{
    const char* Name;
    const char* Button;
    int Handle; // 0: the rig's camera
    QStringList Statuses;
    const char* Log; // nullptr: nothing logged
};
} // namespace

// Each slot builds its own rig or host, so no state carries over from one test to the next.
class tcDockCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    // The module is loaded through the fake host by its path. A second CreatePluginWidget for the
    // same key returns null.
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("ccdcapture")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));

        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->objectName(), QStringLiteral("Snapshot Control"));
        QCOMPARE(lpDock->windowTitle(), QStringLiteral("Snapshot Control"));
        QVERIFY(lpDock->HasImageSources());
        QVERIFY(lpDock->HasPlots());
        QVERIFY(!lcHost.CreatePluginWidget(lnKey)); // one dock only
        QVERIFY(lpDock->findChild<QWidget*>("ownBufferCheckBox")->isHidden());
    }

    // With no camera, capture stops at the "No Camera Connected" check. Stop adds no status line,
    // and no read call reaches the library; compare the bad-handle case, where the call does reach
    // it.
    void CaptureWithoutACameraCallsNothing()
    {
        tcDockRig lcRig(false);
        lcRig.Click("captureButton");
        lcRig.Click("abortButton");
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Error: No Camera Connected!"});
        QVERIFY(!HasLineEndingWith(lcRig.mHost.LogLines(), "Calling VXReadCCDArea(1,0) : -3"));
    }

    // Each case gets a fresh connected rig whose frames never arrive, so the first read is still
    // running when capture is pressed again.
    void CaptureStartsTheChosenRead()
    {
        for (const tsReadCase& lrCase : kReadCases)
        {
            tcDockRig lcRig(true, kNoFramesMs);
            QVERIFY(lcRig.mnHandle >= 0);
            if (lrCase.Binned) lcRig.Click("binnedReadButton");
            lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(lrCase.Continuous);
            lcRig.SetValue("numframesSpinbox", lrCase.Frames);
            lcRig.SetValue("clearSpinBox", lrCase.Clears);
            // Clearing the records drops the status and log lines written while connecting, so
            // only the capture's own lines are compared.
            lcRig.mHost.ClearRecords();
            lcRig.Click("captureButton");
            QVERIFY2(lcRig.mHost.StatusTexts() == QStringList{"Reading CCD..."}, lrCase.Name);
            QVERIFY2(
                HasLineEndingWith(lcRig.mHost.LogLines(),
                                  QStringLiteral("[tcSnapshotDock::onCaptureButtonPressed] ") + lrCase.Call),
                lrCase.Name);
            // The request travels to the simulated camera asynchronously, so QTRY_COMPARE polls
            // until it has been received once.
            QTRY_COMPARE(lcRig.mpServer->Camera().ReceivedCount(lrCase.Request), size_t(1));

            // The read is still running, so the library refuses a second one.
            lcRig.Click("captureButton");
            // The failure status begins with a location of the form "<path>SnapshotDock.cpp:<n>
            // [", which the next two checks require.
            const QString lcLast = lcRig.mHost.StatusTexts().last();
            QVERIFY2(lcLast.endsWith("[tcSnapshotDock::onCaptureButtonPressed] Error: ReadCCD call failed "
                                     "(return value non-zero)"),
                     qPrintable(lcLast));
            QVERIFY2(QRegularExpression("^.+SnapshotDock\\.cpp:\\d+ \\[").match(lcLast).hasMatch(),
                     qPrintable(lcLast));
        }
    }

    void StopAndClearReportTheirResults()
    {
        // A refused clear shows "Clearing CCD..." and then the error, so the first status is
        // posted before the library call. The clear cases check no log line.
        const tsButtonCase kCases[] = {
            {"stop", "abortButton", 0, {"Aborting Read"}, "Calling VXAbortRead() : 0"},
            {"stop, abort refused",
             "abortButton",
             kBadHandle,
             {"Error: Aborting Read"},
             "Calling VXAbortRead() : -3"},
            {"clear", "clearButton", 0, {"Clearing CCD..."}, nullptr},
            {"clear, refused",
             "clearButton",
             kBadHandle,
             {"Clearing CCD...", "Error: CCD Clear failed!"},
             nullptr},
        };
        for (const tsButtonCase& lrCase : kCases)
        {
            tcDockRig lcRig(true, kNoFramesMs);
            QVERIFY(lcRig.mnHandle >= 0);
            // The handle is switched only after the rig has connected, so connecting itself
            // succeeded under the rig's own handle.
            if (lrCase.Handle != 0) lcRig.mHost.SetCameraHandle(lrCase.Handle);
            lcRig.mHost.ClearRecords();
            lcRig.Click(lrCase.Button);
            QVERIFY2(lcRig.mHost.StatusTexts() == lrCase.Statuses, lrCase.Name);
            if (lrCase.Log) QVERIFY2(lcRig.mHost.LogLines().contains(lrCase.Log), lrCase.Name);
        }
    }

    // Images are fed straight to the dock. "Frame n of N" reads N from the spin box when each
    // image arrives, so the third frame shows "of 5" once the count has been changed to 5.
    void EachImageShowsItsPlaceInTheRead()
    {
        tcDockRig lcRig(false);
        lcRig.SetValue("numframesSpinbox", 3);
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 5);
        for (int lnFrame = 1; lnFrame <= 3; ++lnFrame)
        {
            // Changing the count during the read changes what later frames show.
            if (lnFrame == 3) lcRig.SetValue("numframesSpinbox", 5);
            lcImage.FrameSeqNo = lnFrame;
            lcRig.Deliver(lcImage);
        }
        // In continuous mode the frame count is disabled and the status shows "Image <ImageNo>".
        // An ImageNo of -1 shows as 4294967295 (2^32 - 1), so the number is printed as an unsigned
        // 32-bit value.
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        QVERIFY(!lcRig.Find<QSpinBox>("numframesSpinbox")->isEnabled());
        lcImage.ImageNo = 7;
        lcRig.Deliver(lcImage);
        lcImage.ImageNo = -1;
        lcRig.Deliver(lcImage);
        QCOMPARE(lcRig.mHost.StatusTexts(), (QStringList{"Frame 1 of 3", "Frame 2 of 3", "Frame 3 of 5",
                                                         "Image 7", "Image 4294967295"}));
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(false);
        QVERIFY(lcRig.Find<QSpinBox>("numframesSpinbox")->isEnabled());
    }

    // The stack holds two pages, area and binned. The area page starts current, with its binning
    // configure button and the custom read button disabled.
    void TheReadoutChoiceShowsItsPage()
    {
        tcDockRig lcRig(false);
        auto* lpStack = lcRig.Find<QStackedWidget>("readoutConfigStack");
        QCOMPARE(lpStack->count(), 2);
        QCOMPARE(lpStack->currentWidget()->metaObject()->className(), "tcAreaReadoutSettings");
        QVERIFY(!lcRig.Find<QWidget>("configBinning")->isEnabled());
        QVERIFY(!lcRig.Find<QWidget>("customReadButton")->isEnabled());
        lcRig.Click("binnedReadButton");
        QCOMPARE(lpStack->currentWidget()->metaObject()->className(), "tcBinReadoutSettings");
        QVERIFY(lcRig.Find<QWidget>("configBinning")->isEnabled());
        // "configure..." runs the binning set-up dialog modally.
        lcRig.mPrompt.AnswerModal(int(QDialog::Rejected));
        lcRig.Click("configBinning");
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eModal).size(), 1);
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eModal).first().Detail, QStringLiteral("BinSetup"));
        lcRig.Click("areaReadButton");
        QCOMPARE(lpStack->currentWidget()->metaObject()->className(), "tcAreaReadoutSettings");
        QVERIFY(!lcRig.Find<QWidget>("configBinning")->isEnabled());
    }

    // Connecting sends the test pattern state once, with pattern 0, and relays the area page's
    // VXGetCCDArea log line to the host.
    void ConnectingSendsTheTestPatternStateAndRelaysThePagesLog()
    {
        tcDockRig lcRig(true, kNoFramesMs);
        QVERIFY(lcRig.mnHandle >= 0);
        tcSimCamera& lrCamera = lcRig.mpServer->Camera();
        const QStringList lcLines = lcRig.mHost.LogLines();
        QVERIFY2(lcLines.contains("Calling VXSetTestPattern() : 0"), qPrintable(lcLines.join('\n')));
        QVERIFY(lcLines.contains("Calling VXGetCCDArea() : 0")); // the area page's line, relayed
        QTRY_COMPARE(lrCamera.ReceivedCount(kSimSetTestPattern), size_t(1));
        QCOMPARE(lrCamera.State().TestPattern, 0u);

        // Ticked before "configure..." was ever accepted: the pattern the dialog shows pre-selected.
        lcRig.ClickGroup("UseTestPatternButton", true);
        QTRY_COMPARE(lrCamera.ReceivedCount(kSimSetTestPattern), size_t(2));
        QCOMPARE(lrCamera.State().TestPattern, uint32_t(tcTestPatternDialog::kePatternContinuousRamp));

        // "configure..." accepted with a DC value while the pattern is on.
        lcRig.mPrompt.AnswerModal(
            [](QDialog& arDialog)
            {
                // Choosing combo index 1 with param_0 set to 100 makes the camera receive pattern
                // 1 with first parameter 100.
                arDialog.findChild<QComboBox*>("PatternComboBox")->setCurrentIndex(1);
                arDialog.findChild<QSpinBox*>("param_0")->setValue(100);
                arDialog.done(QDialog::Accepted);
                return arDialog.result();
            });
        lcRig.Click("ConfigTestPatternButton");
        QTRY_COMPARE(lrCamera.ReceivedCount(kSimSetTestPattern), size_t(3));
        QCOMPARE(lrCamera.State().TestPattern, 1u);
        QCOMPARE(lrCamera.State().TestPatternParams[0], uint16_t(100));

        // Cancelled: nothing is sent.
        lcRig.mPrompt.AnswerModal(
            [](QDialog& arDialog)
            {
                // A rejected dialog sends nothing. The count reaches 4 only through the switch-off
                // that follows, which sends pattern 0 and keeps the parameters set before.
                arDialog.done(QDialog::Rejected);
                return arDialog.result();
            });
        lcRig.Click("ConfigTestPatternButton");
        // Switching the pattern off sends real data (pattern 0) with the same values.
        lcRig.ClickGroup("UseTestPatternButton", false);
        QTRY_COMPARE(lrCamera.ReceivedCount(kSimSetTestPattern), size_t(4));
        QCOMPARE(lrCamera.State().TestPattern, 0u);
        QCOMPARE(lrCamera.State().TestPatternParams[0], uint16_t(100));
    }

    // A handle whose hardware record cannot be read is announced neither by CameraHandleChanged
    // nor by a test-pattern call, and the start row is disabled.
    void AnUnreadableCameraIsNotPassedOnToThePages()
    {
        tcDockRig lcRig(false);
        QSignalSpy lcAnnounced(lcRig.mpDock, SIGNAL(CameraHandleChanged(int)));
        lcRig.mHost.SetCameraHandle(kBadHandle);
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Error: Unable to read camera hardware info"});
        QCOMPARE(lcAnnounced.size(), 0);
        QVERIFY(!lcRig.Find<QWidget>("startRow")->isEnabled());
        QVERIFY(!lcRig.mHost.LogLines().contains("Calling VXSetTestPattern() : -3"));
        // The handle is kept: the next capture goes to the library, which refuses it.
        lcRig.Click("captureButton");
        // The capture button still passes the kept handle to the library, which is why its -3 is
        // logged here.
        QVERIFY(HasLineEndingWith(lcRig.mHost.LogLines(), "Calling VXReadCCDArea(1,0) : -3"));
    }

    // The first rig saves its settings inside the inner scope and is destroyed before the second
    // rig is built, as a restart would be.
    void TheInformationWindowAndItsSettings()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath("settings.ini"), QSettings::IniFormat);
        QByteArray lcGeometry;
        {
            tcDockRig lcRig(false);
            lcRig.Click("ImgInfoButton");
            QWidget* lpInfo = lcRig.Find<QWidget>("ImageInfo");
            QVERIFY(lpInfo && lpInfo->isVisible());
            QVERIFY(lpInfo->isWindow());
            // The geometry is moved away from its default so that the check after restoring can
            // tell a restored position from the default one.
            lpInfo->setGeometry(40, 50, 300, 420);
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 5));
            QCOMPARE(lpInfo->findChild<QLabel*>("ImageCountLabel")->text(), QStringLiteral("1"));
            lcRig.mpDock->SaveSettings(lcSettings);
            lcGeometry = lpInfo->saveGeometry();
        }
        // The window state is kept under the keys "ShowInfo" and "InfoGeometry".
        QCOMPARE(lcSettings.value("ShowInfo").toBool(), true);
        QCOMPARE(lcSettings.value("InfoGeometry").toByteArray(), lcGeometry);

        tcDockRig lcRig(false);
        QWidget* lpInfo = lcRig.Find<QWidget>("ImageInfo");
        QVERIFY(!lpInfo->isVisible());
        // This image arrives while the window is hidden. The later count of "1" shows it was not
        // counted.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 5)); // a hidden window counts nothing
        lcRig.mpDock->LoadSettings(lcSettings);
        // A restored dock has no image yet (after a start or a camera switch): its window opens
        // with the first one, filled, where it was; until then the dock keeps it open.
        QVERIFY(!lpInfo->isVisible());
        // Saving before the window has reopened still writes ShowInfo as true, so the dock keeps
        // the pending "open" state rather than the window's visibility.
        QSettings lcResaved(lcDir.filePath("resaved.ini"), QSettings::IniFormat);
        lcRig.mpDock->SaveSettings(lcResaved);
        QCOMPARE(lcResaved.value("ShowInfo").toBool(), true);
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 5));
        QVERIFY(lpInfo->isVisible());
        QCOMPARE(lpInfo->saveGeometry(), lcGeometry);
        QCOMPARE(lpInfo->findChild<QLabel*>("ImageCountLabel")->text(), QStringLiteral("1"));
        auto* lpTable = lpInfo->findChild<QTableWidget*>("tableWidget");
        QCOMPARE(lpTable->item(tcImageInfo::keRowImageType, 0)->text(), QStringLiteral("Area"));
    }

    // Opening the window after an image shows that image's header, not blank rows until the next.
    void TheInformationWindowOpensWithTheCurrentImage()
    {
        // ImageNo 42 is delivered before the window exists. The rows filled on opening prove the
        // dock keeps the last image's header.
        tcDockRig lcRig(false);
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 5);
        lcImage.ImageNo = 42;
        lcRig.Deliver(lcImage);
        lcRig.Click("ImgInfoButton");
        QWidget* lpInfo = lcRig.Find<QWidget>("ImageInfo");
        QVERIFY(lpInfo->isVisible());
        auto* lpTable = lpInfo->findChild<QTableWidget*>("tableWidget");
        QCOMPARE(lpTable->item(tcImageInfo::keRowImageType, 0)->text(), QStringLiteral("Area"));
        QCOMPARE(lpTable->item(tcImageInfo::keRowImageNo, 0)->text(), QStringLiteral("42"));
        QCOMPARE(lpTable->item(tcImageInfo::keRowActiveCols, 0)->text(), QString::number(lcImage.ActiveCols));
    }

    // Each readout page's exposure and frame interval come back with a dock made anew (a camera
    // switch brings the CCD's group back, a restart), each to its own page.
    void EachPagesTimingComesBack()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath("settings.ini"), QSettings::IniFormat);
        {
            tcDockRig lcRig(false);
            QStackedWidget* lpStack = lcRig.Find<QStackedWidget>("readoutConfigStack");
            lpStack->widget(0)->findChild<QSpinBox*>("exposureSpinBox")->setValue(10);
            lpStack->widget(0)->findChild<QSpinBox*>("intervalSpinBox")->setValue(30);
            lpStack->widget(1)->findChild<QSpinBox*>("exposureSpinBox")->setValue(250);
            lpStack->widget(1)->findChild<QSpinBox*>("intervalSpinBox")->setValue(400);
            lcRig.mpDock->SaveSettings(lcSettings);
        }
        tcDockRig lcRig(false);
        // Loading happens after construction, so values the pages set for themselves are replaced
        // by the saved ones.
        lcRig.mpDock->LoadSettings(lcSettings);
        QStackedWidget* lpStack = lcRig.Find<QStackedWidget>("readoutConfigStack");
        QCOMPARE(lpStack->widget(0)->findChild<QSpinBox*>("exposureSpinBox")->value(), 10);
        QCOMPARE(lpStack->widget(0)->findChild<QSpinBox*>("intervalSpinBox")->value(), 30);
        QCOMPARE(lpStack->widget(1)->findChild<QSpinBox*>("exposureSpinBox")->value(), 250);
        QCOMPARE(lpStack->widget(1)->findChild<QSpinBox*>("intervalSpinBox")->value(), 400);
    }
};

// QTEST_MAIN supplies main(), which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tcDockCaptureTest)
#include "dock_capture_test.moc"
