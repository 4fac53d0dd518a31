// AreaReadoutSettings.cpp - the area readout page: the camera's area is read on a handle change and
// sent back on every edit; exposure and interval go out only while the page is shown.
#include "AreaReadoutSettings.h"

#include "CheckedConnect.h"
#include "ReadoutArea.h"
#include "ui_AreaReadoutSettings.h"

#include "vxcamlib3.h"

#include <QShowEvent>
#include <QSpinBox>

// mpUi must be set before mcTiming is built, because mcTiming takes references to its spin boxes.
// The header declares mpUi first, so this holds only while that member order stays.
tcAreaReadoutSettings::tcAreaReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(SetUpForm(new Ui::AreaReadoutSettings, this)),
      mcTiming(*this, *mpUi->exposureSpinBox, *mpUi->intervalSpinBox, mpUi->ShortestFrameIntervalButton,
               tcReadoutTiming::kAreaInterval, "tcAreaReadoutSettings",
               [this](const QString& acText) { Log(acText); })
{
    // Without a parent no handle ever arrives, and the page stays disabled.
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    // Start edits go through their own slots, which adjust the end first. End edits send the area
    // directly.
    ConnectChecked(mpUi->startRow, SIGNAL(valueChanged(int)), this, SLOT(onStartRowChanged(int)));
    ConnectChecked(mpUi->startCol, SIGNAL(valueChanged(int)), this, SLOT(onStartColChanged(int)));
    ConnectChecked(mpUi->endRow, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->endCol, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->ShortestFrameIntervalButton, SIGNAL(clicked(bool)), this,
                   SLOT(onShortestIntervalClicked(bool)));
    ConnectChecked(mpUi->exposureSpinBox, SIGNAL(valueChanged(int)), this, SLOT(onExposureTimeChanged(int)));
    ConnectChecked(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), this,
                   SLOT(onFrameIntervalTimeChanged(int)));
    // The page stays disabled until a valid handle arrives.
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
    // A copy is needed because LogInfo takes a non-const reference.
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcAreaReadoutSettings::onCameraHandleChanged(int anHandle)
{
    mcTiming.SetHandle(anHandle);
    // The handle is read back from mcTiming, so the value it stored decides. Any negative handle
    // disables the page.
    if (mcTiming.Handle() < 0)
    {
        SetControlsEnabled(false);
        return;
    }

    // The page first reads the new camera's area. If that fails, it returns without sending
    // exposure and without enabling the controls.
    if (!ShowCameraArea(mcTiming.Handle(), *mpUi->startRow, *mpUi->startCol, *mpUi->endRow, *mpUi->endCol,
                        [this](const QString& acText) { Log(acText); }))
        return;

    // Sends the form's exposure to the new camera before the controls are enabled.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
    SetControlsEnabled(true);
}

void tcAreaReadoutSettings::onStartRowChanged(int anStartRow)
{
    // The end spin box is adjusted before sending, so the area sent carries the adjusted end.
    KeepEndAfterStart(*mpUi->endRow, anStartRow);
    // The argument only fits the slot's signature; onUpdateReadArea ignores it.
    onUpdateReadArea(anStartRow);
}

void tcAreaReadoutSettings::onStartColChanged(int anStartCol)
{
    KeepEndAfterStart(*mpUi->endCol, anStartCol);
    onUpdateReadArea(anStartCol);
}

void tcAreaReadoutSettings::onUpdateReadArea(int)
{
    // Without a camera, edits stay in the form only. A later handle change reads the camera's area
    // over them.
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
    // Runs after the base handler each time the page is shown, for example when the dock's stack
    // switches to it.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
