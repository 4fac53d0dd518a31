// CISCalibrationDockWidget.cpp - the CIS calibration dock's own controls and its refresh.
#include "CISCalibrationDockWidget.h"

#include "CheckedConnect.h"
#include "CisParameterWords.h"
#include "FormSizing.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// The same flavour goes to both WireCommonControls and BuildGpioGroup, so the shared wiring and
// the GPIO group are built for the same variant.
const tsCalibrationFlavour kFlavour{eFirstPinTriggers, false, true, "GPIO"};

// The settings key under which SaveSettings and LoadSettings keep the set-point.
const char* const kSetpointKey = "Setpoint";
// The form's set-point, also used when the settings hold none (the shared default, -18.0, is
// below this field's range).
constexpr double kDefaultSetpointC = 20.0;
// These bounds are the range of the set-point spin box, and the 20.0 default lies inside them.
constexpr double kSetpointMinC = 5.0;
constexpr double kSetpointMaxC = 50.0;
// Noise thresholds cover 0 to 65535, and each starts at 10 until ReadParameters shows the camera's
// values.
constexpr int kThreshMax = 65535;
constexpr int kThreshInitial = 10;

// Channel list: index = the channel the camera takes.
const char* const kChannels[] = {"Low Gain Only", "High Gain Only", "Combined"};
// The count is derived from the list, so it is 3 and the valid channels are 0 to 2.
constexpr int kChannelCount = sizeof(kChannels) / sizeof(kChannels[0]);

// Calibration states the camera reports.
constexpr int kStateLoaded = 1;
// ReadCalibrationState shows any other reported state as unknown.
constexpr int kStateCleared = 2;

// Parameter sizes in 32-bit words.
constexpr int kNoiseWords = 4;
// Word counts are multiplied by kCisParameterWordBytes to size the read buffers; for example,
// noise reduction reads 4 words.
constexpr int kFlagWords = 1;
constexpr int kEdgeWords = 3;
// The edge detection's fixed second and third words.
constexpr uint32_t kEdgeReserved = 0;
// The edge detection payload is the on/off flag, then a fixed 0, then the bit pattern of 1.0f.
constexpr float kEdgeScale = 1.0f;

uint32_t Flag(bool abOn)
{
    // Turns a check box state into the 1 or 0 word that the camera parameters carry.
    return abOn ? 1u : 0u;
}
} // namespace

tcCISCalibrationDockWidget::tcCISCalibrationDockWidget(QWidget* apParent, int anKey)
    : tcCalibrationDock(apParent, anKey)
{
    // The form must be built first, because the connections below use the pointers that BuildForm
    // creates.
    BuildForm();
    WireCommonControls(mcControls, kFlavour);
    ConnectChecked(mpChannel, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChannelConfigChanged(int)));
    ConnectChecked(mpCalibrate, SIGNAL(clicked()), this, SLOT(OnCalibrateClicked()));
    ConnectChecked(mpLoad, SIGNAL(clicked()), this, SLOT(OnLoadCalibrationClicked()));
    ConnectChecked(mpClear, SIGNAL(clicked()), this, SLOT(OnClearCalibrationClicked()));
    ConnectChecked(mpHighNoise, SIGNAL(clicked()), this, SLOT(OnNoiseEnableChecked()));
    ConnectChecked(mpLowNoise, SIGNAL(clicked()), this, SLOT(OnNoiseEnableChecked()));
    ConnectChecked(mpHighThresh, SIGNAL(valueChanged(int)), this, SLOT(OnNoiseThreshChecked(int)));
    ConnectChecked(mpLowThresh, SIGNAL(valueChanged(int)), this, SLOT(OnNoiseThreshChecked(int)));
    ConnectChecked(mpSqrt, SIGNAL(clicked()), this, SLOT(OnSqrtEnableClicked()));
    ConnectChecked(mpDemoMode, SIGNAL(clicked()), this, SLOT(OnDemoModeClicked()));
    ConnectChecked(mpEdgeDetect, SIGNAL(clicked()), this, SLOT(OnEdgeDetectClicked()));
    // Retranslate fills the empty texts, and KeepControlsWhole comes after it, so the minimum
    // widths fit the real texts.
    Retranslate();
    KeepControlsWhole(*this);
}

