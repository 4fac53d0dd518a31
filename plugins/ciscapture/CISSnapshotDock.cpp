// CISSnapshotDock.cpp - the CIS capture dock: construction, camera handle changes, shutter mode,
// the area rule, capture, clear and repeat.
#include "CISSnapshotDock.h"

#include "AreaReadoutSettings.h"
#include "CISSnapshotPlotChooser.h"
#include "CheckedConnect.h"
#include "CisAreaRule.h"
#include "CisTestPatternDialog.h"
#include "DialogPrompt.h"
#include "FormSizing.h"
#include "MainAppIface.h"
#include "ModelPrefix.h"
#include "ui_CISSnapshotControlWidget.h"
#include "vxcamlib3.h"

#include <QRadioButton>
#include <QStringList>
#include <QTimer>

namespace
{
// Set (to any value) in the manufacturer's own builds: shows the repeat box.
const char* const kInternalVariable = "RADADAVOREZ_INTERNAL";
// The model whose shutter needs a camera parameter as well, and that parameter.
const char* const kRook7340Prefix = "Rook7340";
// Only on models whose hardware name starts with the Rook7340 prefix, parameter 4 gets 80 for the
// global shutter or 200 for the rolling shutter, on top of the shutter mode call.
constexpr int kShutterParameterId = 4;
constexpr int kGlobalShutterParameter = 80;
constexpr int kRollingShutterParameter = 200;
// VXCISSetShutterMode's modes.
constexpr int kRollingShutterMode = 0;
// A rolling shutter is sent as mode 0 and a global shutter as mode 1.
constexpr int kGlobalShutterMode = 1;
// VXClearCCD of the Clear button: cycles and second argument.
constexpr int kClearButtonCycles = 1;
// The Clear button always asks for one cycle and passes 0 as the second argument, whatever the
// clear spin box holds.
constexpr int kClearSecondArgument = 0;
} // namespace

// The Ui is built before the page and the test pattern dialog, because SetUp needs the form's
// controls together with both objects.
tcCISSnapshotDock::tcCISSnapshotDock(QWidget* apParent, int anKey)
    : tcSensorCaptureDock(apParent, anKey, "tcCISSnapshotDock::SubtractImages"),
      mpUi(new Ui::CISSnapshotControlWidget)
{
    setObjectName(QStringLiteral("CIS Snapshot Control"));
    mpUi->setupUi(this);
    // The repeat box is only hidden; AfterImage still reads its checked state.
    if (!qEnvironmentVariableIsSet(kInternalVariable)) mpUi->repeatCheckbox->hide();
    // The page is parented to the dock, so Qt deletes it with the dock and the destructor does not
    // delete it.
    mpPage = new tcAreaReadoutSettings(this);

    ConnectChecked(mpUi->clearButton, SIGNAL(clicked()), this, SLOT(onClearButtonPressed()));
    // Each radio button in the captureType group calls the slot on both its turning on and its
    // turning off, so one switch sends the shutter mode twice; the slot ignores the argument.
    for (QRadioButton* lpButton : mpUi->captureType->findChildren<QRadioButton*>())
        ConnectChecked(lpButton, SIGNAL(toggled(bool)), this, SLOT(onCaptureTypeToggled(bool)));
    SetUp(tsSensorDockControls{mpUi->DarkCurrentGB, mpUi->DarkFrames, mpUi->MeasureDarkCurrent,
                               mpUi->BackgroundValidLabel, mpUi->UseTestPatternButton,
                               mpUi->ConfigTestPatternButton, mpUi->continuousCheckbox,
                               mpUi->numframesSpinbox, mpUi->readoutConfigStack, mpUi->abortButton,
                               mpUi->ImgInfoButton, mpUi->captureButton},
          mpPage, new tcCisTestPatternDialog(this));
    // The form's minimum widths, also on the readout page, must not cut a longer text.
    KeepControlsWhole(*this);
}

tcCISSnapshotDock::~tcCISSnapshotDock()
{
    // Only the Ui object is deleted here; the page and the test pattern dialog are children of the
    // dock.
    delete mpUi;
}

PlotChooserWidget* tcCISSnapshotDock::CreatePlotChooser(int anPlotId)
{
    return new tcCISSnapshotPlotChooser(this, this, anPlotId);
}

void tcCISSnapshotDock::onCameraHandleChanged(int anHandle)
{
    // A repeat still being retried belongs to the camera that went.
    CancelChainedRead();
    // A handle that TakeCameraHandle refuses stops everything else, including the page update.
    if (!TakeCameraHandle(anHandle)) return;
    // A negative handle means no camera, so only the page is told and no library call is made.
    if (anHandle < 0)
    {
        mpPage->onCameraHandleChanged(anHandle);
        return;
    }
    // With a new camera, the test pattern is turned off and the shutter mode is sent before the
    // page pushes its own settings.
    onTestPatternClicked(false);
    onCaptureTypeToggled(true);
    mpPage->onCameraHandleChanged(anHandle);
}

