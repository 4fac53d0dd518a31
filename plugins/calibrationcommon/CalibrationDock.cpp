// CalibrationDock.cpp - the common controls of the calibration docks and their camera calls.
#include "CalibrationDock.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "GpioPinModes.h"
#include "MainAppIface.h"
#include "SetpointTenths.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// Temperatures in log lines: the shortest general form with up to six significant digits.
constexpr int kDegreesDigits = 6;
// The trigger-mode combo index that is sent as mode 1 to VXSetTriggerMode; every other index sends
// mode 0.
constexpr int kTriggerModePerGroupIndex = 1;
// The pin sent to VXSetTrigger when no trigger box ends up checked.
constexpr int kNoTriggerPin = -1;
} // namespace

// mpHost stays null when the parent is not a MainAppIface; Log then drops lines,
// RefreshWithHostHandle does nothing and WireCommonControls skips the handle connection.
tcCalibrationDock::tcCalibrationDock(QWidget* apParent, int anKey) : PravixWidget(apParent), mnPluginKey(anKey)
{
    mpHost = dynamic_cast<MainAppIface*>(apParent);
}

// Translates in the context of the most derived class's name, so each dock uses its own
// translations for the shared texts.
QString tcCalibrationDock::DockTr(const char* acText) const
{
    return QCoreApplication::translate(metaObject()->className(), acText);
}

// Every Pins, TriggerPins and PinStates entry, and TriggerMode, TriggerActiveHigh, UpdatePinState,
// MirrorHoriz and MirrorVert, is dereferenced without a check and must be set. TriggerDelay,
// ShutterGroup and ApplyTemp may be null, but a set ShutterGroup needs OpenTime, CloseTime and
// ShutterActiveHigh. The controls are copied before any connection because the slots read
// mcControls.
void tcCalibrationDock::WireCommonControls(const tsCalibrationControls& arControls,
                                           const tsCalibrationFlavour& arFlavour)
{
    // All three docks share the name, so they share the host's settings group and dock window.
    // Set here, in the dock's own constructor, so it is translated in the dock class's context.
    setObjectName(DockTr("Calibration"));
    mcControls = arControls;
    mcFlavour = arFlavour;
    for (QComboBox* lpPin : mcControls.Pins)
    {
        // Set before connecting, so this starting choice sends nothing to the camera.
        lpPin->setCurrentIndex(kGpioModeIn);
        ConnectChecked(lpPin, SIGNAL(currentIndexChanged(int)), this, SLOT(OnGPIOConfigChange(int)));
    }
    for (QCheckBox* lpTrigger : mcControls.TriggerPins)
        ConnectChecked(lpTrigger, SIGNAL(clicked(bool)), this, SLOT(OnTriggerClicked(bool)));
    mcControls.TriggerMode->setCurrentIndex(0);
    ConnectChecked(mcControls.TriggerMode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnTriggerModeChanged(int)));
    // The slot ignores its argument, so the checkbox's state and the delay's value share it with
    // the combo.
    ConnectChecked(mcControls.TriggerActiveHigh, SIGNAL(stateChanged(int)), this, SLOT(OnTriggerModeChanged(int)));
    if (mcControls.TriggerDelay)
        ConnectChecked(mcControls.TriggerDelay, SIGNAL(valueChanged(int)), this, SLOT(OnTriggerModeChanged(int)));
    ConnectChecked(mcControls.UpdatePinState, SIGNAL(clicked()), this, SLOT(OnUpdatePinStateClicked()));
    ConnectChecked(mcControls.MirrorHoriz, SIGNAL(clicked()), this, SLOT(OnMirrorChanged()));
    ConnectChecked(mcControls.MirrorVert, SIGNAL(clicked()), this, SLOT(OnMirrorChanged()));
    if (mcControls.ShutterGroup)
    {
        ConnectChecked(mcControls.OpenTime, SIGNAL(valueChanged(int)), this, SLOT(OnShutterParamsChanged(int)));
        ConnectChecked(mcControls.CloseTime, SIGNAL(valueChanged(int)), this, SLOT(OnShutterParamsChanged(int)));
        ConnectChecked(mcControls.ShutterActiveHigh, SIGNAL(clicked(bool)), this, SLOT(OnActiveHighClicked(bool)));
    }
    if (mcControls.ApplyTemp)
        ConnectChecked(mcControls.ApplyTemp, SIGNAL(clicked()), this, SLOT(OnApplyTempClicked()));
    // Connected only when the parent is the host, which must emit CameraHandleChanged(int).
    if (parentWidget() && mpHost)
        ConnectChecked(parentWidget(), SIGNAL(CameraHandleChanged(int)), this, SLOT(OnCameraHandleChanged(int)));
    // Pin states start unchecked and uncheckable until a read from the camera fills them.
    ClearPinStates();
}

