// A binned image injected into the viewer (File > Inject Image File) reaches the image window
// through the snapshot control, as a camera's would, and is framed by its bins, with the y axis
// locked and autoscaled: never by the 256 sensor rows its header counts as the frame. The window
// comes from the loaded plugin module, so the test reaches it only through the framework's
// PravixWidget, Qwt's plot and its controls by object name.
#include "CallbackHandler.h"
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace
{
constexpr int kInjectWaitMs = 10000; // upper bound for the image's road through the window's events
constexpr int kBinnedSensorRows = 256;
constexpr int kBinnedSensorCols = 1024;
constexpr int kInjectedBins = 3;

// Three bins of the sensor's 1024 columns in its 1024 x 256 frame, as the library delivers them.
bool WriteInjectedBinnedFile(const QString& acPath, int anImageNo)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_BINNED;
    lcImage.ActiveCols = kBinnedSensorCols;
    lcImage.ActiveRows = kBinnedSensorRows;
    lcImage.Cols = kBinnedSensorCols;
    lcImage.Rows = kInjectedBins;
    lcImage.ImageNo = anImageNo;
    lcImage.Pixels = QVector<int>(kBinnedSensorCols * kBinnedSensorRows, 0);
    for (int i = 0; i < kBinnedSensorCols * kInjectedBins; ++i)
        lcImage.Pixels[i] = 1000 + i;
    lcImage.MinPixel = 0;
    lcImage.MaxPixel = 1000 + kBinnedSensorCols * kInjectedBins - 1;
    lcImage.Timestamp = QDateTime::currentDateTime();
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::WriteOnly) && lcImage.WriteBinary(&lcFile);
}
} // namespace

class tcBinnedInjectTest : public QObject
{
    Q_OBJECT

private slots:
    void InjectedBinnedImageIsFramedByItsBins()
    {
        tcViewerHarness lcHarness{tsSimCameraConfig()};
        tcMainGuiWindow& lrWindow = lcHarness.OpenWindow();
        QAction* lpNew = nullptr;
        for (QAction* lpAction : lrWindow.MainToolBar()->actions())
            if (lpAction->text() == QLatin1String("New Snapshot Display")) lpNew = lpAction;
        QVERIFY(lpNew);
        lpNew->trigger();
        PravixWidget* lpImage = nullptr;
        for (QMdiSubWindow* lpSub : lrWindow.MdiArea()->subWindowList())
            if (lpSub->widget() && lpSub->widget()->inherits("tcSnapshotWidget"))
                lpImage = qobject_cast<PravixWidget*>(lpSub->widget());
        QVERIFY(lpImage);
        auto* lpPlot = lpImage->findChild<QwtPlot*>();
        auto* lpInfo = lpImage->findChild<QLabel*>(QStringLiteral("infoLabel"));
        QVERIFY(lpPlot && lpInfo);
        const auto lfY = [&]() { return lpPlot->axisScaleDiv(QwtPlot::yLeft).interval(); };

        QTemporaryDir lcDir;
        const QString lcFirst = lcDir.filePath(QStringLiteral("bins1.pvi"));
        const QString lcSecond = lcDir.filePath(QStringLiteral("bins2.pvi"));
        QVERIFY(WriteInjectedBinnedFile(lcFirst, 1));
        QVERIFY(WriteInjectedBinnedFile(lcSecond, 2));

        lrWindow.CallbackHandler()->LoadImage(lcFirst);
        QTRY_VERIFY_WITH_TIMEOUT(lpInfo->text().startsWith(QStringLiteral("Binned Image 1 ")), kInjectWaitMs);
        QCOMPARE(lfY(), QwtInterval(0, kInjectedBins));

        // Y "Autoscale" ticked, the next binned image injected: still its three bins.
        lpImage->findChild<QAbstractButton*>(QStringLiteral("yAutoscaleCheck"))->click();
        lrWindow.CallbackHandler()->LoadImage(lcSecond);
        QTRY_VERIFY_WITH_TIMEOUT(lpInfo->text().startsWith(QStringLiteral("Binned Image 2 ")), kInjectWaitMs);
        QCOMPARE(lfY(), QwtInterval(0, kInjectedBins));
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, kBinnedSensorCols));
    }
};

VX_VIEWER_TEST_MAIN(tcBinnedInjectTest, {"connectdock", "ccdcapture", "imageview"},
                    {"Connection", "Snapshot Control", "Snapshot Display"})
#include "e2e_binned_inject_test.moc"