void tcCISCalibrationDockWidget::BuildForm()
{
    QVBoxLayout* lpLayout = new QVBoxLayout(this);
    // The tab widget must exist before the tab builders run, because they parent their pages to
    // it.
    mpTabs = new QTabWidget(this);
    mpTabs->setObjectName(QStringLiteral("tabWidget"));
    // Tab titles stay empty here, and Retranslate sets them by index, 0 for Imaging and 1 for
    // GPIO.
    mpTabs->addTab(BuildImagingTab(), QString());
    mpTabs->addTab(BuildGpioTab(), QString());
    mpTabs->setCurrentIndex(0);
    lpLayout->addWidget(mpTabs);
}

QWidget* tcCISCalibrationDockWidget::BuildImagingTab()
{
    QWidget* lpTab = new QWidget(mpTabs);
    lpTab->setObjectName(QStringLiteral("imagingTab"));
    QVBoxLayout* lpLayout = new QVBoxLayout(lpTab);

    mpChannelGroup = new QGroupBox(lpTab);
    mpChannelGroup->setObjectName(QStringLiteral("gainconfigGroup"));
    QHBoxLayout* lpChannelRow = new QHBoxLayout(mpChannelGroup);
    mpChannelLabel = new QLabel(mpChannelGroup);
    mpChannel = new QComboBox(mpChannelGroup);
    mpChannel->setObjectName(QStringLiteral("ChannelConfigCB"));
    // Placeholder items, one for each channel, so that Retranslate's setItemText finds indexes 0
    // to 2.
    for (int i = 0; i < kChannelCount; ++i) mpChannel->addItem(QString());
    lpChannelRow->addWidget(mpChannelLabel);
    lpChannelRow->addWidget(mpChannel, 1);
    lpLayout->addWidget(mpChannelGroup);

    mpCalibrationGroup = new QGroupBox(lpTab);
    mpCalibrationGroup->setObjectName(QStringLiteral("groupBox_2"));
    QGridLayout* lpCalGrid = new QGridLayout(mpCalibrationGroup);
    mpCalibrate = new QPushButton(mpCalibrationGroup);
    mpCalibrate->setObjectName(QStringLiteral("pbDoCalibration"));
    mpLoad = new QPushButton(mpCalibrationGroup);
    mpLoad->setObjectName(QStringLiteral("pbLoadCalibration"));
    mpClear = new QPushButton(mpCalibrationGroup);
    mpClear->setObjectName(QStringLiteral("pbClearCalibration"));
    mpState = new QLabel(mpCalibrationGroup);
    mpState->setObjectName(QStringLiteral("mlCalibrationState"));
    lpCalGrid->addWidget(mpCalibrate, 0, 0);
    lpCalGrid->addWidget(mpLoad, 0, 1);
    lpCalGrid->addWidget(mpClear, 0, 2);
    lpCalGrid->addWidget(mpState, 1, 0, 1, 3);
    lpLayout->addWidget(mpCalibrationGroup);

    mpSetpointsGroup = new QGroupBox(lpTab);
    mpSetpointsGroup->setObjectName(QStringLiteral("setpointsGroup"));
    QHBoxLayout* lpSetRow = new QHBoxLayout(mpSetpointsGroup);
    // The shared helper creates the set-point label, spin box and apply button in mcControls, with
    // a range of 5 to 50 and a default of 20, before they are placed in the row.
    BuildSetpointControls(mpSetpointsGroup, mcControls, kSetpointMinC, kSetpointMaxC, kDefaultSetpointC);
    lpSetRow->addWidget(mcControls.TempSetpointLabel);
    lpSetRow->addWidget(mcControls.TempSetpoint, 1);
    lpSetRow->addWidget(mcControls.ApplyTemp);
    lpLayout->addWidget(mpSetpointsGroup);

    lpLayout->addWidget(BuildMirrorGroup(lpTab, mcControls));

    mpDemoMode = new QCheckBox(lpTab);
    mpDemoMode->setObjectName(QStringLiteral("DemoModeCB"));
    lpLayout->addWidget(mpDemoMode);

    mpNoiseGroup = new QGroupBox(lpTab);
    mpNoiseGroup->setObjectName(QStringLiteral("groupBox_5"));
    QGridLayout* lpNoiseGrid = new QGridLayout(mpNoiseGroup);
    // The lambda builds one side of the noise controls and writes the new widgets back through its
    // reference parameters into the members. Right-to-left layout puts each box after its text.
    const auto lfSide = [this, lpNoiseGrid](int anRow, const char* acBox, const char* acThresh, QCheckBox*& arBox,
                                            QLabel*& arLabel, QSpinBox*& arThresh)
    {
        arBox = new QCheckBox(mpNoiseGroup);
        arBox->setObjectName(QLatin1String(acBox));
        arBox->setLayoutDirection(Qt::RightToLeft);
        arLabel = new QLabel(mpNoiseGroup);
        arThresh = new QSpinBox(mpNoiseGroup);
        arThresh->setObjectName(QLatin1String(acThresh));
        arThresh->setRange(0, kThreshMax);
        arThresh->setValue(kThreshInitial);
        lpNoiseGrid->addWidget(arBox, anRow, 0);
        lpNoiseGrid->addWidget(arLabel, anRow, 1);
        lpNoiseGrid->addWidget(arThresh, anRow, 2);
    };
    // Row 0 holds the high side and row 1 the low side; ReadParameters and OnNoiseEnableChecked
    // use the same high-then-low order.
    lfSide(0, "highSideNRCB", "highSideNRThreshSB", mpHighNoise, mpHighThreshLabel, mpHighThresh);
    lfSide(1, "lowSideNRCB", "lowSideNRThreshSB", mpLowNoise, mpLowThreshLabel, mpLowThresh);
    lpLayout->addWidget(mpNoiseGroup);

    mpToneGroup = new QGroupBox(lpTab);
    mpToneGroup->setObjectName(QStringLiteral("groupBox_6"));
    QVBoxLayout* lpToneLayout = new QVBoxLayout(mpToneGroup);
    mpSqrt = new QCheckBox(mpToneGroup);
    mpSqrt->setObjectName(QStringLiteral("enableSqrtCB"));
    mpSqrt->setLayoutDirection(Qt::RightToLeft);
    lpToneLayout->addWidget(mpSqrt);
    lpLayout->addWidget(mpToneGroup);

    mpSignalGroup = new QGroupBox(lpTab);
    mpSignalGroup->setObjectName(QStringLiteral("signalProcessingGB"));
    QVBoxLayout* lpSignalLayout = new QVBoxLayout(mpSignalGroup);
    mpEdgeDetect = new QCheckBox(mpSignalGroup);
    mpEdgeDetect->setObjectName(QStringLiteral("enableEdgeDetCB"));
    mpEdgeDetect->setLayoutDirection(Qt::RightToLeft);
    lpSignalLayout->addWidget(mpEdgeDetect);
    lpLayout->addWidget(mpSignalGroup);
    // The stretch keeps the groups at the top of the tab.
    lpLayout->addStretch();
    return lpTab;
}

