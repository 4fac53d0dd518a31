// AreaReadoutSettings.cpp - the spectral readout page: the exposure goes to the camera when the page
// is shown or the camera changes, never on a mere edit (the dock sends it before every read).
#include "AreaReadoutSettings.h"

#include "CheckedConnect.h"
#include "ui_AreaReadoutSettings.h"
#include "vxcamlib3.h"

#include <QShowEvent>

namespace
{
// VXGetAreaEx fills up to this many regions; the page reads them only to learn the camera answers.
constexpr int kAreaExRegions = 16;
} // namespace

tcAreaReadoutSettings::tcAreaReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(new Ui::AreaReadoutSettings)
{
    mpUi->setupUi(this);
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
}

tcAreaReadoutSettings::~tcAreaReadoutSettings()
{
    delete mpUi;
}

int tcAreaReadoutSettings::exposureTime() const
{
    return mpUi->exposureSpinBox->value();
}

void tcAreaReadoutSettings::setExposureTime(int anMs)
{
    mpUi->exposureSpinBox->setValue(anMs);
}

int tcAreaReadoutSettings::programROI()
{
    return VXRC_OK;
}

void tcAreaReadoutSettings::Log(const QString& acText)
{
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcAreaReadoutSettings::onCameraHandleChanged(int anHandle)
{
    mnHandle = anHandle;
    if (anHandle < 0) return;

    int lnSize = static_cast<int>(sizeof(msHardware));
    const int lnHardware = VXGetCameraHardwareInfo(anHandle, &msHardware, &lnSize);
    Log(QStringLiteral("Calling VXGetCameraHardwareInfo() : %1").arg(lnHardware));
    if (lnHardware != VXRC_OK) return;

    int lnMode = 0;
    int lnCount = 0;
    int lcStartRows[kAreaExRegions] = {};
    int lcStartCols[kAreaExRegions] = {};
    int lcRows[kAreaExRegions] = {};
    int lcCols[kAreaExRegions] = {};
    const int lnArea = VXGetAreaEx(anHandle, &lnMode, &lnCount, lcStartRows, lcStartCols, lcRows, lcCols);
    Log(QStringLiteral("Calling getCameraROIState() : %1").arg(lnArea));
    if (lnArea != VXRC_OK) return;
    onExposureTimeChanged(0.0);
}

void tcAreaReadoutSettings::onStartRowChanged(int /*anValue*/) {}
void tcAreaReadoutSettings::onStartColChanged(int /*anValue*/) {}
void tcAreaReadoutSettings::onUpdateReadArea(int /*anValue*/) {}

void tcAreaReadoutSettings::onExposureTimeChanged(double /*adValue*/)
{
    if (!isVisible() || mnHandle < 0) return;
    const int lnExposure = mpUi->exposureSpinBox->value();
    const int lnResult = VXSetExposure(mnHandle, lnExposure);
    Log(QStringLiteral("Calling VXSetExposure(%1) : %2").arg(lnExposure).arg(lnResult));
}

void tcAreaReadoutSettings::onExposure2TimeChanged(double /*adValue*/) {}
void tcAreaReadoutSettings::onFrameIntervalTimeChanged(int /*anValue*/) {}
void tcAreaReadoutSettings::onROITypeChanged() {}
void tcAreaReadoutSettings::onNumROIChanged(int /*anValue*/) {}

void tcAreaReadoutSettings::onRegionChanged(int anRegion)
{
    if (anRegion >= 0 && anRegion < kRegionCount) mbRegionEdited = true;
}

void tcAreaReadoutSettings::onFullROIClicked() {}
void tcAreaReadoutSettings::onInterleavedModeChecked(bool /*abChecked*/) {}

void tcAreaReadoutSettings::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    onExposureTimeChanged(0.0);
}
