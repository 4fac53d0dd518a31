// SensorCaptureDock.cpp - what the CMV and CIS capture docks do alike: wiring, reads, stop,
// background, test pattern, image arrival, image and plot sources, settings.
#include "SensorCaptureDock.h"

#include "ChainedRead.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "ImageInfo.h"
#include "MainAppIface.h"
#include "ProfilePlots.h"
#include "ReadoutTimingSettings.h"
#include "TestPatternDialog.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>

namespace
{
// VXClearCCD before a background measurement: cycles and second argument.
constexpr int kMeasureClearCycles = 4;
constexpr int kClearSecondArgument = 0;
} // namespace

// mnKey is only stored here; the subtract name goes to the base dock.
tcSensorCaptureDock::tcSensorCaptureDock(QWidget* apParent, int anKey, const char* acSubtractName)
    : tcCaptureDock(apParent, acSubtractName), mnKey(anKey)
{
}

tcSensorCaptureDock::~tcSensorCaptureDock() = default;

// The page replaces whatever the form's stack held, the signals are wired, a camera the host
// already has is taken at once, and the image info window is made last. SetUp must run before the
// slots and settings methods, which use mcControls and the objects made here.
void tcSensorCaptureDock::SetUp(const tsSensorDockControls& arControls, QWidget* apPage,
                                tcTestPatternDialog* apTestPattern)
{
    mcControls = arControls;
    QStackedWidget* lpStack = mcControls.readoutConfigStack;
    // widget(0) gives null once the stack is empty, which ends the loop; each placeholder is
    // removed before it is deleted.
    while (QWidget* lpPlaceholder = lpStack->widget(0))
    {
        lpStack->removeWidget(lpPlaceholder);
        delete lpPlaceholder;
    }
    // The stack is empty here, so this index is the one SaveSettings and LoadSettings later look
    // up.
    mnPageIndex = lpStack->addWidget(apPage);
    lpStack->setCurrentIndex(mnPageIndex);
    mpTestPattern = apTestPattern;
    mpChainedRead = new tcChainedRead(this);

    ConnectChecked(mcControls.captureButton, SIGNAL(clicked()), this, SLOT(onCaptureButtonPressed()));
    ConnectChecked(mcControls.continuousCheckbox, SIGNAL(stateChanged(int)), this,
                   SLOT(onContinuousClicked(int)));
    ConnectChecked(mcControls.abortButton, SIGNAL(clicked()), this, SLOT(onStopCaptureClicked()));
    ConnectChecked(mcControls.ConfigTestPatternButton, SIGNAL(clicked()), this,
                   SLOT(onTestPatternConfigClicked()));
    ConnectChecked(mcControls.DarkCurrentGB, SIGNAL(clicked(bool)), this, SLOT(onDarkCurrentClicked(bool)));
    ConnectChecked(mcControls.MeasureDarkCurrent, SIGNAL(clicked()), this,
                   SLOT(onMeasureDarkCurrentClicked()));
    ConnectToHost();
    ConnectChecked(mcControls.UseTestPatternButton, SIGNAL(clicked(bool)), this,
                   SLOT(onTestPatternClicked(bool)));
    ConnectChecked(apPage, SIGNAL(LogInfo(QString&)), this, SLOT(onAreaStatusUpdates(QString&)));

    // A negative handle counts as no camera, and onCameraHandleChanged is not called for it.
    if (mpHost)
    {
        const int lnHandle = mpHost->GetCameraHandle();
        if (lnHandle >= 0) onCameraHandleChanged(lnHandle);
    }

    // Qt::Tool with the dock as parent keeps the window floating over its owner.
    mpImageInfo = new tcImageInfo(this, Qt::Tool);
    ConnectChecked(mcControls.ImgInfoButton, SIGNAL(clicked()), this, SLOT(onInfoButtonPressed()));
}

// A checked continuous box gives 0 frames, which onImageCallbackReceived also treats as a running
// read; otherwise the frame box's value is sent.
unsigned short tcSensorCaptureDock::CaptureFrames() const
{
    return mcControls.continuousCheckbox->isChecked()
               ? 0
               : static_cast<unsigned short>(mcControls.numframesSpinbox->value());
}