QWidget* tcCISCalibrationDockWidget::BuildGpioTab()
{
    QWidget* lpTab = new QWidget(mpTabs);
    lpTab->setObjectName(QStringLiteral("gpioTab"));
    QVBoxLayout* lpLayout = new QVBoxLayout(lpTab);
    // The shutter and GPIO groups come from shared builders, which fill mcControls for
    // WireCommonControls.
    lpLayout->addWidget(BuildShutterGroup(lpTab, mcControls));
    lpLayout->addWidget(BuildGpioGroup(lpTab, mcControls, kFlavour));
    lpLayout->addStretch();
    return lpTab;
}

void tcCISCalibrationDockWidget::Retranslate()
{
    setWindowTitle(tr("CIS Calibration"));
    RetranslateCommon();
    mpTabs->setTabText(0, tr("Imaging"));
    mpTabs->setTabText(1, tr("GPIO"));
    mpChannelGroup->setTitle(tr("Channel Configuration"));
    mpChannelLabel->setText(tr("Channel Select"));
    // In place, so the selection (and the camera's channel) stays.
    for (int i = 0; i < kChannelCount; ++i) mpChannel->setItemText(i, tr(kChannels[i]));
    mpCalibrationGroup->setTitle(tr("Calibration"));
    mpCalibrate->setText(tr("Calibrate"));
    mpCalibrate->setToolTip(tr("Click this when camera is under dark conditions to compute, save, and apply new "
                               "gain and offset bias corrections."));
    mpLoad->setText(tr("Load"));
    mpLoad->setToolTip(tr("Click this to load and apply last computed gain and offset coefficients from FLASH."));
    mpClear->setText(tr("Clear"));
    mpClear->setToolTip(tr("Click this to clear loaded calibration data from memory and acquire RAW ADC data from "
                           "the sensor."));
    mpSetpointsGroup->setTitle(tr("Set Points"));
    mpDemoMode->setText(tr("Demo Mode (Bottom Side Only)"));
    mpNoiseGroup->setTitle(tr("Hot Pixel Noise Reduction"));
    mpHighNoise->setText(tr("High Side Enable"));
    mpLowNoise->setText(tr("Low Side Enable"));
    mpHighThreshLabel->setText(tr("Thresh"));
    mpLowThreshLabel->setText(tr("Thresh"));
    mpToneGroup->setTitle(tr("Tone Mapping"));
    mpSqrt->setText(tr("Enable Sqrt Compress"));
    mpSignalGroup->setTitle(tr("Signal Processing"));
    mpEdgeDetect->setText(tr("Enable Edge Detection "));
}

