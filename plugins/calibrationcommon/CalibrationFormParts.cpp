// CalibrationFormParts.cpp - the shared groups of the calibration docks' forms.
#include "CalibrationFormParts.h"

#include "GpioPinModes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// Ranges of the common fields.
constexpr int kTriggerDelayMaxMs = 50000;
// The open and close time spin boxes both take 0 up to this many milliseconds; the trigger delay
// above allows ten times as much.
constexpr int kShutterTimeMaxMs = 5000;
// The width and height limit of each read-only pin-state box, so the row of indicators stays
// narrow beside the Update button.
constexpr int kPinStateBoxPx = 20;
constexpr int kSetpointDecimals = 1;
// The trigger mode combo gets this many empty items here; RetranslateCommonControls names items 0
// and 1, so the two must stay in step.
constexpr int kTriggerModeItems = 2;

// Grid rows of the GPIO group: the header, one row per pin, then the rows below them.
constexpr int kHeaderRow = 0;
constexpr int kFirstPinRow = 1;
// The rows under the pins follow straight after the last pin row: were kCalibrationGpioPins 4,
// pins would take rows 1 to 4, the states row 5, trigger mode 6, delay 7 and polarity 8.
constexpr int kPinStateRow = kFirstPinRow + kCalibrationGpioPins;
constexpr int kTriggerModeRow = kPinStateRow + 1;
constexpr int kTriggerDelayRow = kTriggerModeRow + 1;
// The delay row is kept even when the flavour has no delay field, so the polarity row keeps its
// place and that grid row is simply left empty.
constexpr int kTriggerActiveHighRow = kTriggerDelayRow + 1;
constexpr int kLabelColumn = 0;
constexpr int kFieldColumn = 1;
// The trigger checkboxes, their header and the Update button all share this column.
constexpr int kTriggerColumn = 2;
// The trigger mode and delay fields stretch over the field and trigger columns.
constexpr int kFieldSpan = 2;


// This sets only the object name; the text is set later by RetranslateCommonControls.
QLabel* NewLabel(QWidget* apParent, const char* acName)
{
    QLabel* lpLabel = new QLabel(apParent);
    lpLabel->setObjectName(QLatin1String(acName));
    return lpLabel;
}

// The widget is made a child of apParent, so Qt's parent ownership deletes it together with the
// form.
template <typename tWidget> tWidget* NewNamed(QWidget* apParent, const QString& acName)
{
    tWidget* lpWidget = new tWidget(apParent);
    lpWidget->setObjectName(acName);
    return lpWidget;
}

// Names and labels count pins from 1, so pin index 0 with the stem "ComboPin_" gives "ComboPin_1".
QString Numbered(const char* acStem, int anPin)
{
    return QStringLiteral("%1%2").arg(QLatin1String(acStem)).arg(anPin + 1);
}
} // namespace

