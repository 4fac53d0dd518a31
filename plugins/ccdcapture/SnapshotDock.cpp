// SnapshotDock.cpp - the snapshot control dock: construction and wiring, capture, stop, clear,
// handle changes, readout choice, test pattern, image arrival and settings. The background
// measurement is in SnapshotDockBackground.cpp, the image and plot source in SnapshotDockSource.cpp.
#include "SnapshotDock.h"

#include "AreaReadoutSettings.h"
#include "BinReadoutSettings.h"
#include "BinSetup.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FormSizing.h"
#include "ImageInfo.h"
#include "MainAppIface.h"
#include "ReadoutTimingSettings.h"
#include "TestPatternDialog.h"
#include "ui_SnapshotControlWidget.h"
#include "vxcamlib3.h"

#include <QRadioButton>
#include <QSettings>

tcSnapshotDock::tcSnapshotDock(QWidget* apParent, int anKey)
    : tcCaptureDock(apParent), mpUi(new Ui::SnapshotControlWidget), mnKey(anKey)
{
    setObjectName(QStringLiteral("Snapshot Control"));
    mpUi->setupUi(this);

    // The readout pages replace the form's placeholder pages.
    auto* lpAreaPage = new tcAreaReadoutSettings(this);
    mpBinnedPage = new tcBinReadoutSettings(this);
    // Removes page 0 until the stack is empty, deleting each, so afterwards addWidget gives the
    // area page index 0 and the binned page index 1.
    while (QWidget* lpPlaceholder = mpUi->readoutConfigStack->widget(0))
    {
        mpUi->readoutConfigStack->removeWidget(lpPlaceholder);
        delete lpPlaceholder;
    }
    mnAreaPage = mpUi->readoutConfigStack->addWidget(lpAreaPage);
    mnBinnedPage = mpUi->readoutConfigStack->addWidget(mpBinnedPage);
    mpUi->readoutConfigStack->setCurrentIndex(mnAreaPage);

    mpTestPattern = new tcTestPatternDialog(this);

    ConnectChecked(mpUi->captureButton, SIGNAL(clicked()), this, SLOT(onCaptureButtonPressed()));
    ConnectChecked(mpUi->clearButton, SIGNAL(clicked()), this, SLOT(onClearButtonPressed()));
    ConnectChecked(mpUi->continuousCheckbox, SIGNAL(stateChanged(int)), this, SLOT(onContinuousClicked(int)));
    // Stays disabled until the binned readout is chosen; onCaptureTypeToggled keeps it in step
    // with that radio button.
    mpUi->configBinning->setEnabled(false);
    ConnectChecked(mpUi->configBinning, SIGNAL(clicked()), this, SLOT(onConfigBinningClicked()));
    ConnectChecked(mpUi->abortButton, SIGNAL(clicked()), this, SLOT(onStopCaptureClicked()));
    ConnectChecked(mpUi->ConfigTestPatternButton, SIGNAL(clicked()), this,
                   SLOT(onTestPatternConfigClicked()));
    ConnectChecked(mpUi->MeasureDarkCurrent, SIGNAL(clicked()), this, SLOT(onMeasureDarkCurrentClicked()));
    // Every radio button under captureType feeds one slot; a switch fires toggled on both the old
    // and new button, and the slot reads the checked state, so both calls give the same result.
    for (QRadioButton* lpButton : mpUi->captureType->findChildren<QRadioButton*>())
        ConnectChecked(lpButton, SIGNAL(toggled(bool)), this, SLOT(onCaptureTypeToggled(bool)));

    ConnectToHost();
    ConnectChecked(mpUi->UseTestPatternButton, SIGNAL(clicked(bool)), this, SLOT(onTestPatternClicked(bool)));
    ConnectChecked(lpAreaPage, SIGNAL(LogInfo(QString&)), this, SLOT(onAreaStatusUpdates(QString&)));
    ConnectChecked(mpBinnedPage, SIGNAL(LogInfo(QString&)), this, SLOT(onAreaStatusUpdates(QString&)));

    // This check follows ConnectToHost; without a host the dock starts with its own handle
    // untouched.
    if (mpHost)
    {
        mnCameraHandle = mpHost->GetCameraHandle();
        // A negative handle means no camera (onCaptureButtonPressed tests for -1), so only a real
        // handle is taken and gets the test pattern state.
        if (mnCameraHandle >= 0) onCameraHandleChanged(mnCameraHandle);
    }

    mpImageInfo = new tcImageInfo(this, Qt::Tool);
    ConnectChecked(mpUi->ImgInfoButton, SIGNAL(clicked()), this, SLOT(onInfoButtonPressed()));

    // The own-buffer option is forced off and hidden, so no user can turn it on.
    mpUi->ownBufferCheckBox->setChecked(false);
    mpUi->ownBufferCheckBox->hide();

    // The form's minimum widths, also on the readout pages, must not cut a longer text.
    KeepControlsWhole(*this);
}

