// CaptureDock.cpp - the capture docks' shared pieces: host lookup, plot ranges, the log relay, log
// and status lines, stopping a read, and the image information window.
#include "CaptureDock.h"

#include "CheckedConnect.h"
#include "ImageInfo.h"
#include "MainAppIface.h"
#include "vxcamlib3.h"

#include <QSettings>

#include <cstring>

namespace
{
// Keys shared by SaveInfoWindow and LoadInfoWindow.
const char* const kShowInfoKey = "ShowInfo";
const char* const kInfoGeometryKey = "InfoGeometry";
} // namespace

tcCaptureDock::tcCaptureDock(QWidget* apParent, const char* acSubtractName)
    : PravixWidget(apParent), mpHost(dynamic_cast<MainAppIface*>(apParent)), mpMainWindow(apParent),
      mcMeasurement(acSubtractName)
{
    // Zeroed so that PlotRowCount and PlotColumnCount give 0 until the first successful hardware
    // read.
    std::memset(&msHardware, 0, sizeof msHardware);
}

tcCaptureDock::~tcCaptureDock() = default;

int tcCaptureDock::PlotRowCount() const
{
    // A raw image with ActiveRows 0 falls back to the hardware record: ActiveRows 0 and NumRows
    // 1024 gives 1024, so a row plot can index rows 0 to 1023.
    return mcRawImage.ActiveRows != 0 ? mcRawImage.ActiveRows : msHardware.NumRows;
}

int tcCaptureDock::PlotColumnCount() const
{
    return mcRawImage.ActiveCols != 0 ? mcRawImage.ActiveCols : msHardware.NumCols;
}

void tcCaptureDock::onAreaStatusUpdates(QString& arText)
{
    if (mpHost) mpHost->LogMessage(arText);
}

void tcCaptureDock::ConnectToHost()
{
    // Without a host nothing is connected, so the dock gets no camera handle or images and its
    // signals reach no one.
    if (!mpHost) return;
    ConnectChecked(mpMainWindow, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    ConnectChecked(this, SIGNAL(ImageReady(PravixWidget*, int)), mpMainWindow,
                   SIGNAL(ImageReady(PravixWidget*, int)));
    ConnectChecked(this, SIGNAL(PlotReady(PravixWidget*, int)), mpMainWindow,
                   SIGNAL(PlotReady(PravixWidget*, int)));
    ConnectChecked(mpMainWindow, SIGNAL(ImageCallbackReceived(const tcIntCamImage&)), this,
                   SLOT(onImageCallbackReceived(const tcIntCamImage&)));
    ConnectChecked(this, SIGNAL(StatusUpdate(const QString&)), mpMainWindow,
                   SLOT(onStatusUpdate(const QString&)));
}

void tcCaptureDock::Log(const QString& acText)
{
    if (mpHost) mpHost->LogMessage(acText);
}

void tcCaptureDock::Status(const QString& acText)
{
    emit StatusUpdate(acText);
}

bool tcCaptureDock::TakeCameraHandle(int anHandle)
{
    // Only a different handle ends the measurement; receiving the same handle again leaves it
    // running.
    if (anHandle != mnCameraHandle && mcMeasurement.Measuring())
    {
        mcMeasurement.Cancel();
        ShowBackgroundState();
    }
    mnCameraHandle = anHandle;
    // A negative handle means no camera; the previous hardware record is kept, not zeroed.
    if (anHandle < 0) return true;
    // The record's size goes to the library with the record.
    int lnSize = static_cast<int>(sizeof(TVXCameraHardware));
    if (VXGetCameraHardwareInfo(anHandle, &msHardware, &lnSize) == VXRC_OK) return true;
    Status(tr("Error: Unable to read camera hardware info"));
    return false;
}

void tcCaptureDock::AbortRead()
{
    // Only the handle -1 counts as no camera here.
    if (mnCameraHandle == -1) return;
    // A background measurement ends with its read; the frames still on their way are not averaged.
    if (mcMeasurement.Measuring())
    {
        mcMeasurement.Cancel();
        ShowBackgroundState();
    }
    const int lnResult = VXAbortRead(mnCameraHandle);
    Log(QStringLiteral("Calling VXAbortRead() : %1").arg(lnResult));
    // The status bar shows only whether the abort succeeded; the numeric result goes to the log.
    Status(lnResult == VXRC_OK ? tr("Aborting Read") : tr("Error: Aborting Read"));
}

void tcCaptureDock::onInfoButtonPressed()
{
    // raise brings an already open window in front of others.
    mpImageInfo->show();
    mpImageInfo->raise();
}

void tcCaptureDock::SaveInfoWindow(QSettings& arSettings) const
{
    // IsOpenOrWaiting also counts a window still waiting for its next image, so that wait is
    // restored on the next load.
    arSettings.setValue(QString::fromLatin1(kShowInfoKey), mpImageInfo->IsOpenOrWaiting());
    arSettings.setValue(QString::fromLatin1(kInfoGeometryKey), mpImageInfo->saveGeometry());
}

void tcCaptureDock::LoadInfoWindow(QSettings& arSettings)
{
    // The saved place first, so the window checks it as it opens.
    const QByteArray lcGeometry = arSettings.value(QString::fromLatin1(kInfoGeometryKey)).toByteArray();
    if (!lcGeometry.isEmpty()) mpImageInfo->restoreGeometry(lcGeometry);
    // Not shown at once: OpenAtNextImage opens it with the next image the dock hands it, and does
    // nothing when it is already visible.
    if (arSettings.value(QString::fromLatin1(kShowInfoKey), false).toBool()) mpImageInfo->OpenAtNextImage();
}
