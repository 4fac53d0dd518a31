// CalibrationDockWidget.cpp - the CCD calibration dock's own controls and its refresh.
#include "CalibrationDockWidget.h"

#include "CheckedConnect.h"
#include "FormSizing.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// The same flavour goes to WireCommonControls and BuildGpioGroup, so the GPIO group that is built
// and the wiring applied to it agree.
const tsCalibrationFlavour kFlavour{eEveryPinTriggers, true, true, "GPIO / Triggering"};

// Settings keys of the shared "Calibration" group, and the defaults this dock reads.
const char* const kOffsetKey = "Offset";
const char* const kZeroMeanKey = "ZeroMean";
const char* const kSetpointKey = "Setpoint";
// These defaults apply only when LoadSettings finds no saved key. For example, the offset box
// shows kOffsetInitialCounts (500) after construction, then 400 once settings without an "Offset"
// key are loaded.
constexpr int kDefaultOffsetCounts = 400;
constexpr bool kDefaultZeroMean = true;
constexpr double kDefaultSetpointC = -18.0;

// Field ranges.
constexpr int kOffsetMinCounts = 1;
// 65535 is the largest uint16_t, so the cast in OnApplyOffsetClicked never truncates a value the
// box allows.
constexpr int kOffsetMaxCounts = 65535;
constexpr int kOffsetInitialCounts = 500;
constexpr double kSetpointMinC = -80.0;
constexpr double kSetpointMaxC = 25.0;
// Shearing half-windows are odd: 1 to 15 in steps of 2 from 5.
constexpr int kWindowMin = 1;
// Stepping by 2 from 5 reaches 3 and 1 downward and 7 up to 15 upward. Both bounds are odd, so
// clamping at either end keeps the value odd.
constexpr int kWindowMax = 15;
constexpr int kWindowStep = 2;
constexpr int kWindowInitial = 5;
constexpr int kThreshMin = 1;
constexpr int kThreshMax = 60000;
constexpr int kThreshInitial = 3000;
// The camera's gain record carries four gains.
constexpr int kGainSlots = 4;
constexpr int kGainDigits = 6;
// This size goes to VXGetCameraHardwareInfo through a pointer alongside the record, so the library
// is told how many bytes it may fill.
constexpr int kHardwareRecordBytes = sizeof(TVXCameraHardware);
} // namespace

tcCalibrationDockWidget::tcCalibrationDockWidget(QWidget* apParent, int anKey) : tcCalibrationDock(apParent, anKey)
{
    // The form must exist before the wiring and the connects below, because they take the widgets
    // and the mcControls members that BuildForm creates.
    BuildForm();
    WireCommonControls(mcControls, kFlavour);
    ConnectChecked(mpApplyOffset, SIGNAL(clicked()), this, SLOT(OnApplyOffsetClicked()));
    ConnectChecked(mpShearing, SIGNAL(toggled(bool)), this, SLOT(OnShearingToggled(bool)));
    ConnectChecked(mpApplyShear, SIGNAL(clicked()), this, SLOT(OnApplyShearing()));
    ConnectChecked(mpGain, SIGNAL(currentIndexChanged(int)), this, SLOT(OnGainConfigChange(int)));
    ConnectChecked(mpReArm, SIGNAL(toggled(bool)), this, SLOT(OnTriggerReArmToggled(bool)));
    // Runs after BuildForm because it sets text on every widget created there. KeepControlsWhole
    // comes last, so it sees the finished form with its texts.
    Retranslate();
    KeepControlsWhole(*this);
}

