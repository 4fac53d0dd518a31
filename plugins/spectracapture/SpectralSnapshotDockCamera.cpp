// SpectralSnapshotDockCamera.cpp - the spectral dock's camera side: the handle change (record, bit
// depth, bin codes, cooling), the cooling wait on the heartbeats, the offset initialisation, the
// one-frame reads with their backup timer, stop, image arrival and the background measurement.
#include "SpectralSnapshotDock.h"

#include "AreaReadoutSettings.h"
#include "ChainedRead.h"
#include "DialogPrompt.h"
#include "ImageInfo.h"
#include "SpectralCameraRules.h"
#include "ui_SpectralSnapshotControlWidget.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

namespace
{
const char* const kOffsetKey = "Offset";
const char* const kZeroMeanKey = "ZeroMean";
constexpr unsigned kDefaultOffset = 400;
constexpr bool kDefaultZeroMean = true;

// The bin set the codes go to.
constexpr int kBinSet = 0;
// One frame per read.
constexpr unsigned short kFramesPerRead = 1;
// The backup timer runs twice the exposure: the image is overdue by then.
constexpr int kBackupExposures = 2;
// VXClearCCD's second argument, which the camera does not use.
constexpr int kClearSecondArgument = 0;
} // namespace

void tcSpectralSnapshotDock::onCameraHandleChanged(int anHandle)
{
    // A read still being retried belongs to the camera that went.
    mpChainedRead->Cancel();
    mbHardwareRead = false;
    if (!TakeCameraHandle(anHandle)) return;
    if (anHandle >= 0)
    {
        mbHardwareRead = true;

        mnBitDepth = kBitDepth12;
        if (BitDepthSourceOf(msHardware) == teBitDepthSource::Register)
        {
            int lcRecord[2] = {kBitDepthRegister, 0}; // {address, value}
            const int lnResult = VXEngineeringCommand(anHandle, ENGCMD_READ32, lcRecord);
            if (lnResult == VXRC_OK)
            {
                mnBitDepth = BitDepthFromRegister(static_cast<uint32_t>(lcRecord[1]));
                Log(QStringLiteral("Detected Bit Depth for Camera is %1").arg(mnBitDepth));
            }
            else
                Log(QStringLiteral("Calling VXEngineeringCommand(%1) : %2").arg(ENGCMD_READ32).arg(lnResult));
        }

        if (!mcBinCodes.empty()) SetBinParams();
        const int lnCooling = VXSetCooling(anHandle, 1);
        Log(QStringLiteral("Calling VXSetCooling(1) : %1").arg(lnCooling));
        // The dock waits for its set-point below: the camera is told it, or it may cool toward
        // another one and the wait would never end.
        if (mfSetpointC != kNoSetpointC)
        {
            const int lnTarget = VXSetCCDTargetTemp(anHandle, mfSetpointC);
            Log(QStringLiteral("Calling VXSetCCDTargetTemp(%1) : %2").arg(double(mfSetpointC)).arg(lnTarget));
        }
        mbInitialised = false;
        mpUi->label_Cooling->show();
    }
    emit CameraHandleChanged(anHandle);
}

int tcSpectralSnapshotDock::SetBinParams()
{
    if (mnCameraHandle < 0) return VXRC_BAD_HANDLE;
    // The library sends one code per sensor row of the camera's record: without the record no
    // length is known, and a shorter list is padded so no row goes without a code.
    int lnResult = VXRC_FAILED;
    if (mbHardwareRead)
    {
        const std::vector<uint8_t> lcCodes = BinCodesForSensor(mcBinCodes, msHardware.NumRows);
        lnResult = lcCodes.empty() ? VXRC_FAILED : VXSetBinParam(mnCameraHandle, lcCodes.data(), kBinSet);
    }
    Log(QStringLiteral("Calling VXSetBinParam() : %1").arg(lnResult));
    return lnResult;
}

void tcSpectralSnapshotDock::HeartBeatReceived(tsHeartBeatData* apData)
{
    if (!apData) return;
    mfTemperatureC = static_cast<float>(apData->CCDTemp) / kHeartbeatTenthsPerDegree;
    if (!SetpointReached(mfSetpointC, mfTemperatureC) || mbInitialised) return;
    mbInitialised = true;
    mpUi->label_Cooling->hide();
    onInitCamera();
}