// Stores in arControls a pointer to each widget it creates, all of them children of the group, and
// returns the group for the dock to place. Parts the flavour leaves out (the header and the delay
// field) are left untouched, and RetranslateCommonControls skips them when they are null.
QGroupBox* BuildGpioGroup(QWidget* apParent, tsCalibrationControls& arControls, const tsCalibrationFlavour& arFlavour)
{
    QGroupBox* lpGroup = NewNamed<QGroupBox>(apParent, QStringLiteral("groupBox_3"));
    QGridLayout* lpGrid = new QGridLayout(lpGroup);
    arControls.GpioGroup = lpGroup;
    arControls.GpioGrid = lpGrid;

    // Only the first-pin flavour gets a "Trigger" header over the checkbox column; in the
    // every-pin flavour each box gets a tooltip from RetranslateCommonControls instead.
    if (arFlavour.TriggerPins == eFirstPinTriggers)
    {
        arControls.TriggerHeader = NewLabel(lpGroup, "TriggerLabel");
        lpGrid->addWidget(arControls.TriggerHeader, kHeaderRow, kTriggerColumn);
    }
    // Each combo lists the modes in kGpioModes order, with the camera's number for the mode as
    // item data, so a combo index equals the table index. The plain flavour stops after SHUTTER.
    const int lnModes = arFlavour.TimeGenModes ? kGpioModeCount : kGpioPlainModeCount;
    for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
    {
        arControls.PinLabels[lnPin] = NewNamed<QLabel>(lpGroup, Numbered("PinLabel_", lnPin));
        QComboBox* lpCombo = NewNamed<QComboBox>(lpGroup, Numbered("ComboPin_", lnPin));
        for (int lnMode = 0; lnMode < lnModes; ++lnMode)
            lpCombo->addItem(QString::fromLatin1(kGpioModes[lnMode].Text), kGpioModes[lnMode].Mode);
        arControls.Pins[lnPin] = lpCombo;
        QCheckBox* lpTrigger = NewNamed<QCheckBox>(lpGroup, Numbered("TriggerPin_", lnPin));
        lpTrigger->setLayoutDirection(Qt::RightToLeft);
        lpTrigger->setAutoExclusive(false);
        // On CIS and CMV cameras only pin 1 can be the trigger input.
        if (arFlavour.TriggerPins == eFirstPinTriggers && lnPin > 0) lpTrigger->setEnabled(false);
        arControls.TriggerPins[lnPin] = lpTrigger;
        lpGrid->addWidget(arControls.PinLabels[lnPin], kFirstPinRow + lnPin, kLabelColumn);
        lpGrid->addWidget(lpCombo, kFirstPinRow + lnPin, kFieldColumn);
        lpGrid->addWidget(lpTrigger, kFirstPinRow + lnPin, kTriggerColumn);
    }

    arControls.PinStateLabel = NewLabel(lpGroup, "PinStateLabel");
    // The state boxes go in their own row layout inside the grid's field cell; the stretch added
    // after them keeps them packed to the left.
    QHBoxLayout* lpStates = new QHBoxLayout;
    for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
    {
        QCheckBox* lpState = NewNamed<QCheckBox>(lpGroup, Numbered("pinState_CB_", lnPin));
        // They only show the pin states read from the camera, so the user cannot toggle them.
        lpState->setEnabled(false);
        lpState->setMaximumSize(kPinStateBoxPx, kPinStateBoxPx);
        arControls.PinStates[lnPin] = lpState;
        lpStates->addWidget(lpState);
    }
    lpStates->addStretch();
    arControls.UpdatePinState = NewNamed<QPushButton>(lpGroup, QStringLiteral("updatePinStatePB"));
    lpGrid->addWidget(arControls.PinStateLabel, kPinStateRow, kLabelColumn);
    lpGrid->addLayout(lpStates, kPinStateRow, kFieldColumn);
    lpGrid->addWidget(arControls.UpdatePinState, kPinStateRow, kTriggerColumn);

    arControls.TriggerModeLabel = NewLabel(lpGroup, "TriggerModeLabel");
    arControls.TriggerMode = NewNamed<QComboBox>(lpGroup, QStringLiteral("TriggerModeCB"));
    // The texts are left empty here and set by RetranslateCommonControls.
    for (int i = 0; i < kTriggerModeItems; ++i) arControls.TriggerMode->addItem(QString());
    lpGrid->addWidget(arControls.TriggerModeLabel, kTriggerModeRow, kLabelColumn);
    lpGrid->addWidget(arControls.TriggerMode, kTriggerModeRow, kFieldColumn, 1, kFieldSpan);
    // Only docks whose flavour asks for a delay get this field; otherwise TriggerDelay and its
    // label are never assigned.
    if (arFlavour.TriggerDelay)
    {
        arControls.TriggerDelayLabel = NewLabel(lpGroup, "TriggerDelayLabel");
        arControls.TriggerDelay = NewNamed<QSpinBox>(lpGroup, QStringLiteral("TriggerDelaySB"));
        arControls.TriggerDelay->setRange(0, kTriggerDelayMaxMs);
        lpGrid->addWidget(arControls.TriggerDelayLabel, kTriggerDelayRow, kLabelColumn);
        lpGrid->addWidget(arControls.TriggerDelay, kTriggerDelayRow, kFieldColumn, 1, kFieldSpan);
    }
    arControls.TriggerActiveHighLabel = NewLabel(lpGroup, "TriggerActiveHighLabel");
    arControls.TriggerActiveHigh = NewNamed<QCheckBox>(lpGroup, QStringLiteral("TriggerActiveHighCB"));
    lpGrid->addWidget(arControls.TriggerActiveHighLabel, kTriggerActiveHighRow, kLabelColumn);
    lpGrid->addWidget(arControls.TriggerActiveHigh, kTriggerActiveHighRow, kFieldColumn);
    return lpGroup;
}