void tcCalibrationDockWidget::BuildForm()
{
    QVBoxLayout* lpLayout = new QVBoxLayout(this);

    mpGainGroup = new QGroupBox(this);
    mpGainGroup->setObjectName(QStringLiteral("gainconfigGroup"));
    QGridLayout* lpGainGrid = new QGridLayout(mpGainGroup);
    mpGainLabel = new QLabel(mpGainGroup);
    mpGain = new QComboBox(mpGainGroup);
    mpGain->setObjectName(QStringLiteral("GainCB"));
    lpGainGrid->addWidget(mpGainLabel, 0, 0);
    lpGainGrid->addWidget(mpGain, 0, 1);
    lpLayout->addWidget(mpGainGroup);

    // BuildShutterGroup, BuildSetpointControls, BuildMirrorGroup and BuildGpioGroup fill
    // mcControls, which WireCommonControls uses afterwards.
    lpLayout->addWidget(BuildShutterGroup(this, mcControls));

    mpSetpointsGroup = new QGroupBox(this);
    mpSetpointsGroup->setObjectName(QStringLiteral("setpointsGroup"));
    QGridLayout* lpSetGrid = new QGridLayout(mpSetpointsGroup);
    mpOffsetLabel = new QLabel(mpSetpointsGroup);
    mpOffset = new QSpinBox(mpSetpointsGroup);
    mpOffset->setObjectName(QStringLiteral("sbCCDOffset"));
    mpOffset->setRange(kOffsetMinCounts, kOffsetMaxCounts);
    mpOffset->setValue(kOffsetInitialCounts);
    mpApplyOffset = new QPushButton(mpSetpointsGroup);
    mpApplyOffset->setObjectName(QStringLiteral("pbApplyOffset"));
    mpZeroMeanLabel = new QLabel(mpSetpointsGroup);
    mpZeroMean = new QCheckBox(mpSetpointsGroup);
    mpZeroMean->setObjectName(QStringLiteral("cbZeroMean"));
    mpZeroMean->setLayoutDirection(Qt::RightToLeft);
    // This must come before the grid rows below, because it creates mcControls.TempSetpointLabel,
    // TempSetpoint and ApplyTemp, which are placed at row 2.
    BuildSetpointControls(mpSetpointsGroup, mcControls, kSetpointMinC, kSetpointMaxC, kDefaultSetpointC);
    lpSetGrid->addWidget(mpOffsetLabel, 0, 0);
    lpSetGrid->addWidget(mpOffset, 0, 1);
    lpSetGrid->addWidget(mpApplyOffset, 0, 2);
    lpSetGrid->addWidget(mpZeroMeanLabel, 1, 0);
    lpSetGrid->addWidget(mpZeroMean, 1, 1);
    lpSetGrid->addWidget(mcControls.TempSetpointLabel, 2, 0);
    lpSetGrid->addWidget(mcControls.TempSetpoint, 2, 1);
    lpSetGrid->addWidget(mcControls.ApplyTemp, 2, 2);
    lpLayout->addWidget(mpSetpointsGroup);

    mpShearing = new QGroupBox(this);
    mpShearing->setObjectName(QStringLiteral("ShearingGB"));
    mpShearing->setCheckable(true);
    // Shearing starts off. While a checkable group box is unchecked, Qt keeps its children
    // disabled, so the window boxes, the threshold and Apply can't be used until it is checked.
    mpShearing->setChecked(false);
    QGridLayout* lpShearGrid = new QGridLayout(mpShearing);
    const auto lfWindow = [this](const char* acName)
    {
        QSpinBox* lpBox = new QSpinBox(mpShearing);
        lpBox->setObjectName(QLatin1String(acName));
        lpBox->setRange(kWindowMin, kWindowMax);
        lpBox->setSingleStep(kWindowStep);
        lpBox->setValue(kWindowInitial);
        // Without focus nothing can be typed, so the arrows keep the value odd.
        lpBox->setFocusPolicy(Qt::NoFocus);
        return lpBox;
    };
    mpWinRowsLabel = new QLabel(mpShearing);
    mpWinRows = lfWindow("WinRowsSB");
    mpWinColsLabel = new QLabel(mpShearing);
    mpWinCols = lfWindow("WinColsSB");
    mpThreshLabel = new QLabel(mpShearing);
    mpThresh = new QSpinBox(mpShearing);
    mpThresh->setObjectName(QStringLiteral("ThreshSB"));
    mpThresh->setRange(kThreshMin, kThreshMax);
    mpThresh->setValue(kThreshInitial);
    mpApplyShear = new QPushButton(mpShearing);
    mpApplyShear->setObjectName(QStringLiteral("pbApplyShear"));
    lpShearGrid->addWidget(mpWinRowsLabel, 0, 0);
    lpShearGrid->addWidget(mpWinRows, 0, 1);
    lpShearGrid->addWidget(mpWinColsLabel, 1, 0);
    lpShearGrid->addWidget(mpWinCols, 1, 1);
    lpShearGrid->addWidget(mpThreshLabel, 2, 0);
    lpShearGrid->addWidget(mpThresh, 2, 1);
    lpShearGrid->addWidget(mpApplyShear, 2, 2);
    lpLayout->addWidget(mpShearing);

    lpLayout->addWidget(BuildMirrorGroup(this, mcControls));
    lpLayout->addWidget(BuildGpioGroup(this, mcControls, kFlavour));
    mpReArmLabel = new QLabel(mcControls.GpioGroup);
    mpReArm = new QCheckBox(mcControls.GpioGroup);
    mpReArm->setObjectName(QStringLiteral("TriggerReArmCB"));
    // Below the common rows of the GPIO group.
    const int lnReArmRow = mcControls.GpioGrid->rowCount();
    mcControls.GpioGrid->addWidget(mpReArmLabel, lnReArmRow, 0);
    mcControls.GpioGrid->addWidget(mpReArm, lnReArmRow, 1);
    lpLayout->addStretch();
}