// Does nothing here; OnCameraHandleChanged passes whether a camera handle is present.
void tcCalibrationDock::EnableCameraGroups(bool /*abEnable*/) {}

void tcCalibrationDock::RetranslateCommon()
{
    RetranslateCommonControls(mcControls, mcFlavour, metaObject()->className());
}

void tcCalibrationDock::changeEvent(QEvent* apEvent)
{
    // Texts are retranslated before the base class sees the event.
    if (apEvent->type() == QEvent::LanguageChange) Retranslate();
    PravixWidget::changeEvent(apEvent);
}

void tcCalibrationDock::RefreshWithHostHandle()
{
    if (mpHost) OnCameraHandleChanged(mpHost->GetCameraHandle());
}

void tcCalibrationDock::OnCameraHandleChanged(int anHandle)
{
    // Stored first so Refresh and every later camera call use the new handle; a negative handle
    // skips Refresh.
    mnCameraHandle = anHandle;
    EnableCameraGroups(anHandle != -1);
    if (anHandle < 0) return;
    Refresh();
}

void tcCalibrationDock::OnGPIOConfigChange(int)
{
    // mbUpdating is held while the dock writes camera values into its own controls, so those
    // changes are not sent back.
    if (mbUpdating) return;
    ApplyGpio();
}

// A first pass sends each pin's mode from its combo's item data and enables a trigger box only for
// an input pin that may trigger: pin 0 alone unless the flavour lets every pin trigger. Other
// boxes are disabled and unchecked. SelectTrigger then settles on one pin even without a camera.
void tcCalibrationDock::ApplyGpio()
{
    if (HasCamera())
    {
        for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
        {
            const int lnMode = mcControls.Pins[lnPin]->currentData().toInt();
            const int lnResult = VXSetGPIO(mnCameraHandle, lnPin, lnMode);
            Log(QStringLiteral("Calling VXSetGPIO(%1,%2) : %3").arg(lnPin).arg(lnMode).arg(lnResult));
            QCheckBox* lpTrigger = mcControls.TriggerPins[lnPin];
            const bool lbInput = lnMode == kGpioModes[kGpioModeIn].Mode;
            const bool lbMayTrigger = mcFlavour.TriggerPins == eEveryPinTriggers || lnPin == 0;
            if (lbInput && lbMayTrigger)
                lpTrigger->setEnabled(true);
            else
            {
                lpTrigger->setEnabled(false);
                lpTrigger->setChecked(false);
                // Hidden because this input pin can never be the trigger, so the box would only
                // mislead.
                if (lbInput) lpTrigger->hide(); // an input that can never be the trigger
            }
        }
        for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
        {
            // Run after every mode is set, so the trigger goes only to pins now left checked.
            if (!mcControls.TriggerPins[lnPin]->isChecked()) continue;
            const int lnResult = VXSetTrigger(mnCameraHandle, lnPin);
            Log(QStringLiteral("Calling VXSetTrigger(%1) : %2").arg(lnPin).arg(lnResult));
        }
    }
    SelectTrigger(nullptr);
}

void tcCalibrationDock::OnTriggerClicked(bool)
{
    if (mbUpdating) return;
    // sender() is the trigger box that was clicked, which SelectTrigger looks up among the four.
    SelectTrigger(sender());
}