tcSnapshotDock::~tcSnapshotDock()
{
    delete mpUi;
}

QString tcSnapshotDock::Prefixed(const char* acFile, int anLine, const char* acFunction,
                                 const QString& acText)
{
    return QStringLiteral("%1:%2 [%3] %4")
        .arg(QString::fromLocal8Bit(acFile))
        .arg(anLine)
        .arg(QLatin1String(acFunction), acText);
}

int tcSnapshotDock::StartRead(unsigned short anFrames, unsigned short anClears, int anLine,
                              const char* acFunction)
{
    // The result starts as failed and is always overwritten by one of the two reads; the log line
    // carries the caller's line and function, not this one's.
    int lnResult = VXRC_FAILED;
    QString lcCall;
    if (mpUi->binnedReadButton->isChecked())
    {
        lnResult = VXReadCCDBinned(mnCameraHandle, nullptr, nullptr, anFrames, anClears);
        lcCall = QStringLiteral("Calling VXReadCCDBinned(%1,%2) : %3");
    }
    else
    {
        // Area readout; the custom choice stays disabled, so area is the only other one.
        lnResult = VXReadCCDArea(mnCameraHandle, nullptr, anFrames, anClears);
        lcCall = QStringLiteral("Calling VXReadCCDArea(%1,%2) : %3");
    }
    Log(Prefixed(__FILE__, anLine, acFunction, lcCall.arg(anFrames).arg(anClears).arg(lnResult)));
    return lnResult;
}

void tcSnapshotDock::onCaptureButtonPressed()
{
    if (mnCameraHandle == -1)
    {
        Status(tr("Error: No Camera Connected!"));
        return;
    }
    Status(tr("Reading CCD..."));
    // Frames 0 reads until the read is aborted.
    const unsigned short lnFrames = mpUi->continuousCheckbox->isChecked()
                                        ? 0
                                        : static_cast<unsigned short>(mpUi->numframesSpinbox->value());
    const auto lnClears = static_cast<unsigned short>(mpUi->clearSpinBox->value());
    const int lnResult = StartRead(lnFrames, lnClears, __LINE__, "tcSnapshotDock::onCaptureButtonPressed");
    // A failed read is only reported in the status line; no dock state is changed.
    if (lnResult != VXRC_OK)
        Status(Prefixed(__FILE__, __LINE__, "tcSnapshotDock::onCaptureButtonPressed",
                        tr("Error: ReadCCD call failed (return value non-zero)")));
}

void tcSnapshotDock::onStopCaptureClicked()
{
    AbortRead();
}

void tcSnapshotDock::onClearButtonPressed()
{
    Status(tr("Clearing CCD..."));
    // The "Clearing" status is already shown when there is no host, and the clear uses the host's
    // current handle rather than the dock's stored one.
    if (!mpHost) return;
    if (VXClearCCD(mpHost->GetCameraHandle(), kClearButtonCycles, kClearSecondArgument) != VXRC_OK)
        Status(tr("Error: CCD Clear failed!"));
}

void tcSnapshotDock::onCameraHandleChanged(int anHandle)
{
    // Nothing happens when the handle is not taken; otherwise the test pattern is pushed before
    // listeners hear of the new handle.
    if (!TakeCameraHandle(anHandle)) return;
    // The camera gets the dock's test pattern state.
    if (anHandle >= 0) onTestPatternClicked(false);
    emit CameraHandleChanged(anHandle);
}

void tcSnapshotDock::onCaptureTypeToggled(bool /*abChecked*/)
{
    // With the custom choice checked neither branch runs, so the previous page stays visible.
    if (mpUi->areaReadButton->isChecked())
        mpUi->readoutConfigStack->setCurrentIndex(mnAreaPage);
    else if (mpUi->binnedReadButton->isChecked())
        mpUi->readoutConfigStack->setCurrentIndex(mnBinnedPage);
    // The custom choice has no page.
    mpUi->configBinning->setEnabled(mpUi->binnedReadButton->isChecked());
}

void tcSnapshotDock::onContinuousClicked(int anState)
{
    // Only a fully checked box disables the frame count; any other state enables it.
    mpUi->numframesSpinbox->setEnabled(anState != Qt::Checked);
}