void tcCalibrationDockWidget::Retranslate()
{
    setWindowTitle(tr("Calibration"));
    RetranslateCommon();
    mpGainGroup->setTitle(tr("Gain Config"));
    mpGainLabel->setText(tr("Gain [e- per cnt]"));
    mpSetpointsGroup->setTitle(tr("CCD Set Points"));
    mpOffsetLabel->setText(tr("Target Offset [cnts]"));
    mpOffset->setToolTip(tr("Target ADC counts for nominal dark measurment."));
    mpApplyOffset->setText(tr("Apply"));
    mpApplyOffset->setToolTip(tr("Click to apply offset and zero mean setting setpoints."));
    mpZeroMeanLabel->setText(tr("Zero Mean Binned Data"));
    mpZeroMean->setToolTip(tr("When checked, will subtract Target Offset from binned output (negative numbers "
                              "possible in data stream)."));
    mpShearing->setTitle(tr("Shearing"));
    mpShearing->setToolTip(tr("Click to enable Pravix shearing operation."));
    mpWinRowsLabel->setText(tr("Y Param [Half Window]"));
    mpWinRows->setToolTip(tr("Half window size (must be ODD) in Y Dimension."));
    mpWinColsLabel->setText(tr("X Param [Half Window]"));
    mpWinCols->setToolTip(tr("Half window size (must be ODD) in X dimension."));
    mpThreshLabel->setText(tr("Threshold"));
    mpThresh->setToolTip(tr("Threshold pixel must exceed window area mean prior to shearing."));
    mpApplyShear->setText(tr("Apply"));
    mpApplyShear->setToolTip(tr("Send shearing parameters to the camera"));
    mpReArmLabel->setText(tr("Trigger ReArm"));
}

void tcCalibrationDockWidget::SaveSettings(QSettings& arSettings)
{
    // Keys are relative to the group arSettings currently has open. The offset, the zero-mean box
    // and the temperature setpoint are stored, while gain, shearing and re-arm are not.
    arSettings.setValue(QLatin1String(kOffsetKey), mpOffset->value());
    arSettings.setValue(QLatin1String(kZeroMeanKey), mpZeroMean->isChecked());
    arSettings.setValue(QLatin1String(kSetpointKey), mcControls.TempSetpoint->value());
}

void tcCalibrationDockWidget::LoadSettings(QSettings& arSettings)
{
    {
        // The guard is scoped so it ends before RefreshWithHostHandle, which then reads the
        // camera's state into the form.
        tcUpdating lcUpdating(*this);
        mpOffset->setValue(arSettings.value(QLatin1String(kOffsetKey), kDefaultOffsetCounts).toInt());
        mpZeroMean->setChecked(arSettings.value(QLatin1String(kZeroMeanKey), kDefaultZeroMean).toBool());
        mcControls.TempSetpoint->setValue(arSettings.value(QLatin1String(kSetpointKey), kDefaultSetpointC).toDouble());
    }
    RefreshWithHostHandle();
}

void tcCalibrationDockWidget::EnableCameraGroups(bool abEnable)
{
    // Only these two groups follow the camera's presence. The shearing and offset slots check
    // HasCamera themselves, and ReadReArm enables or disables the re-arm box.
    mpSetpointsGroup->setEnabled(abEnable);
    mpGainGroup->setEnabled(abEnable);
}

void tcCalibrationDockWidget::Refresh()
{
    ReadSetpoint();
    ApplyShutter();
    ApplyGpio();
    ReadMirroring();
    ReadGainList();
    ReadReArm();
    ApplyTriggerMode();
}

void tcCalibrationDockWidget::ReadGainList()
{
    int lnCount = 0;
    // Zero-filled so that slots the library does not fill show as 0. lnCurrent starts at -1, which
    // selects nothing if it is left unset.
    float lcGains[kGainSlots] = {};
    int lnCurrent = -1;
    const int lnResult = VXGetGainConfig(CameraHandle(), &lnCount, lcGains, &lnCurrent);
    if (lnResult != VXRC_OK)
    {
        // On failure the list keeps its previous entries and selection.
        Warn(tr("Get Gain Config Failed"), tr("There was a problem calling VXGetGainConfig() rv = %1").arg(lnResult));
        return;
    }
    // The list shows what the camera holds; rebuilding it selects nothing on the camera.
    tcUpdating lcUpdating(*this);
    mpGain->clear();
    // The count is clamped to the four slots the array holds. For example, a count of 6 shows 4
    // entries and a negative count shows none.
    const int lnShown = qBound(0, lnCount, kGainSlots);
    for (int i = 0; i < lnShown; ++i) mpGain->addItem(QString::number(lcGains[i], 'g', kGainDigits));
    // An index outside the shown entries selects nothing. With four entries, a current of 2
    // selects the third and a current of 4 gives -1.
    mpGain->setCurrentIndex(lnCurrent >= 0 && lnCurrent < lnShown ? lnCurrent : -1);
}