// Labels and checkable buttons alternate across one grid row; because the buttons are checkable,
// each one holds its own direction of mirroring on or off.
QGroupBox* BuildMirrorGroup(QWidget* apParent, tsCalibrationControls& arControls)
{
    QGroupBox* lpGroup = NewNamed<QGroupBox>(apParent, QStringLiteral("groupBox_4"));
    QGridLayout* lpGrid = new QGridLayout(lpGroup);
    arControls.MirrorGroup = lpGroup;
    arControls.MirrorHorizLabel = NewLabel(lpGroup, "mirrorHorizLabel");
    arControls.MirrorVertLabel = NewLabel(lpGroup, "mirrorVertLabel");
    arControls.MirrorHoriz = NewNamed<QPushButton>(lpGroup, QStringLiteral("mirrorHorizPB"));
    arControls.MirrorVert = NewNamed<QPushButton>(lpGroup, QStringLiteral("mirrorVertPB"));
    arControls.MirrorHoriz->setIcon(QIcon(QStringLiteral(":/buttons/shape_flip_horizontal.png")));
    arControls.MirrorVert->setIcon(QIcon(QStringLiteral(":/buttons/shape_flip_vertical.png")));
    arControls.MirrorHoriz->setCheckable(true);
    arControls.MirrorVert->setCheckable(true);
    lpGrid->addWidget(arControls.MirrorHorizLabel, 0, 0);
    lpGrid->addWidget(arControls.MirrorHoriz, 0, 1);
    lpGrid->addWidget(arControls.MirrorVertLabel, 0, 2);
    lpGrid->addWidget(arControls.MirrorVert, 0, 3);
    return lpGroup;
}

// Only the cooled docks build this group; in the other docks ShutterGroup stays unset, and
// RetranslateCommonControls tests it for that reason.
QGroupBox* BuildShutterGroup(QWidget* apParent, tsCalibrationControls& arControls)
{
    QGroupBox* lpGroup = NewNamed<QGroupBox>(apParent, QStringLiteral("groupBox"));
    QGridLayout* lpGrid = new QGridLayout(lpGroup);
    arControls.ShutterGroup = lpGroup;
    arControls.OpenTimeLabel = NewLabel(lpGroup, "OpenTimeLabel");
    arControls.CloseTimeLabel = NewLabel(lpGroup, "CloseTimeLabel");
    arControls.ShutterActiveHighLabel = NewLabel(lpGroup, "ShutterActiveHighLabel");
    arControls.OpenTime = NewNamed<QSpinBox>(lpGroup, QStringLiteral("OpenTimeSB"));
    arControls.CloseTime = NewNamed<QSpinBox>(lpGroup, QStringLiteral("CloseTimeSB"));
    arControls.OpenTime->setRange(0, kShutterTimeMaxMs);
    arControls.CloseTime->setRange(0, kShutterTimeMaxMs);
    arControls.ShutterActiveHigh = NewNamed<QCheckBox>(lpGroup, QStringLiteral("ShutterActiveHighCB"));
    // It starts checked, which means high polarity.
    arControls.ShutterActiveHigh->setChecked(true);
    lpGrid->addWidget(arControls.OpenTimeLabel, 0, 0);
    lpGrid->addWidget(arControls.OpenTime, 0, 1);
    lpGrid->addWidget(arControls.CloseTimeLabel, 1, 0);
    lpGrid->addWidget(arControls.CloseTime, 1, 1);
    lpGrid->addWidget(arControls.ShutterActiveHighLabel, 2, 0);
    lpGrid->addWidget(arControls.ShutterActiveHigh, 2, 1);
    return lpGroup;
}

// Unlike the group builders it places nothing: both widgets become children of apParent, and the
// dock lays them out itself.
void BuildSetpointControls(QWidget* apParent, tsCalibrationControls& arControls, double afMinimum,
                           double afMaximum, double afInitial)
{
    arControls.TempSetpointLabel = NewLabel(apParent, "TempSetpointLabel");
    arControls.TempSetpoint = NewNamed<QDoubleSpinBox>(apParent, QStringLiteral("sbTempSetpoint"));
    // One decimal matches the camera's unit of tenths of a degree.
    arControls.TempSetpoint->setDecimals(kSetpointDecimals);
    arControls.TempSetpoint->setRange(afMinimum, afMaximum);
    // The range is set first, so setValue clamps afInitial into the new range and not into the
    // spin box's default range of 0 to 99.99.
    arControls.TempSetpoint->setValue(afInitial);
    arControls.ApplyTemp = NewNamed<QPushButton>(apParent, QStringLiteral("pbApplyTemp"));
}