void tcCISCalibrationDockWidget::SaveSettings(QSettings& arSettings)
{
    // Only the set-point is stored; every other control is filled from the camera when Refresh
    // runs.
    arSettings.setValue(QLatin1String(kSetpointKey), mcControls.TempSetpoint->value());
}

void tcCISCalibrationDockWidget::LoadSettings(QSettings& arSettings)
{
    // A missing key gives 20.0, and the refresh afterwards works with the host's camera handle.
    mcControls.TempSetpoint->setValue(arSettings.value(QLatin1String(kSetpointKey), kDefaultSetpointC).toDouble());
    RefreshWithHostHandle();
}

void tcCISCalibrationDockWidget::EnableCameraGroups(bool abEnable)
{
    // Only these two groups follow whether a camera is present. ReadParameters enables the
    // processing controls by whether the camera answers their reads.
    mpSetpointsGroup->setEnabled(abEnable);
    mpChannelGroup->setEnabled(abEnable);
}

void tcCISCalibrationDockWidget::Refresh()
{
    // The order of the refresh steps matters. SendChannel writes the form's channel to the camera
    // rather than reading it. ReadParameters comes last and is the only step that suppresses
    // write-back of what it shows.
    ReadSetpoint();
    ApplyShutter();
    ApplyGpio();
    ReadMirroring();
    ApplyTriggerMode();
    SendChannel();
    ReadCalibrationState();
    ReadParameters();
}

void tcCISCalibrationDockWidget::OnCalibrateClicked()
{
    if (!HasCamera()) return;
    Log(QStringLiteral("VXCISCalibrate() : %1").arg(VXCISCalibrate(CameraHandle())));
    // After each calibrate, load or clear, the state is read again so the label matches the
    // camera.
    ReadCalibrationState();
}

void tcCISCalibrationDockWidget::OnLoadCalibrationClicked()
{
    if (!HasCamera()) return;
    Log(QStringLiteral("VXCISLoadCalibration() : %1").arg(VXCISLoadCalibration(CameraHandle())));
    ReadCalibrationState();
}

void tcCISCalibrationDockWidget::OnClearCalibrationClicked()
{
    if (!HasCamera()) return;
    Log(QStringLiteral("VXCISClearCalibration() : %1").arg(VXCISClearCalibration(CameraHandle())));
    ReadCalibrationState();
}

void tcCISCalibrationDockWidget::ReadCalibrationState()
{
    if (!HasCamera()) return;
    int lnState = 0;
    const int lnResult = VXCISCalibrationState(CameraHandle(), &lnState);
    // On failure the state is forced to 0 for the log, and the label is cleared instead of showing
    // a state.
    if (lnResult != VXRC_OK) lnState = 0;
    Log(QStringLiteral("VXCISCalibrationState() : State - %1, rv = %2").arg(lnState).arg(lnResult));
    if (lnResult != VXRC_OK)
        mpState->clear();
    else if (lnState == kStateLoaded)
        mpState->setText(tr("Calibration Loaded"));
    else if (lnState == kStateCleared)
        mpState->setText(tr("Calibration Cleared"));
    else
        mpState->setText(tr("Calibration Unknown"));
}

void tcCISCalibrationDockWidget::OnChannelConfigChanged(int)
{
    // While Updating() is set, changes to the form are not sent back to the camera.
    if (Updating()) return;
    SendChannel();
}

void tcCISCalibrationDockWidget::SendChannel()
{
    if (!HasCamera()) return;
    const int lnIndex = mpChannel->currentIndex();
    // An index outside 0 to 2, such as -1 for an empty combo, is sent as channel 0.
    VXCISSelectChannel(CameraHandle(), lnIndex >= 0 && lnIndex < kChannelCount ? lnIndex : 0);
}

void tcCISCalibrationDockWidget::WriteParameter(int anId, const QByteArray& acPayload)
{
    // The payload's byte count is passed as the size.
    const int lnResult = VXSetParameter(CameraHandle(), anId, acPayload.constData(), acPayload.size());
    Log(QStringLiteral("VXSetParameter %1 : %2").arg(anId).arg(lnResult));
}