// The read is started at once, and its result is both logged and returned to the caller.
int tcSensorCaptureDock::StartAreaRead(unsigned short anFrames, unsigned short anClears)
{
    const int lnResult = VXReadCCDArea(mnCameraHandle, nullptr, anFrames, anClears);
    Log(QStringLiteral("Calling VXReadCCDArea(%1,%2) : %3").arg(anFrames).arg(anClears).arg(lnResult));
    return lnResult;
}

// The read is handed to tcChainedRead as a call plus a completion; the completion logs the call's
// result and then passes it to afDone. Frames, clears and afDone are captured by value, so they
// stay valid after this method returns.
void tcSensorCaptureDock::StartChainedAreaRead(unsigned short anFrames, unsigned short anClears,
                                               std::function<void(int)> afDone)
{
    mpChainedRead->Start([this, anFrames, anClears]() { return VXReadCCDArea(mnCameraHandle, nullptr, anFrames, anClears); },
                         [this, anFrames, anClears, afDone](int anResult)
                         {
                             Log(QStringLiteral("Calling VXReadCCDArea(%1,%2) : %3")
                                     .arg(anFrames)
                                     .arg(anClears)
                                     .arg(anResult));
                             afDone(anResult);
                         });
}

void tcSensorCaptureDock::CancelChainedRead()
{
    mpChainedRead->Cancel();
}

// Only a fully checked box disables the frame count.
void tcSensorCaptureDock::onContinuousClicked(int anState)
{
    mcControls.numframesSpinbox->setEnabled(anState != Qt::Checked);
}

void tcSensorCaptureDock::onStopCaptureClicked()
{
    // Both the chained read and the library read are stopped, the chained one first.
    CancelChainedRead();
    AbortRead();
}

void tcSensorCaptureDock::onTestPatternClicked(bool /*abChecked*/)
{
    // Pattern 0 is the camera's real data; the six values go along either way.
    const int lnPattern = mcControls.UseTestPatternButton->isChecked() ? mpTestPattern->mnPattern : 0;
    // The pattern number and the parameters come from the dialog's current state; the slot's
    // argument plays no part.
    const int lnResult = VXSetTestPattern(mnCameraHandle, lnPattern, mpTestPattern->mParameters,
                                          tcTestPatternDialog::kParameterCount);
    Log(QStringLiteral("Calling VXSetTestPattern() : %1").arg(lnResult));
}

void tcSensorCaptureDock::onTestPatternConfigClicked()
{
    // Accepting the dialog resends the pattern at once. The argument true is ignored, and the
    // button's check state still decides between the pattern and real data.
    if (tcDialogPrompt::Current().RunModal(*mpTestPattern) == QDialog::Accepted) onTestPatternClicked(true);
}

void tcSensorCaptureDock::onDarkCurrentClicked(bool /*abChecked*/)
{
    // The group's check state alone decides whether images go through the background step.
}

// The measurement state starts first, then the sensor is cleared, and DarkFrames frames are read
// only once PrepareMeasurement succeeds. Either failure writes a status line and cancels the
// measurement.
void tcSensorCaptureDock::onMeasureDarkCurrentClicked()
{
    mcMeasurement.Start();
    // Without a camera the library refuses the read below, which reports it.
    VXClearCCD(mnCameraHandle, kMeasureClearCycles, kClearSecondArgument);
    const auto lnFrames = static_cast<unsigned short>(mcControls.DarkFrames->value());
    int lnResult = PrepareMeasurement();
    const bool lbPrepared = lnResult == VXRC_OK;
    if (lbPrepared) lnResult = StartAreaRead(lnFrames, ReadClearCycles());
    if (lnResult != VXRC_OK)
    {
        // lbPrepared tells ReadFailedText which step failed; the text here is the same for both.
        Status(ReadFailedText(lbPrepared, lnResult));
        mcMeasurement.Cancel();
    }
}

QString tcSensorCaptureDock::ReadFailedText(bool /*abPrepared*/, int /*anResult*/) const
{
    return tr("Error: ReadCCD call failed (return value non-zero)");
}