void tcSnapshotDock::onTestPatternClicked(bool /*abChecked*/)
{
    // Pattern 0 is the camera's real data; the six values go along either way.
    const int lnPattern = mpUi->UseTestPatternButton->isChecked() ? mpTestPattern->mnPattern : 0;
    // The call uses the dock's stored handle, so before a camera is taken it goes to whatever
    // mnCameraHandle holds.
    const int lnResult = VXSetTestPattern(mnCameraHandle, lnPattern, mpTestPattern->mParameters,
                                          tcTestPatternDialog::kParameterCount);
    Log(QStringLiteral("Calling VXSetTestPattern() : %1").arg(lnResult));
}

void tcSnapshotDock::onTestPatternConfigClicked()
{
    // The argument passed is ignored; after accepting, the new pattern reaches the camera only if
    // UseTestPatternButton is checked, otherwise pattern 0 is sent again.
    if (tcDialogPrompt::Current().RunModal(*mpTestPattern) == QDialog::Accepted)
        onTestPatternClicked(true);
}

void tcSnapshotDock::onConfigBinningClicked()
{
    // A fresh dialog each time: it reads the camera's sets anew and stores its settings when it goes.
    tcBinSetup lcSetup(mpHost, this);
    // The dialog's text output goes to the main window only when there is one; otherwise ShowText
    // stays unconnected.
    if (mpMainWindow != nullptr)
        ConnectChecked(&lcSetup, SIGNAL(ShowText(QString,QString)), mpMainWindow,
                       SLOT(onShowTextString(QString,QString)));
    lcSetup.onCameraHandleChanged(mnCameraHandle);
    // The last raw image received becomes the summary background; before any capture this is a
    // default image.
    lcSetup.SetSummaryBackground(mcRawImage);
    // Only an accepted dialog hands its summary picture to the binned page; cancelling leaves the
    // page's picture as it was.
    if (tcDialogPrompt::Current().RunModal(lcSetup) == QDialog::Accepted)
        mpBinnedPage->SetSummaryPixmap(lcSetup.SummaryPixmap());
}

void tcSnapshotDock::onImageCallbackReceived(const tcIntCamImage& acImage)
{
    // The copy is kept for the binning dialog's background and for the background step below.
    mcRawImage = acImage;

    // Example: continuous off with 10 frames gives "Frame 3 of 10"; continuous on, or a count of
    // 0, gives "Image 57" from the camera's image number.
    if (mpUi->continuousCheckbox->isChecked() || mpUi->numframesSpinbox->value() == 0)
        Status(tr("Image %1").arg(static_cast<uint32_t>(acImage.ImageNo)));
    else
        Status(tr("Frame %1 of %2").arg(acImage.FrameSeqNo).arg(mpUi->numframesSpinbox->value()));

    // The raw image is announced before the background step, so receivers see it unaltered.
    emit ImageReady(this, keSourceRaw);

    // The background step comes between the raw image and the images it renews.
    const bool lbSubtracting = mpUi->DarkCurrentGB->isChecked();
    if (lbSubtracting) ProcessBackground(mcRawImage);
    const QList<int> lcRenewed =
        RenewedBackgroundSources(acImage, lbSubtracting, mcAreaBackground, mcBinnedBackground);
    // The loop starts at index 1, so the list's first entry gets no ImageReady here.
    for (int i = 1; i < lcRenewed.size(); ++i)
        emit ImageReady(this, lcRenewed.at(i));

    // One plot notice follows the images of each frame, with no particular plot named.
    emit PlotReady(this, kNoPlotId);

    // The info window is refreshed last, after every signal for this frame.
    mpImageInfo->TakeImage(acImage);
}

namespace
{
// The binned page's exposure and interval beside the area page's.
const char* const kBinnedTimingPrefix = "Binned";
} // namespace

void tcSnapshotDock::SaveSettings(QSettings& arSettings)
{
    SaveInfoWindow(arSettings);
    // The area page is reached through its stack index; the binned page's timing goes under its
    // own prefix so both sets live side by side in one settings group.
    SaveReadoutTiming(*mpUi->readoutConfigStack->widget(mnAreaPage), arSettings);
    SaveReadoutTiming(*mpBinnedPage, arSettings, QLatin1String(kBinnedTimingPrefix));
}

void tcSnapshotDock::LoadSettings(QSettings& arSettings)
{
    LoadInfoWindow(arSettings);
    // Loads in the same order and with the same prefix as SaveSettings writes.
    LoadReadoutTiming(*mpUi->readoutConfigStack->widget(mnAreaPage), arSettings);
    LoadReadoutTiming(*mpBinnedPage, arSettings, QLatin1String(kBinnedTimingPrefix));
}
