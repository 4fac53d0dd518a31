// CMVSnapshotDock.cpp - the CMV capture dock: construction, camera handle changes with the bit
// depth, capture with region programming.
#include "CMVSnapshotDock.h"

#include "AreaReadoutSettings.h"
#include "CMVSnapshotPlotChooser.h"
#include "CmvSensorRules.h"
#include "FormSizing.h"
#include "TestPatternDialog.h"
#include "ui_CMVSnapshotControlWidget.h"
#include "vxcamlib3.h"

// The bit depth starts at the 12-bit value until a camera handle has been read.
tcCMVSnapshotDock::tcCMVSnapshotDock(QWidget* apParent, int anKey)
    : tcSensorCaptureDock(apParent, anKey, "tcCMVSnapshotDock::SubtractImages"),
      mpUi(new Ui::CMVSnapshotControlWidget), mnBitDepth(kCmvTwelveBitDepth)
{
    setObjectName(QStringLiteral("CMV Snapshot Control"));
    // The form is set up before the page and SetUp, which need its widgets.
    mpUi->setupUi(this);
    // The page gets this dock as parent, so it connects to this dock's CameraHandleChanged signal.
    mpPage = new tcAreaReadoutSettings(this);
    // Hands the base the form's controls, the readout page and a test pattern dialog parented to
    // this dock.
    SetUp(tsSensorDockControls{mpUi->DarkCurrentGB, mpUi->DarkFrames, mpUi->MeasureDarkCurrent,
                               mpUi->BackgroundValidLabel, mpUi->UseTestPatternButton,
                               mpUi->ConfigTestPatternButton, mpUi->continuousCheckbox,
                               mpUi->numframesSpinbox, mpUi->readoutConfigStack, mpUi->abortButton,
                               mpUi->ImgInfoButton, mpUi->captureButton},
          mpPage, new tcTestPatternDialog(this));
    // The form's minimum widths, also on the readout page, must not cut a longer text.
    KeepControlsWhole(*this);
}

tcCMVSnapshotDock::~tcCMVSnapshotDock()
{
    delete mpUi;
}

int tcCMVSnapshotDock::GetImageBitDepth(int /*anSource*/) const
{
    return mnBitDepth;
}

PlotChooserWidget* tcCMVSnapshotDock::CreatePlotChooser(int anPlotId)
{
    return new tcCMVSnapshotPlotChooser(this, this, anPlotId);
}

int tcCMVSnapshotDock::ReadBitDepth()
{
    // Only a CMV8000 has the bit depth register; any other model is taken as 12 bits without a
    // read.
    if (!IsCmv8000(msHardware)) return kCmvTwelveBitDepth;
    int lnRecord[2] = {kCmvBitDepthRegister, 0};
    const int lnResult = VXEngineeringCommand(mnCameraHandle, ENGCMD_READ32, lnRecord);
    if (lnResult != VXRC_OK)
    {
        Log(QStringLiteral("Calling VXEngineeringCommand(%1) : %2").arg(int(ENGCMD_READ32)).arg(lnResult));
        // A failed read is logged and falls back to 12 bits.
        return kCmvTwelveBitDepth;
    }
    // The ten-bit flag set in the returned value means 10 bits, otherwise 12.
    const int lnDepth = (lnRecord[1] & kCmvTenBitFlag) ? kCmvTenBitDepth : kCmvTwelveBitDepth;
    Log(QStringLiteral("Detected Bit Depth for Camera is %1").arg(lnDepth));
    return lnDepth;
}

void tcCMVSnapshotDock::onCameraHandleChanged(int anHandle)
{
    // When TakeCameraHandle returns false, neither the depth nor the page is updated.
    if (!TakeCameraHandle(anHandle)) return;
    if (anHandle >= 0)
    {
        mnBitDepth = ReadBitDepth();
        // For a valid handle the depth is read first, then the test pattern slot runs with false.
        onTestPatternClicked(false);
    }
    // Emitted after the depth is known; the readout page's onCameraHandleChanged runs from this
    // signal.
    emit CameraHandleChanged(anHandle);
}

int tcCMVSnapshotDock::ProgramRegions()
{
    const int lnResult = mpPage->programROI();
    Log(QStringLiteral("Calling programROI() : %1").arg(lnResult));
    return lnResult;
}

void tcCMVSnapshotDock::onCaptureButtonPressed()
{
    // A handle of -1 means no camera: nothing is programmed or read.
    if (mnCameraHandle == -1)
    {
        Status(tr("Error: No Camera Connected!"));
        return;
    }
    Status(tr("Reading CCD..."));
    // The frame count is taken before the regions are programmed.
    const unsigned short lnFrames = CaptureFrames();
    // Regions are programmed before every read; a refusal (-1) or a library error skips the read.
    int lnResult = ProgramRegions();
    const bool lbPrepared = lnResult == VXRC_OK;
    if (lbPrepared) lnResult = StartAreaRead(lnFrames, 0);
    // The status line tells whether the region step or the read itself failed, with the result
    // code.
    if (lnResult != VXRC_OK) Status(ReadFailedText(lbPrepared, lnResult));
}

QString tcCMVSnapshotDock::ReadFailedText(bool abPrepared, int anResult) const
{
    // A region refusal has already said why in its box; the status line says nothing was read.
    if (!abPrepared) return tr("Error: CMV regions not set (result %1), nothing read").arg(anResult);
    return tr("Error: CMV area read failed (result %1)").arg(anResult);
}

int tcCMVSnapshotDock::PrepareMeasurement()
{
    // A background measurement programs the regions the same way as a capture.
    return ProgramRegions();
}
