// CalibrationFormParts.h - builds the groups of controls that every calibration dock's form holds
// (GPIO and trigger, mirroring) and those of the cooled docks (shutter timing, set-point), with the
// object names, ranges and texts the docks share, and sets their texts again on a language change.
#pragma once

#include "CalibrationControls.h"

class QGroupBox;
class QWidget;

// Which pins may be the external trigger input: any pin that is an input (CCD), or only pin 1
// (CIS and CMV cameras).
enum teCalibrationTriggerPins
{
    eEveryPinTriggers,
    eFirstPinTriggers
};

// What sets one dock's common controls apart from another's.
struct tsCalibrationFlavour
{
    teCalibrationTriggerPins TriggerPins = eEveryPinTriggers;
    bool TimeGenModes = false;       // the pin combos also offer TIMEGEN0 to TIMEGEN2
    bool TriggerDelay = false;       // a trigger delay field
    const char* GpioTitle = "GPIO";  // the GPIO group's title, untranslated
};

// The GPIO group ("groupBox_3"): pins, trigger boxes, pin states, trigger mode, delay and polarity.
QGroupBox* BuildGpioGroup(QWidget* apParent, tsCalibrationControls& arControls,
                          const tsCalibrationFlavour& arFlavour);
// The mirroring group ("groupBox_4") with its two checkable buttons.
QGroupBox* BuildMirrorGroup(QWidget* apParent, tsCalibrationControls& arControls);
// The shutter timing group ("groupBox").
QGroupBox* BuildShutterGroup(QWidget* apParent, tsCalibrationControls& arControls);
// The set-point field (one decimal, degrees C, in the range given, starting at the value given) and
// its apply button, for the dock to place.
void BuildSetpointControls(QWidget* apParent, tsCalibrationControls& arControls, double afMinimum,
                           double afMaximum, double afInitial);

// Sets every text of the common controls (also the pin combos' item texts, in place, so no
// selection changes), translated in the context given: the dock class's own.
void RetranslateCommonControls(tsCalibrationControls& arControls, const tsCalibrationFlavour& arFlavour,
                               const char* acContext);