// Each image is kept as the raw source, shown in the status bar and offered as the raw image. It
// then goes through the background step when that is enabled, and finally to the plot display, the
// info window and AfterImage, in that order.
void tcSensorCaptureDock::onImageCallbackReceived(const tcIntCamImage& acImage)
{
    mcRawImage = acImage;

    // With continuous on or 0 frames, the status shows the image number; otherwise it shows the
    // frame's place, for example "Frame 3 of 10".
    if (mcControls.continuousCheckbox->isChecked() || mcControls.numframesSpinbox->value() == 0)
        Status(tr("Image %1").arg(static_cast<uint32_t>(acImage.ImageNo)));
    else
        Status(tr("Frame %1 of %2").arg(acImage.FrameSeqNo).arg(mcControls.numframesSpinbox->value()));

    emit ImageReady(this, keSourceRaw);

    if (mcControls.DarkCurrentGB->isChecked())
    {
        // Only area images have a background here; other images are source 0 only.
        if (acImage.ImageType == VX_IMAGE_TYPE_AREA)
        {
            ProcessBackground(mcRawImage);
            emit ImageReady(this, keSourceNoiseArea);
            // The noise image is offered for every area image, the corrected one only once the
            // background is valid.
            if (mcBackground.Valid) emit ImageReady(this, keSourceCorrectedArea);
        }
    }

    emit PlotReady(this, kNoPlotId);

    mpImageInfo->TakeImage(acImage);
    AfterImage();
}

// mcMeasurement decides the step from acRaw, mcBackground and the DarkFrames count. A measured
// frame shows the count so far, for example "Measuring Frame 2", a finished measurement shows
// "Background Valid", and other steps leave the label alone.
void tcSensorCaptureDock::ProcessBackground(const tcIntCamImage& acRaw)
{
    const teBackgroundStep leStep =
        mcMeasurement.Process(acRaw, mcBackground, mcControls.DarkFrames->value());
    if (leStep == teBackgroundStep::Completed)
        mcControls.BackgroundValidLabel->setText(tr("Background Valid"));
    else if (leStep == teBackgroundStep::Measured)
        mcControls.BackgroundValidLabel->setText(
            tr("Measuring Frame %1").arg(mcMeasurement.FramesMeasured()));
    // The label and the status bar repaint during a long measurement.
    if (leStep == teBackgroundStep::Completed || leStep == teBackgroundStep::Measured)
        QCoreApplication::processEvents();
}

void tcSensorCaptureDock::ShowBackgroundState()
{
    mcControls.BackgroundValidLabel->setText(mcBackground.Valid ? tr("Background Valid")
                                                                : tr("Background Invalid"));
}

bool tcSensorCaptureDock::HasImageSources() const
{
    return true;
}

QStringList tcSensorCaptureDock::GetImageSourceNames() const
{
    return QStringList{tr("Raw Image"), tr("Noise - Area"), tr("Corrected Area")};
}

// The names from GetImageSourceNames come in the same order as these cases; any other source gives
// a default image.
tcIntCamImage tcSensorCaptureDock::GetImage(int anSource)
{
    switch (anSource)
    {
    case keSourceRaw:
        return mcRawImage;
    case keSourceNoiseArea:
        return mcBackground.Noise;
    case keSourceCorrectedArea:
        return mcBackground.Corrected;
    default:
        break;
    }
    return tcIntCamImage();
}

bool tcSensorCaptureDock::HasPlots() const
{
    return true;
}

bool tcSensorCaptureDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                      QVarLengthArray<double, 256>& arY)
{
    // Both images are passed on each call; the plot id alone picks which one is read.
    return ProfilePlotData(anPlotId, mcRawImage, mcBackground.Corrected, arX, arY);
}

int tcSensorCaptureDock::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    return EncodeProfilePlotId(acParams, arMeta);
}

QStringList tcSensorCaptureDock::DecodePlotId(int anPlotId) const
{
    return DecodeProfilePlotId(anPlotId);
}

// widget() gives null for an index outside the stack, so nothing of the page is saved then. The
// timing keys are stored without a prefix.
void tcSensorCaptureDock::SaveSettings(QSettings& arSettings)
{
    SaveInfoWindow(arSettings);
    if (QWidget* lpPage = mcControls.readoutConfigStack->widget(mnPageIndex))
        SaveReadoutTiming(*lpPage, arSettings);
}

void tcSensorCaptureDock::LoadSettings(QSettings& arSettings)
{
    // Only a page found at mnPageIndex is loaded, under the same unprefixed keys that SaveSettings
    // wrote.
    LoadInfoWindow(arSettings);
    if (QWidget* lpPage = mcControls.readoutConfigStack->widget(mnPageIndex))
        LoadReadoutTiming(*lpPage, arSettings);
}
