// SnapshotDockBackground.cpp - the dock's background measurement: starting the dark-frame read and
// the background step of every image while background subtraction is on.
#include "SnapshotDock.h"

#include "ui_SnapshotControlWidget.h"
#include "vxcamlib3.h"

#include <QCoreApplication>

// The measurement is started before the clear and the read, so the frames this read delivers reach
// ProcessBackground with the measurement already running. If the read fails, the Cancel below
// undoes the Start.
void tcSnapshotDock::onMeasureDarkCurrentClicked()
{
    mcMeasurement.Start();
    // Without a camera the library refuses the read below, which reports it.
    VXClearCCD(mnCameraHandle, kMeasureClearCycles, kClearSecondArgument);
    const auto lnFrames = static_cast<unsigned short>(mpUi->DarkFrames->value());
    const auto lnClears = static_cast<unsigned short>(mpUi->clearSpinBox->value());
    const int lnResult =
        StartRead(lnFrames, lnClears, __LINE__, "tcSnapshotDock::onMeasureDarkCurrentClicked");
    if (lnResult != VXRC_OK)
    {
        Status(Prefixed(__FILE__, __LINE__, "tcSnapshotDock::onMeasureDarkCurrentClicked",
                        tr("Error: ReadCCD call failed (return value non-zero)")));
        mcMeasurement.Cancel();
    }
}

tsBackground& tcSnapshotDock::BackgroundOf(const tcIntCamImage& acImage)
{
    // Any type other than VX_IMAGE_TYPE_AREA selects the binned background, including types that
    // are neither area nor binned.
    return acImage.ImageType == VX_IMAGE_TYPE_AREA ? mcAreaBackground : mcBinnedBackground;
}

void tcSnapshotDock::ProcessBackground(const tcIntCamImage& acRaw)
{
    // The DarkFrames count is read again for every image, so changing the spin box during a
    // measurement changes the count that this and later frames are checked against.
    const teBackgroundStep leStep =
        mcMeasurement.Process(acRaw, BackgroundOf(acRaw), mpUi->DarkFrames->value());
    if (leStep == teBackgroundStep::Completed)
        mpUi->BackgroundValidLabel->setText(tr("Background Valid"));
    else if (leStep == teBackgroundStep::Measured)
        mpUi->BackgroundValidLabel->setText(tr("Measuring Frame %1").arg(mcMeasurement.FramesMeasured()));
    // Only these two steps pump the event loop, so the new label text can paint before the next
    // image is handled. Other steps leave the label as it is.
    if (leStep == teBackgroundStep::Completed || leStep == teBackgroundStep::Measured)
        QCoreApplication::processEvents();
}

void tcSnapshotDock::ShowBackgroundState()
{
    // The binned read button decides which background counts, not the type of the last image, so
    // switching readout kind updates the label at once.
    const bool lbValid =
        mpUi->binnedReadButton->isChecked() ? mcBinnedBackground.Valid : mcAreaBackground.Valid;
    mpUi->BackgroundValidLabel->setText(lbValid ? tr("Background Valid") : tr("Background Invalid"));
}
