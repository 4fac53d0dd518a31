// AreaReadoutSettings.cpp - the area readout page: the camera's area is read on a handle change and
// sent back on every edit; exposure and interval go out only while the page is shown.
#include "AreaReadoutSettings.h"

#include "CheckedConnect.h"
#include "ReadoutArea.h"
#include "ui_AreaReadoutSettings.h"

#include "vxcamlib3.h"

#include <QSignalBlocker>
#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>

tcAreaReadoutSettings::tcAreaReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(SetUpForm(new Ui::AreaReadoutSettings, this)),
      mcTiming(*this, *mpUi->exposureSpinBox, *mpUi->intervalSpinBox, mpUi->ShortestFrameIntervalButton,
               tcReadoutTiming::kAreaInterval, "tcAreaReadoutSettings",
               [this](const QString& acText) { Log(acText); })
{
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    ConnectChecked(mpUi->startRow, SIGNAL(valueChanged(int)), this, SLOT(onStartRowChanged(int)));
    ConnectChecked(mpUi->startCol, SIGNAL(valueChanged(int)), this, SLOT(onStartColChanged(int)));
    ConnectChecked(mpUi->endRow, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->endCol, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->ShortestFrameIntervalButton, SIGNAL(clicked(bool)), this,
                   SLOT(onShortestIntervalClicked(bool)));
    ConnectChecked(mpUi->exposureSpinBox, SIGNAL(valueChanged(int)), this, SLOT(onExposureTimeChanged(int)));
    ConnectChecked(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), this,
                   SLOT(onFrameIntervalTimeChanged(int)));
    SetControlsEnabled(false);
}

tcAreaReadoutSettings::~tcAreaReadoutSettings()
{
    delete mpUi;
}

void tcAreaReadoutSettings::SetControlsEnabled(bool abEnabled)
{
    mpUi->startRow->setEnabled(abEnabled);
    mpUi->endRow->setEnabled(abEnabled);
    mpUi->startCol->setEnabled(abEnabled);
    mpUi->endCol->setEnabled(abEnabled);
    mpUi->ShortestFrameIntervalButton->setEnabled(abEnabled);
    mpUi->exposureSpinBox->setEnabled(abEnabled);
    mpUi->intervalSpinBox->setEnabled(abEnabled);
}

void tcAreaReadoutSettings::Log(const QString& acText)
{
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcAreaReadoutSettings::onCameraHandleChanged(int anHandle)
{
    mcTiming.SetHandle(anHandle);
    if (mcTiming.Handle() < 0)
    {
        SetControlsEnabled(false);
        return;
    }

    TVXCameraHardware lsHardware{};
    int lnSize = static_cast<int>(sizeof(lsHardware));
    int lnResult = VXGetCameraHardwareInfo(mcTiming.Handle(), &lsHardware, &lnSize);
    Log(tr("Calling VXGetCameraHardwareInfo() : %1").arg(lnResult));
    if (lnResult != VXRC_OK) return;

    // A sensor without rows or columns still leaves a valid (0 to 0) range.
    const int lnLastRow = std::max(0, static_cast<int>(lsHardware.NumRows) - 1);
    const int lnLastCol = std::max(0, static_cast<int>(lsHardware.NumCols) - 1);
    {
        // A range that clamps a field must not send the clamped area: that would program the
        // camera (a one-row area on a narrow sensor) before its own area has been read.
        const QSignalBlocker lcStartRow(mpUi->startRow);
        const QSignalBlocker lcStartCol(mpUi->startCol);
        const QSignalBlocker lcEndRow(mpUi->endRow);
        const QSignalBlocker lcEndCol(mpUi->endCol);
        mpUi->startRow->setRange(0, lnLastRow);
        mpUi->startCol->setRange(0, lnLastCol);
        mpUi->endRow->setMaximum(lnLastRow);
        mpUi->endCol->setMaximum(lnLastCol);
    }

    int lnStartRow = 0;
    int lnStartCol = 0;
    int lnRows = 0;
    int lnCols = 0;
    lnResult = VXGetCCDArea(mcTiming.Handle(), &lnStartRow, &lnStartCol, &lnRows, &lnCols);
    Log(tr("Calling VXGetCCDArea() : %1").arg(lnResult));
    if (lnResult != VXRC_OK) return;

    // Each change fires its handler, which sends the area back as the fields move.
    mpUi->startRow->setValue(lnStartRow);
    mpUi->endRow->setValue(lnStartRow + lnRows - 1);
    mpUi->startCol->setValue(lnStartCol);
    mpUi->endCol->setValue(lnStartCol + lnCols - 1);

    onExposureTimeChanged(mpUi->exposureSpinBox->value());
    SetControlsEnabled(true);
}

void tcAreaReadoutSettings::onStartRowChanged(int anStartRow)
{
    KeepEndAfterStart(*mpUi->endRow, anStartRow);
    onUpdateReadArea(anStartRow);
}

void tcAreaReadoutSettings::onStartColChanged(int anStartCol)
{
    KeepEndAfterStart(*mpUi->endCol, anStartCol);
    onUpdateReadArea(anStartCol);
}

void tcAreaReadoutSettings::onUpdateReadArea(int)
{
    if (mcTiming.Handle() < 0) return;
    Log(SendReadoutArea(mcTiming.Handle(), *mpUi->startRow, *mpUi->startCol, *mpUi->endRow, *mpUi->endCol));
}

void tcAreaReadoutSettings::onExposureTimeChanged(int)
{
    mcTiming.SendExposure();
}

void tcAreaReadoutSettings::UpdateIntervalLimits()
{
    mcTiming.UpdateIntervalLimits();
}

void tcAreaReadoutSettings::onFrameIntervalTimeChanged(int)
{
    mcTiming.SendInterval();
}

void tcAreaReadoutSettings::onShortestIntervalClicked(bool abChecked)
{
    mcTiming.SelectShortest(abChecked);
}

void tcAreaReadoutSettings::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
