// The about box: its texts without a camera and with the simulated camera, the camera library's
// path and version, bounded camera texts, and the Report text.
#include "AboutBox.h"
#include "FormScreenshot.h"
#include "AboutInfo.h"
#include "SimTcpServer.h"
#include "VersionText.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <cstring>

namespace
{
// Looks up a child QLabel by object name. When the label is absent it returns "<missing name>"
// instead of a null dereference, so a failed comparison names the label that was not found.
QString LabelText(const QDialog& arBox, const char* acName)
{
    const QLabel* lpLabel = arBox.findChild<QLabel*>(QString::fromLatin1(acName));
    return lpLabel ? lpLabel->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(acName));
}
} // namespace

class tcAboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutCamera()
    {
        // Handle -1 builds the box with no camera attached, which selects the "No camera
        // Connected" text.
        tcAboutBox lcBox(-1, nullptr);
        QCOMPARE(lcBox.objectName(), QStringLiteral("tcAboutBox"));
        QCOMPARE(lcBox.windowTitle(), QStringLiteral("About Korvo Viewer"));
        QCOMPARE(LabelText(lcBox, "mpAppName"), QStringLiteral("Korvo Viewer"));
        QCOMPARE(LabelText(lcBox, "mpBuildInfo"), QStringLiteral("App Version: %1").arg(ViewerVersionText()));
        QCOMPARE(LabelText(lcBox, "mpCameraInfo"), QStringLiteral("No camera Connected"));
        // QT_VERSION_STR is glued to the literal at compile time. The check stops at the start of
        // the link markup, so the link target itself is not pinned.
        QVERIFY(LabelText(lcBox, "mpQtInfo").startsWith(QStringLiteral("Built using QT v" QT_VERSION_STR " ( <a href=")));
        QVERIFY(LabelText(lcBox, "mpQwtInfo").startsWith(QStringLiteral("Built using QWT v")));
        QVERIFY(LabelText(lcBox, "mqSCMOSLink").contains(QStringLiteral("SCMOS Camera Support ")));
        QVERIFY(LabelText(lcBox, "mqCCDLink").contains(QStringLiteral(".invalid")));
        // The camera text is laid out in aligned columns, and this checks that its label asks for
        // a TypeWriter (monospace) style hint.
        QCOMPARE(lcBox.findChild<QLabel*>(QStringLiteral("mpCameraInfo"))->font().styleHint(), QFont::TypeWriter);

        // The library the viewer loaded: a real file whose name's version agrees with the library's.
        const QString lcPath = LabelText(lcBox, "mpDllPath");
        // The path must be a regular file and not a symlink, so its name carries the library's
        // real version suffix. QVERIFY2 prints the path when this fails.
        QVERIFY2(QFileInfo(lcPath).isFile() && !QFileInfo(lcPath).isSymLink(), qPrintable(lcPath));
        QVERIFY(QFileInfo(lcPath).fileName().startsWith(QStringLiteral("libvxcamlib3.so")));
        // The version packs the major number into the upper 16 bits and the minor into the lower
        // 16. For example, 0x00030001 must give a label starting "DLL Version: 3.1.".
        const int lnVersion = VXGetDllVersion();
        QVERIFY2(LabelText(lcBox, "mpDllInfo")
                     .startsWith(QStringLiteral("DLL Version: %1.%2.").arg(lnVersion >> 16).arg(lnVersion & 0xFFFF)),
                 qPrintable(LabelText(lcBox, "mpDllInfo")));

        // Clicking mpSendInfo must emit ShowTextString exactly once, carrying the report text, the
        // window title and a bool.
        QSignalSpy lcReport(&lcBox, SIGNAL(ShowTextString(QString, QString, bool)));
        lcBox.findChild<QPushButton*>(QStringLiteral("mpSendInfo"))->click();
        QCOMPARE(lcReport.size(), 1);
        const QString lcText = lcReport.first().at(0).toString();
        QVERIFY(lcText.startsWith(QStringLiteral("Korvo Viewer\nApp Version: ")));
        QVERIFY(lcText.endsWith(QStringLiteral("No camera Connected\n")));
        // The Qt line goes into the report exactly as the label shows it, with its link markup
        // still in place.
        QVERIFY(lcText.contains(LabelText(lcBox, "mpQtInfo") + QLatin1Char('\n'))); // with its link markup
        QCOMPARE(lcReport.first().at(1).toString(), QStringLiteral("About Korvo Viewer"));
        QCOMPARE(lcReport.first().at(2).toBool(), true);
        lcBox.show();
        // Waits until the window is really exposed, so the screenshot shows the drawn dialog and
        // not an empty window.
        QVERIFY(QTest::qWaitForWindowExposed(&lcBox));
        SaveReviewScreenshot(lcBox, QStringLiteral("aboutbox"));
    }

    void simulatedCamera()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "ABOUTSIM";
        lsConfig.SerialNumber = 17;
        lsConfig.Rows = 1024;
        lsConfig.Cols = 2048;
        // Each version byte is printed as two digits, so 0x0203 is expected as "FPGA : 02.03" and
        // 0x0105 as "DSP  : 01.05".
        lsConfig.FpgaVersion = 0x0203;
        lsConfig.DspVersion = 0x0105;
        tcSimTcpServer lcServer(lsConfig);
        // Opens the simulator over TCP at its local address and port. A negative handle means the
        // open failed.
        const int lnHandle = VXOpenENetCamera(lcServer.Address().c_str(), lcServer.Port());
        QVERIFY(lnHandle >= 0);
        {
            // The box lives in its own scope, so it is destroyed before the camera is closed.
            tcAboutBox lcBox(lnHandle, nullptr);
            QCOMPARE(LabelText(lcBox, "mpCameraInfo"),
                     QStringLiteral("Model: ABOUTSIM\nS/N  : 17\nMfg  : Pravix Simulator\nRows : 1024\n"
                                    "Cols : 2048\nFPGA : 02.03\nDSP  : 01.05\n"));
        }
        // Once closed, the same handle number no longer names an open camera, and the box must
        // fall back to its error text.
        VXCloseCamera(lnHandle);
        // A handle that is not open.
        tcAboutBox lcBox(lnHandle, nullptr);
        QCOMPARE(LabelText(lcBox, "mpCameraInfo"), QStringLiteral("Error retrieving camera info!"));
    }

    // The camera's texts end at their fields' ends when the camera sent no NUL.
    void boundedTexts()
    {
        // Value-initialised, so every field not set below is zero; that is why the FPGA line reads
        // "00.00".
        TVXCameraHardware lsHardware{};
        // Fills the whole field with no NUL. The expected 16 Ms show that the text is cut at the
        // field's size, not read past it.
        std::memset(lsHardware.ModelNumber, 'M', sizeof lsHardware.ModelNumber);
        std::memset(lsHardware.Manufacturer, 'F', sizeof lsHardware.Manufacturer);
        lsHardware.SerialNumber = 65535;
        // Line indexes follow the fixed order of the text: 0 model, 1 S/N, 2 manufacturer, 5 FPGA.
        const QStringList lcLines = CameraInfoText(lsHardware).split(QLatin1Char('\n'));
        QCOMPARE(lcLines.at(0), QStringLiteral("Model: ") + QString(16, QLatin1Char('M')));
        QCOMPARE(lcLines.at(1), QStringLiteral("S/N  : 65535"));
        QCOMPARE(lcLines.at(2), QStringLiteral("Mfg  : ") + QString(24, QLatin1Char('F')));
        QCOMPARE(lcLines.at(5), QStringLiteral("FPGA : 00.00"));
    }

    void libraryLookup()
    {
        // The address of a stack variable lies in no loaded library, so the lookup must report not
        // found, with a non-empty error.
        int lnOnStack = 0;
        const tsLibraryLocation lsNone = LocateLibrary(&lnOnStack);
        QVERIFY(!lsNone.Found);
        QVERIFY(!lsNone.Error.isEmpty());
        // A null address yields this fixed message, compared exactly as the code produces it.
        QCOMPARE(LocateLibrary(nullptr).Error, QStringLiteral("Unkown error finding DLL path!"));
    }

    // Numbers after ".so." are padded with zeros to four parts, so "3" gives 3.0.0.0. No suffix,
    // or letters, gives "Unknown". The paths need not exist.
    void versionFromName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("three numbers") << QStringLiteral("/x/libvxcamlib3.so.3.0.0") << QStringLiteral("DLL Version: 3.0.0.0");
        QTest::newRow("four numbers") << QStringLiteral("/x/libvxcamlib3.so.3.1.2.7") << QStringLiteral("DLL Version: 3.1.2.7");
        QTest::newRow("one number") << QStringLiteral("libvxcamlib3.so.3") << QStringLiteral("DLL Version: 3.0.0.0");
        QTest::newRow("no version") << QStringLiteral("/x/libvxcamlib3.so") << QStringLiteral("Unknown");
        QTest::newRow("letters") << QStringLiteral("/x/libvxcamlib3.so.beta") << QStringLiteral("Unknown");
    }
    void versionFromName()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(LibraryVersionText(path), text);
    }
};

QTEST_MAIN(tcAboutBoxTest)
#include "about_box_test.moc"
