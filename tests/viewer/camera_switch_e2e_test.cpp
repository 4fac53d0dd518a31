// The real viewer switching cameras through the connection dock, CCD -> CIS -> CCD, as an operator
// does: what was open with the CCD comes back with it as it was left. The calibration dock opened
// on the CCD is open again, its namesake of the CIS group (the calibration docks share one name)
// closed as it was never opened; the CCD dock's image information window, open when the CCD left,
// opens again with the CCD's first image, filled, and is not put up blank before it; the exposure set
// on the CCD dock is the dock's and the camera's again.
#include "MainGuiWindow.h"
#include "PravixWidget.h"
#include "SimTcpServer.h"
#include "ViewerHarness.h"
#include "ViewerProgram.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

// Named: the viewer's tests are compiled together.
namespace switchback
{
constexpr int kWaitMs = 30000; // upper bound for events on loopback, generous for a loaded machine
constexpr uint16_t kRows = 16;
constexpr uint16_t kCols = 64;
constexpr char kCcdModel[] = "SIM-1024";
constexpr char kCisModel[] = "Rook7340";
constexpr char kCcdDock[] = "Snapshot Control";
constexpr char kCisDock[] = "CIS Snapshot Control";
constexpr char kCalibrationDock[] = "CalibrationDock";
constexpr char kInfoWindow[] = "ImageInfo";
constexpr int kTypeRow = 0; // the image information window's first row: the image type
constexpr int kExposureMs = 10; // set on the CCD dock before it leaves
const char kPluginGroups[] = "[DEFAULT]\nPLUGIN_01=Connection\nPLUGIN_02=Snapshot Control\n"
                             "PLUGIN_03=Calibration\n"
                             "[Rook*]\nPLUGIN_01=Connection\nPLUGIN_02=CIS Snapshot Control\n"
                             "PLUGIN_03=CIS Calibration\n";

tsSimCameraConfig Camera(const char* acModel)
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = acModel;
    lsConfig.Rows = kRows;
    lsConfig.Cols = kCols;
    return lsConfig;
}

class tcCameraSwitchViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile lcGroups(tcViewerProgram::Current().PluginFolder() + QStringLiteral("/PluginManager.ini"));
        QVERIFY(lcGroups.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QCOMPARE(lcGroups.write(kPluginGroups), qint64(sizeof(kPluginGroups) - 1));
    }

    void WhatWasOpenComesBackWithTheCamera()
    {
        tcViewerHarness lcHarness(Camera(kCcdModel));
        tcSimTcpServer lcCisServer(Camera(kCisModel), lcHarness.CameraAddress().toStdString());
        tcMainGuiWindow& lrWindow = lcHarness.OpenWindow();
        QCOMPARE(lcHarness.Warnings(), QStringList());
        lrWindow.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));

        Entry(lcHarness, "Calibration")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(CalibrationDock(lcHarness)->isVisible(), kWaitMs);
        lcHarness.FindIn<QAbstractButton>(kCcdDock, QStringLiteral("ImgInfoButton"))->click();
        QWidget* lpInfo = lcHarness.FindIn<QWidget>(kCcdDock, kInfoWindow);
        QVERIFY(lpInfo && lpInfo->isVisible());
        QSpinBox* lpExposure = AreaExposure(lcHarness);
        QVERIFY(lpExposure);
        QTRY_VERIFY_WITH_TIMEOUT(lpExposure->isEnabled(), kWaitMs);
        lpExposure->setValue(kExposureMs);
        QTRY_COMPARE_WITH_TIMEOUT(lcHarness.Camera().State().ExposureMs, uint32_t(kExposureMs), kWaitMs);
        Capture(lcHarness, kCcdDock);
        QTRY_COMPARE_WITH_TIMEOUT(CountText(lpInfo), QStringLiteral("1"), kWaitMs);

        Switch(lcHarness, lcCisServer.Port(), kCcdDock, kCisDock);
        if (QTest::currentTestFailed()) return;
        QVERIFY(CalibrationDock(lcHarness)->isHidden());
        QVERIFY(!Entry(lcHarness, "CIS Calibration")->isChecked());
        QVERIFY(lcHarness.FindIn<QWidget>(kCisDock, kInfoWindow)->isHidden());

        Switch(lcHarness, lcHarness.Server().Port(), kCisDock, kCcdDock);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(CalibrationDock(lcHarness)->isVisible(), "the calibration dock is open again");
        QVERIFY(Entry(lcHarness, "Calibration")->isChecked());
        // The dock made anew holds the exposure it left with and gives it to the camera, which
        // would otherwise get the form's 0.
        lpExposure = AreaExposure(lcHarness);
        QVERIFY(lpExposure);
        QCOMPARE(lpExposure->value(), kExposureMs);
        QTRY_VERIFY_WITH_TIMEOUT(lpExposure->isEnabled(), kWaitMs);
        QCOMPARE(lcHarness.Camera().State().ExposureMs, uint32_t(kExposureMs));
        lpInfo = lcHarness.FindIn<QWidget>(kCcdDock, kInfoWindow);
        QVERIFY(lpInfo);
        QVERIFY2(lpInfo->isHidden(), "not put up blank before the CCD's first image");
        Capture(lcHarness, kCcdDock);
        QTRY_VERIFY_WITH_TIMEOUT(lpInfo->isVisible(), kWaitMs);
        QCOMPARE(CountText(lpInfo), QStringLiteral("1"));
        QCOMPARE(lpInfo->findChild<QTableWidget*>()->item(kTypeRow, 0)->text(), QStringLiteral("Area"));
    }

