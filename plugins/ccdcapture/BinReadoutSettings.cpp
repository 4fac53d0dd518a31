// BinReadoutSettings.cpp - the binned readout page: exposure and interval go out only while the page
// is shown; the binning itself is set up in its own dialog, whose summary picture the page shows.
#include "BinReadoutSettings.h"

#include "CheckedConnect.h"
#include "ui_BinReadoutSettings.h"

#include "vxcamlib3.h"

#include <QShowEvent>
#include <QSpinBox>

// mcTiming takes the spin boxes and button out of mpUi. It relies on mpUi being declared before
// mcTiming in the class, so that mpUi is built first.
tcBinReadoutSettings::tcBinReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(SetUpForm(new Ui::BinReadoutSettings, this)),
      mcTiming(*this, *mpUi->exposureSpinBox, *mpUi->intervalSpinBox, mpUi->ShortestFrameIntervalButton,
               tcReadoutTiming::kBinnedInterval, "tcBinReadoutSettings",
               [this](const QString& acText) { Log(acText); })
{
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    ConnectChecked(mpUi->ShortestFrameIntervalButton, SIGNAL(clicked(bool)), this,
                   SLOT(onShortestIntervalClicked(bool)));
    ConnectChecked(mpUi->exposureSpinBox, SIGNAL(valueChanged(int)), this, SLOT(onExposureTimeChanged(int)));
    ConnectChecked(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), this,
                   SLOT(onFrameIntervalTimeChanged(int)));
    // The page stays disabled until a camera handle arrives and its hardware info reads back.
    setEnabled(false);
}

tcBinReadoutSettings::~tcBinReadoutSettings()
{
    delete mpUi;
}

void tcBinReadoutSettings::Log(const QString& acText)
{
    // LogInfo takes a non-const reference, so the const text is copied before emitting.
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcBinReadoutSettings::onCameraHandleChanged(int anHandle)
{
    // The handle goes to mcTiming first. A negative handle disables the page and sends nothing.
    mcTiming.SetHandle(anHandle);
    if (mcTiming.Handle() < 0)
    {
        setEnabled(false);
        return;
    }

    TVXCameraHardware lsHardware{};
    int lnSize = static_cast<int>(sizeof(lsHardware));
    // lnSize goes in as the size of the structure the library may fill.
    const int lnResult = VXGetCameraHardwareInfo(mcTiming.Handle(), &lsHardware, &lnSize);
    Log(tr("Calling VXGetCameraHardwareInfo : %1").arg(lnResult));
    // A failed call returns before the exposure is sent and leaves the page's enabled state as it
    // was.
    if (lnResult != VXRC_OK) return;

    // The new camera gets the page's current exposure before the page is enabled.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
    setEnabled(true);
}

void tcBinReadoutSettings::SetSummaryPixmap(QPixmap arPixmap)
{
    // The unscaled copy is kept; only the shown pixmap is fitted to mpImage's size at the moment
    // of the call.
    mcSummaryPixmap = arPixmap;
    mpUi->mpImage->setPixmap(mcSummaryPixmap.scaled(mpUi->mpImage->width(), mpUi->mpImage->height(),
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void tcBinReadoutSettings::onExposureTimeChanged(int)
{
    mcTiming.SendExposure();
}

void tcBinReadoutSettings::UpdateIntervalLimits()
{
    mcTiming.UpdateIntervalLimits();
}

void tcBinReadoutSettings::onFrameIntervalTimeChanged(int)
{
    mcTiming.SendInterval();
}

void tcBinReadoutSettings::onShortestIntervalClicked(bool abChecked)
{
    mcTiming.SelectShortest(abChecked);
}

void tcBinReadoutSettings::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    // The base handler runs first, then each show resends the exposure through mcTiming.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