// Called once the form is built and again on each language change. Texts are looked up in
// acContext, so translations filed under the dock's own class are found.
void RetranslateCommonControls(tsCalibrationControls& arControls, const tsCalibrationFlavour& arFlavour,
                               const char* acContext)
{
    const auto lfTr = [acContext](const char* acText) { return QCoreApplication::translate(acContext, acText); };
    arControls.GpioGroup->setTitle(lfTr(arFlavour.GpioTitle));
    if (arControls.TriggerHeader) arControls.TriggerHeader->setText(lfTr("Trigger"));
    for (int lnPin = 0; lnPin < kCalibrationGpioPins; ++lnPin)
    {
        // Pin labels count from 1, as the object names do.
        arControls.PinLabels[lnPin]->setText(lfTr("Pin %1").arg(lnPin + 1));
        QComboBox* lpCombo = arControls.Pins[lnPin];
        // Items are renamed in place by index, which relies on each combo holding kGpioModes in
        // table order from index 0; the selection and item data therefore stay as they are.
        for (int i = 0; i < lpCombo->count(); ++i)
            lpCombo->setItemText(i, lfTr(kGpioModes[i].Text));
        if (arFlavour.TriggerPins == eEveryPinTriggers)
            arControls.TriggerPins[lnPin]->setToolTip(
                lfTr("Click this to set Pin %1 to be the external trigger mode.").arg(lnPin + 1));
    }
    arControls.PinStateLabel->setText(lfTr("Pin State"));
    arControls.UpdatePinState->setText(lfTr("Update"));
    arControls.TriggerModeLabel->setText(lfTr("Trigger Mode"));
    // Items 0 and 1 exist because BuildGpioGroup added kTriggerModeItems empty items.
    arControls.TriggerMode->setItemText(0, lfTr("One Per Image"));
    arControls.TriggerMode->setItemText(1, lfTr("One Per Group"));
    // A null pointer marks an optional part. The delay field, the shutter group and the set-point
    // are present only when the dock built them.
    if (arControls.TriggerDelay)
    {
        arControls.TriggerDelayLabel->setText(lfTr("Trigger Delay [ms]"));
        arControls.TriggerDelay->setToolTip(lfTr("Amount of time between shutter open and start of exposure period."));
    }
    arControls.TriggerActiveHighLabel->setText(lfTr("Trigger Active High"));

    arControls.MirrorGroup->setTitle(lfTr("Mirroring"));
    arControls.MirrorHorizLabel->setText(lfTr("Horizontal"));
    arControls.MirrorVertLabel->setText(lfTr("Vertical"));
    arControls.MirrorHoriz->setToolTip(lfTr("Toggle horizontal mirroring"));
    arControls.MirrorVert->setToolTip(lfTr("Toggle vertical mirroring"));

    if (arControls.ShutterGroup)
    {
        arControls.ShutterGroup->setTitle(lfTr("Shutter Timing"));
        arControls.OpenTimeLabel->setText(lfTr("Open Time [ms]"));
        arControls.CloseTimeLabel->setText(lfTr("Close Time [ms]"));
        arControls.OpenTime->setToolTip(lfTr("Amount of time between shutter open and start of exposure period."));
        arControls.CloseTime->setToolTip(lfTr("Amount of time required for shutter to close prior to readout."));
        arControls.ShutterActiveHighLabel->setText(lfTr("Active High"));
        arControls.ShutterActiveHigh->setToolTip(lfTr("True if asserted shutter pin should be high when open."));
    }
    if (arControls.TempSetpoint)
    {
        arControls.TempSetpointLabel->setText(lfTr("Temp Setpoint [C]"));
        arControls.TempSetpoint->setToolTip(lfTr("Target CCD temperature when cooling enabled."));
        arControls.ApplyTemp->setText(lfTr("Apply"));
        arControls.ApplyTemp->setToolTip(lfTr("Click to apply CCD Temp setting setpoint."));
    }
}