void tcCISCalibrationDockWidget::OnNoiseEnableChecked()
{
    if (Updating()) return;
    // Four words in the order ReadParameters reads them back. Example: high side on with a
    // threshold of 10 and low side off with 10 sends {1, 10, 0, 10}.
    WriteParameter(eNoiseReduction, PackCisWords({Flag(mpHighNoise->isChecked()), uint32_t(mpHighThresh->value()),
                                                  Flag(mpLowNoise->isChecked()), uint32_t(mpLowThresh->value())}));
}

void tcCISCalibrationDockWidget::OnNoiseThreshChecked(int)
{
    // A threshold change resends all four noise words, not only the threshold that changed.
    OnNoiseEnableChecked();
}

void tcCISCalibrationDockWidget::OnSqrtEnableClicked()
{
    if (Updating()) return;
    WriteParameter(eSqrtCompression, PackCisWords({Flag(mpSqrt->isChecked())}));
}

void tcCISCalibrationDockWidget::OnDemoModeClicked()
{
    if (Updating()) return;
    WriteParameter(eDemoMode, PackCisWords({Flag(mpDemoMode->isChecked())}));
}

void tcCISCalibrationDockWidget::OnEdgeDetectClicked()
{
    if (Updating()) return;
    WriteParameter(eEdgeDetection,
                   PackCisWords({Flag(mpEdgeDetect->isChecked()), kEdgeReserved, FloatBits(kEdgeScale)}));
}

QByteArray tcCISCalibrationDockWidget::ReadParameter(int anId, int anBytes, bool abLog)
{
    // The buffer starts zero-filled. A failed read returns an empty array, and the callers treat
    // an empty array as an unsupported parameter.
    QByteArray lcBytes(anBytes, '\0');
    const int lnResult = VXGetParameter(CameraHandle(), anId, lcBytes.data(), anBytes);
    // Only the noise reduction read is logged; the flag and edge reads stay silent.
    if (abLog) Log(QStringLiteral("VXGetParameter %1 : %2").arg(anId).arg(lnResult));
    return lnResult == VXRC_OK ? lcBytes : QByteArray();
}

void tcCISCalibrationDockWidget::ReadParameters()
{
    // What the camera holds is shown without being written back.
    tcUpdating lcUpdating(*this);

    // The guard above, in place until the end of this method, keeps the setChecked and setValue
    // calls below from writing the values back.
    const QByteArray lcNoise = ReadParameter(eNoiseReduction, kNoiseWords * kCisParameterWordBytes, true);
    const bool lbNoise = !lcNoise.isEmpty();
    // The four noise controls are enabled or disabled together, according to whether the read
    // succeeded.
    for (QWidget* lpControl : {static_cast<QWidget*>(mpHighNoise), static_cast<QWidget*>(mpHighThresh),
                               static_cast<QWidget*>(mpLowNoise), static_cast<QWidget*>(mpLowThresh)})
        lpControl->setEnabled(lbNoise);
    if (lbNoise)
    {
        mpHighNoise->setChecked(CisWord(lcNoise, 0) != 0);
        // Each threshold word is cast to int and then kept within the spin box's range of 0 to
        // 65535.
        mpHighThresh->setValue(int(CisWord(lcNoise, 1)));
        mpLowNoise->setChecked(CisWord(lcNoise, 2) != 0);
        mpLowThresh->setValue(int(CisWord(lcNoise, 3)));
    }

    // The lambda reads a one-word flag, enables its box only if the read succeeded, and sets the
    // check from that word.
    const auto lfFlag = [this](int anId, QCheckBox* apBox)
    {
        const QByteArray lcFlag = ReadParameter(anId, kFlagWords * kCisParameterWordBytes, false);
        apBox->setEnabled(!lcFlag.isEmpty());
        if (!lcFlag.isEmpty()) apBox->setChecked(CisWord(lcFlag, 0) != 0);
    };
    lfFlag(eSqrtCompression, mpSqrt);
    lfFlag(eDemoMode, mpDemoMode);

    const QByteArray lcEdge = ReadParameter(eEdgeDetection, kEdgeWords * kCisParameterWordBytes, false);
    mpEdgeDetect->setEnabled(!lcEdge.isEmpty());
    // Unlike the other controls, the whole signal processing group is hidden, not just disabled,
    // when the edge parameter cannot be read.
    mpSignalGroup->setVisible(!lcEdge.isEmpty());
    if (!lcEdge.isEmpty()) mpEdgeDetect->setChecked(CisWord(lcEdge, 0) != 0);
}