void tcSpectralSnapshotDock::onInitCamera()
{
    QSettings lcApplication;
    lcApplication.beginGroup(QString::fromLatin1(kCalibrationGroup));
    const auto lnOffset = static_cast<unsigned short>(
        lcApplication.value(QString::fromLatin1(kOffsetKey), kDefaultOffset).toUInt());
    const bool lbZeroMean = lcApplication.value(QString::fromLatin1(kZeroMeanKey), kDefaultZeroMean).toBool();
    lcApplication.endGroup();

    if (mnCameraHandle < 0) return;
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    if (!SetpointReached(mfSetpointC, mfTemperatureC))
    {
        const QString lcText = tr("Camera cooling is not complete.\nTarget temperature is %1, current temp is "
                                  "%2.\n     Do you wish to proceed?")
                                   .arg(double(mfSetpointC), 0, 'f', 2)
                                   .arg(double(mfTemperatureC), 0, 'f', 2);
        if (!lrPrompt.Question(this, tr("Initialize"), lcText, tcDialogPrompt::eWarningIcon)) return;
    }
    lrPrompt.Information(this, tr("Camera Ready"),
                         tr("Please verify sensor is dark before proceeding.\nAny stray light incident on the "
                            "sensor during initialization can cause the CCD offset to be biased "
                            "incorrectly.\npress \"Ok\" button to continue."));
    const int lnResult = VXSetCCDOffset(mnCameraHandle, lnOffset, lbZeroMean ? 1 : 0);
    Log(QStringLiteral("Setting CCD Offset to %1 %2 : %3").arg(lnOffset).arg(lbZeroMean ? 1 : 0).arg(lnResult));
    if (lnResult != VXRC_OK)
        lrPrompt.Warning(this, tr("Set CCD Offset Failed"), tr("There was a problem setting the Readout Offset"));
}

void tcSpectralSnapshotDock::ProgramReadout()
{
    const int lnInterval = VXSetImageInterval(mnCameraHandle, mnFrameIntervalMs);
    Log(QStringLiteral("Calling VXSetImageInterval(%1) : %2").arg(mnFrameIntervalMs).arg(lnInterval));
    const int lnExposureMs = mpReadoutPage->exposureTime();
    const int lnExposure = VXSetExposure(mnCameraHandle, lnExposureMs);
    Log(QStringLiteral("Calling VXSetExposure(%1) : %2").arg(lnExposureMs).arg(lnExposure));
    // One column short of the sensor, as the camera has always been programmed: it may take the
    // value as its last column index.
    const int lnRows = msHardware.NumRows;
    const int lnCols = msHardware.NumCols - 1;
    const int lnArea = VXSetCCDArea(mnCameraHandle, 0, 0, lnRows, lnCols);
    Log(QStringLiteral("Calling VXSetCCDArea(%1,%2,%3,%4) : %5").arg(0).arg(0).arg(lnRows).arg(lnCols).arg(lnArea));
}

int tcSpectralSnapshotDock::RequestFrames(unsigned short anFrames)
{
    const auto lnClears = static_cast<unsigned short>(mnClearCycles);
    // Binned reads lend no frame counter: the library's receive thread would write it while the
    // read runs, also after this dock is gone.
    return mcBinCodes.empty() ? VXReadCCDArea(mnCameraHandle, nullptr, anFrames, lnClears)
                              : VXReadCCDBinned(mnCameraHandle, nullptr, nullptr, anFrames, lnClears);
}

void tcSpectralSnapshotDock::ReportRead(int anResult)
{
    const QString lcCall = mcBinCodes.empty() ? QStringLiteral("Calling VXReadCCDArea(%1,%2) : %3")
                                              : QStringLiteral("Calling VXReadCCDBinned(%1,%2) : %3");
    Log(lcCall.arg(kFramesPerRead).arg(mnClearCycles).arg(anResult));
    if (anResult != VXRC_OK) Status(tr("Error: ReadCCD call failed (return value non-zero)"));
}

void tcSpectralSnapshotDock::StartRead(bool abChained)
{
    mpChainedRead->Cancel();
    if (mnCameraHandle == -1)
        Status(tr("Error: No Camera Connected!"));
    else
    {
        Status(tr("Reading CCD..."));
        ProgramReadout();
        // A chained read may find the previous one still finishing in the library: it is retried
        // from a timer, so the window stays responsive meanwhile.
        if (abChained)
            mpChainedRead->Start([this]() { return RequestFrames(kFramesPerRead); },
                                 [this](int anResult) { ReportRead(anResult); });
        else
            ReportRead(RequestFrames(kFramesPerRead));
    }
    mpBackupTimer->start(kBackupExposures * mpReadoutPage->exposureTime());
}