private:
    static QAction* Entry(tcViewerHarness& arHarness, const char* acName)
    {
        for (QAction* lpMenu : arHarness.Window().menuBar()->actions())
            if (lpMenu->text() == QLatin1String("&Plugins") && lpMenu->menu())
                for (QAction* lpEntry : lpMenu->menu()->actions())
                    if (lpEntry->text() == QLatin1String(acName)) return lpEntry;
        qFatal("no Plugins entry %s", acName);
        return nullptr;
    }

    // The one calibration dock of the group; the one of the group before is gone.
    static QDockWidget* CalibrationDock(tcViewerHarness& arHarness)
    {
        QList<QDockWidget*> lcDocks;
        for (int lnWaitedMs = 0; lnWaitedMs < kWaitMs; lnWaitedMs += 10)
        {
            lcDocks = arHarness.Window().findChildren<QDockWidget*>(QLatin1String(kCalibrationDock));
            if (lcDocks.size() == 1) return lcDocks.first();
            QTest::qWait(10);
        }
        qFatal("%d calibration docks", int(lcDocks.size()));
        return nullptr;
    }

    // The exposure box of the CCD dock's area page, the first page of its readout stack.
    static QSpinBox* AreaExposure(tcViewerHarness& arHarness)
    {
        auto* lpStack = arHarness.FindIn<QStackedWidget>(QLatin1String(kCcdDock), QStringLiteral("readoutConfigStack"));
        return lpStack && lpStack->widget(0)
                   ? lpStack->widget(0)->findChild<QSpinBox*>(QStringLiteral("exposureSpinBox"))
                   : nullptr;
    }

    static QString CountText(QWidget* apInfo) { return apInfo->findChild<QLabel*>("ImageCountLabel")->text(); }

    static void Capture(tcViewerHarness& arHarness, const char* acDock)
    {
        PravixWidget* lpDock = arHarness.FindPlugin(QLatin1String(acDock));
        QVERIFY(lpDock);
        auto* lpButton = lpDock->findChild<QAbstractButton*>(QStringLiteral("captureButton"));
        QVERIFY(lpButton);
        QTRY_VERIFY_WITH_TIMEOUT(lpButton->isEnabled(), kWaitMs);
        lpButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(lpDock->GetImage(0).Rows > 0, kWaitMs);
    }

    static void Switch(tcViewerHarness& arHarness, int anPort, const char* acFrom, const char* acTo)
    {
        arHarness.FindIn<QAbstractButton>(QLatin1String(kConnectionDockName), QStringLiteral("disconnectButton"))
            ->click();
        QTRY_COMPARE_WITH_TIMEOUT(arHarness.Window().GetCameraHandle(), -1, kWaitMs);
        QVERIFY2(arHarness.ConnectThroughDock(arHarness.CameraAddress(), anPort) >= 0,
                 qPrintable(arHarness.ConnectFailure()));
        QTRY_VERIFY_WITH_TIMEOUT(arHarness.FindPlugin(QLatin1String(acTo)), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!arHarness.FindPlugin(QLatin1String(acFrom)), kWaitMs);
    }
};
} // namespace switchback

VX_VIEWER_TEST_MAIN(switchback::tcCameraSwitchViewerTest, {"connectdock", "ccdcapture", "ccdcorrect", "ciscapture", "ciscorrect"},
                    {"Connection", "Snapshot Control", "Calibration", "CIS Snapshot Control", "CIS Calibration"})

#include "camera_switch_e2e_test.moc"