void tcCISSnapshotDock::onCaptureTypeToggled(bool /*abChecked*/)
{
    // The readout page is shown even without a camera; the shutter calls below need a handle.
    mpUi->readoutConfigStack->setCurrentIndex(mnPageIndex);
    if (mnCameraHandle < 0) return;
    // The mode comes from the rolling shutter box, while the Rook7340 parameter below comes from
    // the global shutter box.
    const bool lbGlobal = !mpUi->rollingShutter->isChecked();
    const int lnMode = lbGlobal ? kGlobalShutterMode : kRollingShutterMode;
    const int lnResult = VXCISSetShutterMode(mnCameraHandle, lnMode);
    Log(QStringLiteral("Calling VXCISSetShutterMode(%1) : %2").arg(lnMode).arg(lnResult));
    if (!ModelHasPrefix(msHardware, kRook7340Prefix)) return;
    const int lnValue = mpUi->globalShutter->isChecked() ? kGlobalShutterParameter : kRollingShutterParameter;
    // The parameter goes out as the bytes of one int, with its size in bytes.
    const int lnParameter =
        VXSetParameter(mnCameraHandle, kShutterParameterId, &lnValue, static_cast<int>(sizeof lnValue));
    Log(QStringLiteral("VXSetParameter %1 (%2): %3").arg(kShutterParameterId).arg(lnValue).arg(lnParameter));
}

int tcCISSnapshotDock::checkCisAreaSize()
{
    // Example: a 64 x 256 area is 32768 bytes, no more than 65536, so the result is Small (1). A
    // 1024 x 1024 area is 2097152 bytes; 32768 divides that and 1024 is a multiple of 64, so the
    // result is Blocks (0).
    const QSize lcSize = mpPage->AreaSize();
    const teCisArea leArea = CheckCisArea(lcSize.width(), lcSize.height());
    if (leArea != teCisArea::Refused) return static_cast<int>(leArea);
    const QStringList lcRule{tr("The CIS cameras require Area Sizes According to the following:"),
                             tr("   Width must be divisible by 64 "),
                             tr("   Total Bytes = Width x Height x 2"),
                             tr("   Total Bytes = N x BL"),
                             tr("   N must be an integer number"),
                             tr("   BL must be evenly divisible by 8"),
                             tr("   32K <= BL < 64K"),
                             tr(" The easiest way to deal with this is to use regions that are multiples"),
                             tr(" of 16 K pixels (e.g., 16x1024) or are less than 32 K pixels in size")};
    // The rule text appears only on refusal, and the refused value is returned after the box
    // closes.
    tcDialogPrompt::Current().DetailedWarning(this, QString(), tr("Bad Area Parameters Requested"),
                                              lcRule.join(QLatin1Char('\n')));
    return static_cast<int>(teCisArea::Refused);
}

void tcCISSnapshotDock::onCaptureButtonPressed()
{
    Capture(false);
}

void tcCISSnapshotDock::onRepeatCapture()
{
    Capture(true);
}

void tcCISSnapshotDock::Capture(bool abChained)
{
    // Only -1 counts as no camera here, while onCameraHandleChanged treats any negative handle as
    // no camera.
    if (mnCameraHandle == -1)
    {
        Status(tr("Error: No Camera Connected!"));
        return;
    }
    Status(tr("Reading CCD..."));
    // A refused area stops the capture before any read is started, and the warning box has already
    // been shown.
    if (checkCisAreaSize() == static_cast<int>(teCisArea::Refused))
    {
        Status(tr("ReadCCD Not Called, bad Area Size Requested"));
        return;
    }
    // Both paths share this reporter: the direct read passes its start result to it, and the
    // chained read receives the reporter itself instead of a result.
    const auto lfReport = [this](int anResult)
    {
        if (anResult != VXRC_OK) Status(tr("Error: ReadCCD call failed (return value non-zero)"));
    };
    if (abChained)
        StartChainedAreaRead(CaptureFrames(), ReadClearCycles(), lfReport);
    else
        lfReport(StartAreaRead(CaptureFrames(), ReadClearCycles()));
}

unsigned short tcCISSnapshotDock::ReadClearCycles() const
{
    // The spin box value is narrowed to unsigned short, the type the base expects for the clear
    // cycles of every read.
    return static_cast<unsigned short>(mpUi->clearSpinBox->value());
}

void tcCISSnapshotDock::onClearButtonPressed()
{
    Status(tr("Clearing CCD..."));
    // The status text is set even when there is no host. The clear uses the host's camera handle,
    // not the dock's stored handle.
    if (!mpHost) return;
    if (VXClearCCD(mpHost->GetCameraHandle(), kClearButtonCycles, kClearSecondArgument) != VXRC_OK)
        Status(tr("Error: CCD Clear failed!"));
}

void tcCISSnapshotDock::onContinuousClicked(int anState)
{
    // Continuous capture and repeat exclude each other: checking continuous unchecks and disables
    // repeat, and unchecking it enables repeat again.
    tcSensorCaptureDock::onContinuousClicked(anState);
    if (anState == Qt::Checked) mpUi->repeatCheckbox->setChecked(false);
    mpUi->repeatCheckbox->setEnabled(anState != Qt::Checked);
}

void tcCISSnapshotDock::AfterImage()
{
    // The next capture starts once control is back in the event loop.
    if (mpUi->repeatCheckbox->isChecked()) QTimer::singleShot(0, this, &tcCISSnapshotDock::onRepeatCapture);
}