// With a clicked box, that pin wins, or no pin when the click unchecked it. With none, the lowest
// checked pin wins; for example, with pins 1 and 3 checked, pin 1 is kept, pin 3 is unchecked and
// VXSetTrigger gets 1. With no pin checked, kNoTriggerPin is sent.
void tcCalibrationDock::SelectTrigger(QObject* apClicked)
{
    int lnClicked = -1;
    for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
        if (apClicked && apClicked == mcControls.TriggerPins[lnPin]) lnClicked = lnPin;

    int lnTriggerPin = kNoTriggerPin;
    if (lnClicked >= 0)
    {
        // The operator's click: that pin, or none when it was unchecked.
        if (mcControls.TriggerPins[lnClicked]->isChecked()) lnTriggerPin = lnClicked;
    }
    else
    {
        for (int lnPin = 0; lnPin < kCalibrationGpioPins && lnTriggerPin == kNoTriggerPin; ++lnPin)
            if (mcControls.TriggerPins[lnPin]->isChecked()) lnTriggerPin = lnPin;
    }
    if (lnTriggerPin != kNoTriggerPin)
        for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
            if (lnPin != lnTriggerPin) mcControls.TriggerPins[lnPin]->setChecked(false);
    const int lnResult = VXSetTrigger(mnCameraHandle, lnTriggerPin);
    Log(QStringLiteral("Calling VXSetTrigger(%1) : %2").arg(lnTriggerPin).arg(lnResult));
}

void tcCalibrationDock::OnUpdatePinStateClicked()
{
    if (!HasCamera())
    {
        ClearPinStates();
        return;
    }
    // A negative result is a failure; otherwise bit n holds pin n's state.
    const int lnMask = VXGetGPIO(mnCameraHandle);
    Log(QStringLiteral("VXGetGPIO() : %1").arg(lnMask));
    if (lnMask < 0)
    {
        Warn(DockTr("VXGetGPIO() Failed"), DockTr("There was a problem reading the GPIO pin states"));
        ClearPinStates();
        return;
    }
    // Mask 5 (binary 0101) checks pins 0 and 2 and unchecks 1 and 3.
    for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
    {
        QCheckBox* lpState = mcControls.PinStates[lnPin];
        // Made checkable again, since ClearPinStates leaves the boxes uncheckable.
        lpState->setCheckable(true);
        lpState->setChecked((lnMask >> lnPin) & 1);
    }
}

void tcCalibrationDock::ClearPinStates()
{
    for (QCheckBox* lpState : mcControls.PinStates)
    {
        lpState->setChecked(false);
        lpState->setCheckable(false);
    }
}

void tcCalibrationDock::OnTriggerModeChanged(int)
{
    if (mbUpdating) return;
    ApplyTriggerMode();
}

void tcCalibrationDock::ApplyTriggerMode()
{
    if (!HasCamera()) return;
    // Only the index kTriggerModePerGroupIndex sends 1; docks without a delay control send a delay
    // of 0.
    int lnMode = mcControls.TriggerMode->currentIndex() == kTriggerModePerGroupIndex ? 1 : 0;
    int lnDelayMs = mcControls.TriggerDelay ? mcControls.TriggerDelay->value() : 0;
    // Polarity is inverted: a checked active-high box sends 0.
    int lnPolarity = mcControls.TriggerActiveHigh->isChecked() ? 0 : 1;
    int lnResult = VXSetTriggerMode(mnCameraHandle, lnMode, lnDelayMs, lnPolarity);
    Log(QStringLiteral("VXSetTriggerMode (%1,%2, %3) : %4").arg(lnMode).arg(lnDelayMs).arg(lnPolarity).arg(lnResult));
    // The camera's settings are read back only for the log; the controls are not updated from
    // them.
    lnResult = VXGetTriggerMode(mnCameraHandle, &lnMode, &lnDelayMs, &lnPolarity);
    Log(QStringLiteral("VXGetTriggerMode (%1,%2,%3) : %4").arg(lnMode).arg(lnDelayMs).arg(lnPolarity).arg(lnResult));
}

void tcCalibrationDock::OnMirrorChanged()
{
    if (mbUpdating || !HasCamera()) return;
    const int lnResult = VXSetCCDImageMirroring(mnCameraHandle, mcControls.MirrorHoriz->isChecked() ? 1 : 0,
                                                mcControls.MirrorVert->isChecked() ? 1 : 0);
    if (lnResult != VXRC_OK)
        Warn(DockTr("Set CCD Mirroring Failed"),
             DockTr("There was a problem calling VXSetCCDImageMirroring() rv = %1").arg(lnResult));
}