void tcSpectralSnapshotDock::SetStartButtonsEnabled(bool abEnabled)
{
    mpUi->AcquireSingleButton->setEnabled(abEnabled);
    mpUi->AcquireContinuousButton->setEnabled(abEnabled);
    mpUi->SaveBtn->setEnabled(abEnabled);
}

void tcSpectralSnapshotDock::timerReEnableBackup()
{
    SetStartButtonsEnabled(true);
}

void tcSpectralSnapshotDock::onAquireSingle()
{
    SetStartButtonsEnabled(false);
    mpUi->AcquireStopButton->setEnabled(false);
    mbContinuous = false;
    StartRead();
}

void tcSpectralSnapshotDock::onAquireContinuous()
{
    SetStartButtonsEnabled(false);
    mpUi->AcquireStopButton->setEnabled(true);
    mbContinuous = true;
    StartRead();
}

void tcSpectralSnapshotDock::onAquireStop()
{
    mpChainedRead->Cancel();
    AbortRead();
    mpUi->AcquireStopButton->setEnabled(false);
    SetStartButtonsEnabled(true);
    mbContinuous = false;
}

void tcSpectralSnapshotDock::onImageCallbackReceived(const tcIntCamImage& acImage)
{
    const bool lbFirst = mcRawImage.Rows == 0;
    mcRawImage = acImage;
    Status(tr("Image %1").arg(static_cast<uint32_t>(acImage.ImageNo)));
    emit ImageReady(this, keBackgroundSourceRaw);

    // The background step comes between the raw image and the images it renews.
    const bool lbSubtracting = mpUi->DarkCurrentGB->isChecked();
    if (lbSubtracting) ProcessBackground(mcRawImage);
    const QList<int> lcRenewed =
        RenewedBackgroundSources(acImage, lbSubtracting, mcAreaBackground, mcBinnedBackground);
    for (int i = 1; i < lcRenewed.size(); ++i)
        emit ImageReady(this, lcRenewed.at(i));
    if (lbFirst) EmitPlotMetaData();
    emit PlotReady(this, kNoPlotId);
    mpImageInfo->TakeImage(acImage);

    // The read that brought this image may still be finishing in the library.
    if (mbContinuous)
        StartRead(true);
    else
        SetStartButtonsEnabled(true);
}

void tcSpectralSnapshotDock::onMeasureDarkCurrentClicked()
{
    mcMeasurement.Start();
    VXClearCCD(mnCameraHandle, mnClearCycles, kClearSecondArgument);
    const auto lnFrames = static_cast<unsigned short>(mpUi->DarkFrames->value());
    int lnResult = mpReadoutPage->programROI();
    Log(QStringLiteral("Calling programROI() : %1").arg(lnResult));
    if (lnResult == VXRC_OK)
    {
        mpUi->BackgroundValidLabel->setText(tr("Measuring BG..."));
        lnResult = RequestFrames(lnFrames);
        Log(QStringLiteral("Calling VXReadCCDArea(%1,%2) : %3").arg(lnFrames).arg(0).arg(lnResult));
    }
    if (lnResult != VXRC_OK)
    {
        Status(tr("Error: ReadCCD call failed (return value non-zero)"));
        mcMeasurement.Cancel();
        ShowBackgroundState();
    }
}

void tcSpectralSnapshotDock::ProcessBackground(const tcIntCamImage& acRaw)
{
    tsBackground& lrBackground = acRaw.ImageType == VX_IMAGE_TYPE_AREA ? mcAreaBackground : mcBinnedBackground;
    const teBackgroundStep leStep = mcMeasurement.Process(acRaw, lrBackground, mpUi->DarkFrames->value());
    if (leStep == teBackgroundStep::Completed)
        mpUi->BackgroundValidLabel->setText(tr("Background Valid"));
    else if (leStep == teBackgroundStep::Measured)
        mpUi->BackgroundValidLabel->setText(tr("Measuring Frame %1").arg(mcMeasurement.FramesMeasured()));
    if (leStep == teBackgroundStep::Measured) QCoreApplication::processEvents();
}

void tcSpectralSnapshotDock::ShowBackgroundState()
{
    const bool lbValid =
        mcRawImage.ImageType == VX_IMAGE_TYPE_AREA ? mcAreaBackground.Valid : mcBinnedBackground.Valid;
    mpUi->BackgroundValidLabel->setText(lbValid ? tr("Background Valid") : tr("Background Invalid"));
}
