// BinReadoutSettings.cpp - the binned readout page: exposure and interval go out only while the page
// is shown; the binning itself is set up in its own dialog, whose summary picture the page shows.
#include "BinReadoutSettings.h"

#include "ui_BinReadoutSettings.h"

#include "vxcamlib3.h"

#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>

namespace
{
// Asking for a 1 ms interval makes the camera settle on the shortest interval it can do.
constexpr int kIntervalProbeMs = 1;
// The interval spin box's largest value.
constexpr int kMaxIntervalMs = 65535;
} // namespace

tcBinReadoutSettings::tcBinReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(new Ui::BinReadoutSettings), mnHandle(-1)
{
    mpUi->setupUi(this);
    // A signature that does not match is a fault in the program.
    const auto lfConnect = [this](const QObject* apSender, const char* acSignal, const char* acSlot)
    {
        const bool lbConnected = connect(apSender, acSignal, this, acSlot);
        Q_ASSERT_X(lbConnected, "tcBinReadoutSettings", acSignal);
        Q_UNUSED(lbConnected);
    };
    if (apParent) lfConnect(apParent, SIGNAL(CameraHandleChanged(int)), SLOT(onCameraHandleChanged(int)));
    lfConnect(mpUi->ShortestFrameIntervalButton, SIGNAL(clicked(bool)),
              SLOT(onShortestIntervalClicked(bool)));
    lfConnect(mpUi->exposureSpinBox, SIGNAL(valueChanged(int)), SLOT(onExposureTimeChanged(int)));
    lfConnect(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), SLOT(onFrameIntervalTimeChanged(int)));
    setEnabled(false);
}

tcBinReadoutSettings::~tcBinReadoutSettings()
{
    delete mpUi;
}

void tcBinReadoutSettings::Log(const QString& acText)
{
    QString lcText = acText;
    emit LogInfo(lcText);
}

// Exposure and interval belong to the readout shown: the hidden page keeps its values to itself.
bool tcBinReadoutSettings::CanSendTiming() const
{
    return isVisible() && mnHandle >= 0;
}

void tcBinReadoutSettings::onCameraHandleChanged(int anHandle)
{
    mnHandle = anHandle;
    if (mnHandle < 0)
    {
        setEnabled(false);
        return;
    }

    TVXCameraHardware lsHardware{};
    int lnSize = static_cast<int>(sizeof(lsHardware));
    const int lnResult = VXGetCameraHardwareInfo(mnHandle, &lsHardware, &lnSize);
    Log(tr("Calling VXGetCameraHardwareInfo : %1").arg(lnResult));
    if (lnResult != VXRC_OK) return;

    onExposureTimeChanged(mpUi->exposureSpinBox->value());
    setEnabled(true);
}

void tcBinReadoutSettings::SetSummaryPixmap(QPixmap arPixmap)
{
    mcSummaryPixmap = arPixmap;
    mpUi->mpImage->setPixmap(mcSummaryPixmap.scaled(mpUi->mpImage->width(), mpUi->mpImage->height(),
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void tcBinReadoutSettings::onExposureTimeChanged(int)
{
    if (!CanSendTiming()) return;
    const int lnExposureMs = mpUi->exposureSpinBox->value();
    const int lnResult = VXSetExposure(mnHandle, lnExposureMs);
    Log(tr("Calling VXSetExposure(%1) : %2").arg(lnExposureMs).arg(lnResult));
    UpdateIntervalLimits();
}

void tcBinReadoutSettings::UpdateIntervalLimits()
{
    if (!CanSendTiming()) return;
    int lnResult = VXSetImageInterval(mnHandle, kIntervalProbeMs);
    Log(tr("Calling VXSetImageInterval(%1) : %2").arg(kIntervalProbeMs).arg(lnResult));

    // The second of the camera's shortest intervals is the one of binned readout.
    int lnShortestMs = 0;
    lnResult = VXGetImageIntervals(mnHandle, nullptr, &lnShortestMs, nullptr, nullptr);
    Log(tr("Calling VXGetImageIntervals() : %1").arg(lnResult));
    if (lnResult == VXRC_OK)
    {
        // A reply outside what an interval can be must not make the spin box offer it.
        lnShortestMs = std::min(std::max(lnShortestMs, kIntervalProbeMs), kMaxIntervalMs);
        QSpinBox* lpInterval = mpUi->intervalSpinBox;
        lpInterval->setMinimum(lnShortestMs);
        if (lpInterval->value() < lnShortestMs) lpInterval->setValue(lnShortestMs);
        if (mpUi->ShortestFrameIntervalButton->isChecked()) lpInterval->setValue(lnShortestMs);
    }

    const int lnIntervalMs = mpUi->intervalSpinBox->value();
    lnResult = VXSetImageInterval(mnHandle, lnIntervalMs);
    Log(tr("Calling VXSetImageInterval(%1) : %2").arg(lnIntervalMs).arg(lnResult));
}

void tcBinReadoutSettings::onFrameIntervalTimeChanged(int)
{
    if (!CanSendTiming()) return;
    const int lnIntervalMs = mpUi->intervalSpinBox->value();
    const int lnResult = VXSetImageInterval(mnHandle, lnIntervalMs);
    Log(tr("Calling VXSetImageInterval(%1) : %2").arg(lnIntervalMs).arg(lnResult));
}

void tcBinReadoutSettings::onShortestIntervalClicked(bool abChecked)
{
    if (mnHandle < 0 || !abChecked) return;
    mpUi->intervalSpinBox->setValue(mpUi->intervalSpinBox->minimum());
}

void tcBinReadoutSettings::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