void tcCalibrationDock::ReadMirroring()
{
    int lnHorizontal = 0;
    int lnVertical = 0;
    const int lnResult = VXGetCCDImageMirroring(mnCameraHandle, &lnHorizontal, &lnVertical);
    if (lnResult != VXRC_OK)
    {
        Warn(DockTr("Get CCD Mirroring Failed"),
             DockTr("There was a problem calling VXGetCCDImageMirroring() rv = %1").arg(lnResult));
        return;
    }
    // Holds mbUpdating for the rest of the scope, so the mirror slots see these changes as the
    // dock's own.
    tcUpdating lcUpdating(*this);
    mcControls.MirrorHoriz->setChecked(lnHorizontal != 0);
    mcControls.MirrorVert->setChecked(lnVertical != 0);
}

void tcCalibrationDock::OnShutterParamsChanged(int)
{
    if (mbUpdating) return;
    ApplyShutter();
}

void tcCalibrationDock::OnActiveHighClicked(bool)
{
    if (mbUpdating) return;
    ApplyShutter();
}

void tcCalibrationDock::ApplyShutter()
{
    // Docks without a shutter group have no shutter controls to read.
    if (!HasCamera() || !mcControls.ShutterGroup) return;
    const int lnOpenMs = mcControls.OpenTime->value();
    const int lnCloseMs = mcControls.CloseTime->value();
    const int lnActiveHigh = mcControls.ShutterActiveHigh->isChecked() ? 1 : 0;
    const int lnResult = VXSetShutterParams(mnCameraHandle, lnOpenMs, lnCloseMs, lnActiveHigh);
    Log(QStringLiteral("VXSetShutterParams (%1,%2,%3) : %4").arg(lnOpenMs).arg(lnCloseMs).arg(lnActiveHigh).arg(lnResult));
}

void tcCalibrationDock::OnApplyTempClicked()
{
    if (!HasCamera() || !mcControls.TempSetpoint) return;
    float lfCurrent = 0.0f;
    // A failed read is warned about but does not stop the write below.
    const int lnRead = VXGetCCDTargetTemp(mnCameraHandle, &lfCurrent);
    Log(QStringLiteral("Camera Get CCD Setpoint %1 : %2").arg(Degrees(lfCurrent)).arg(lnRead));
    if (lnRead != VXRC_OK)
        Warn(DockTr("Get CCD Setpoint Failed"), DockTr("There was a problem reading the CCD Cooling Setpoint"));
    // Compared in the camera's tenths: the camera holds no finer value than it was sent.
    const float lfWanted = static_cast<float>(mcControls.TempSetpoint->value());
    // The write is skipped only when the read succeeded and both values fall on the same tenth;
    // after a failed read the wanted value is always written.
    if (lnRead == VXRC_OK && SetpointTenths(lfCurrent) == SetpointTenths(lfWanted)) return;
    const int lnResult = VXSetCCDTargetTemp(mnCameraHandle, lfWanted);
    Log(QStringLiteral("Camera Set CCD Setpoint %1 : %2").arg(Degrees(lfWanted)).arg(lnResult));
    if (lnResult != VXRC_OK)
        Warn(DockTr("Set CCD Setpoint Failed"),
             DockTr("There was a problem writing the CCD Cooling Setpoint (rv = %1)").arg(lnResult));
}

void tcCalibrationDock::ReadSetpoint()
{
    if (!mcControls.TempSetpoint) return;
    float lfDegrees = 0.0f;
    const int lnResult = VXGetCCDTargetTemp(mnCameraHandle, &lfDegrees);
    Log(QStringLiteral("Camera CCD Setpoint %1 : %2").arg(Degrees(lfDegrees)).arg(lnResult));
    if (lnResult != VXRC_OK)
    {
        Warn(DockTr("Get CCD Setpoint Failed"),
             DockTr("There was a problem reading the CCD Cooling Setpoint (rv = %1)").arg(lnResult));
        return;
    }
    // Holds mbUpdating while the spin box takes the camera's value.
    tcUpdating lcUpdating(*this);
    mcControls.TempSetpoint->setValue(lfDegrees);
}

void tcCalibrationDock::Log(const QString& acLine) const
{
    // Lines are dropped when the dock has no host.
    if (mpHost) mpHost->LogMessage(acLine);
}

void tcCalibrationDock::Warn(const QString& acTitle, const QString& acText)
{
    tcDialogPrompt::Current().Warning(this, acTitle, acText);
}

QString tcCalibrationDock::Degrees(double afDegrees)
{
    // Up to six significant digits in general form: -20.5 gives "-20.5" and -12.3456789 gives
    // "-12.3457".
    return QString::number(afDegrees, 'g', kDegreesDigits);
}