void tcCalibrationDockWidget::ReadReArm()
{
    TVXCameraHardware lsRecord{};
    int lnSize = kHardwareRecordBytes;
    const int lnResult = VXGetCameraHardwareInfo(CameraHandle(), &lsRecord, &lnSize);
    // Only the low 16 bits of DspVersion are compared. A failed hardware read takes the same path
    // and logs the same firmware message, leaving the box disabled.
    if (lnResult != VXRC_OK || static_cast<uint16_t>(lsRecord.DspVersion) <= kLastDspWithoutReArm)
    {
        Log(tr("DSP version is too old for AutoTriggerReArm feature"));
        mpReArm->setEnabled(false);
        return;
    }
    int lnEnable = 0;
    const int lnRead = VXGetAutoTriggerReArm(CameraHandle(), &lnEnable);
    // The box is enabled even when reading the flag fails. In that case it keeps its previous
    // check state.
    mpReArm->setEnabled(true);
    if (lnRead != VXRC_OK) return;
    // The guard keeps setChecked from sending the flag it just read back to the camera through
    // OnTriggerReArmToggled.
    tcUpdating lcUpdating(*this);
    mpReArm->setChecked(lnEnable != 0);
}

void tcCalibrationDockWidget::OnGainConfigChange(int)
{
    if (Updating()) return;
    // The box's index is its position in the list ReadGainList built from the camera's gains, and
    // that position is what VXSetGain receives.
    const int lnIndex = mpGain->currentIndex();
    const int lnResult = VXSetGain(CameraHandle(), lnIndex);
    Log(QStringLiteral("Calling VXSetGain(%1) : %2").arg(lnIndex).arg(lnResult));
    if (lnResult != VXRC_OK)
        Warn(tr("Set CCD Gain Failed"), tr("There was a problem setting the Gain (rv = %1)").arg(lnResult));
}

void tcCalibrationDockWidget::OnApplyOffsetClicked()
{
    if (!HasCamera()) return;
    const uint16_t lnOffset = static_cast<uint16_t>(mpOffset->value());
    const int lnZeroMean = mpZeroMean->isChecked() ? 1 : 0;
    // The zero-mean flag goes out as a byte of 0 or 1 together with the offset, so one Apply sends
    // both.
    const int lnResult = VXSetCCDOffset(CameraHandle(), lnOffset, static_cast<uint8_t>(lnZeroMean));
    Log(QStringLiteral("Setting CCD Offset to %1 %2 : %3").arg(lnOffset).arg(lnZeroMean).arg(lnResult));
    if (lnResult != VXRC_OK) Warn(tr("Set CCD Offset Failed"), tr("There was a problem setting the Readout Offset"));
}

void tcCalibrationDockWidget::OnShearingToggled(bool)
{
    if (Updating()) return;
    // Toggling the group sends at once, including when it is switched off. In that case the
    // current window and threshold go with an enable of 0.
    OnApplyShearing();
}

void tcCalibrationDockWidget::OnApplyShearing()
{
    if (!HasCamera()) return;
    // While the group is unchecked its Apply button is disabled, so a click arrives only with an
    // enable of 1. From the toggle, the value follows the box.
    const int lnEnable = mpShearing->isChecked() ? 1 : 0;
    const int lnResult =
        VXSetShearingParams(CameraHandle(), lnEnable, mpWinRows->value(), mpWinCols->value(), mpThresh->value());
    // The result is only logged. Unlike the offset and gain, no warning is shown on failure.
    Log(QStringLiteral("VXSetShearingParams (%1,%2,%3,%4) : %5")
            .arg(lnEnable)
            .arg(mpWinRows->value())
            .arg(mpWinCols->value())
            .arg(mpThresh->value())
            .arg(lnResult));
}

void tcCalibrationDockWidget::OnTriggerReArmToggled(bool abChecked)
{
    // Updating() keeps ReadReArm's setChecked from echoing back to the camera, and no call is made
    // without a camera.
    if (Updating() || !HasCamera()) return;
    const int lnFlag = abChecked ? 1 : 0;
    const int lnResult = VXSetAutoTriggerReArm(CameraHandle(), lnFlag);
    Log(QStringLiteral("VXSetAutoTriggerReArm (%1) : %2").arg(lnFlag).arg(lnResult));
}
