// SpectralSnapshotDock.cpp - the spectral capture dock: construction and wiring, the image
// information window and the settings; the calibration commands are in
// SpectralSnapshotDockCalibration.cpp. The camera side (handle change, cooling wait,
// initialisation, reads, stop, image arrival, background) is in SpectralSnapshotDockCamera.cpp, the
// image and plot source with the display units and laser wavelength in SpectralSnapshotDockSource.cpp.
#include "SpectralSnapshotDock.h"

#include "AreaReadoutSettings.h"
#include "ChainedRead.h"
#include "CheckedConnect.h"
#include "FormSizing.h"
#include "ImageInfo.h"
#include "MainAppIface.h"
#include "SpectralCameraRules.h"
#include "ui_SpectralSnapshotControlWidget.h"

#include <QButtonGroup>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace
{
const char* const kExposureKey = "ExposureTime";
const char* const kFrameIntervalKey = "FrameInterval";
const char* const kClearCyclesKey = "numclears";
const char* const kBinsKey = "bins";
const char* const kLaserMinKey = "UiLaserWaveLenMin";
const char* const kLaserMaxKey = "UiLaserWaveLenMax";
const char* const kPresetAKey = "UiLaserWaveLen";
const char* const kPresetBKey = "UiLaserWaveLen2";
const char* const kPresetALabelKey = "WLButton1Label";
const char* const kPresetBLabelKey = "WLButton2Label";
const char* const kCalibrationFileKey = "CalibrationFile";
const char* const kCalibrationParamsLaserKey = "CalibrationParams/LaserWavelength";
// The calibration docks' group of the application settings, and its cooling set-point.
const char* const kSetpointKey = "Setpoint";
const char* const kCalibrationFolderName = "/CalibrationFiles/";

constexpr int kDefaultExposureMs = 20;
constexpr int kDefaultFrameIntervalMs = 200;
constexpr int kDefaultClearCycles = 4;
constexpr double kDefaultSetpointC = -6.0;
constexpr double kDefaultLaserMinNm = 400.0;
constexpr double kDefaultLaserMaxNm = 1200.0;
constexpr float kDefaultCalibrationLaserNm = 780.0f;
// The vertical bin codes of the spectral sensor's 70 rows: rows 51 to 58 are summed and sent with
// row 59, rows 3, 49 and 69 discarded, every other row binned.
const char* const kDefaultBins = "0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                 "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                 "6, 0, 4, 4, 4, 4, 4, 4, 4, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6";

QString SettingsKey(const char* acKey)
{
    return QString::fromLatin1(acKey);
}

// The codes of a "bins" value: each text a decimal number kept as a byte; blank texts are none,
// so an empty value gives an empty list.
std::vector<uint8_t> ParseBinCodes(const QStringList& acTexts)
{
    std::vector<uint8_t> lcCodes;
    for (const QString& lcText : acTexts)
    {
        const QString lcTrimmed = lcText.trimmed();
        if (lcTrimmed.isEmpty()) continue;
        lcCodes.push_back(static_cast<uint8_t>(lcTrimmed.toInt()));
    }
    return lcCodes;
}
} // namespace

tcSpectralSnapshotDock::tcSpectralSnapshotDock(QWidget* apParent, int anKey)
    : tcCaptureDock(apParent, "tcSpectralSnapshotDock::SubtractImages"), mpUi(new Ui::SpectralSnapshotControlWidget), mnKey(anKey),
      mfSetpointC(kNoSetpointC), mnBitDepth(kBitDepth12), mnClearCycles(kDefaultClearCycles),
      mnFrameIntervalMs(kDefaultFrameIntervalMs)
{
    setObjectName(QStringLiteral("Spectral Snapshot Control"));
    mpUi->setupUi(this);
    mpUi->groupBoxWaveLength->setEnabled(false);

    // The readout page replaces the form's placeholder pages.
    mpReadoutPage = new tcAreaReadoutSettings(this);
    while (QWidget* lpPlaceholder = mpUi->readoutConfigStack->widget(0))
    {
        mpUi->readoutConfigStack->removeWidget(lpPlaceholder);
        delete lpPlaceholder;
    }
    mnReadoutPage = mpUi->readoutConfigStack->addWidget(mpReadoutPage);
    mpUi->readoutConfigStack->setCurrentIndex(mnReadoutPage);

    mpUi->AcquireSingleButton->setIcon(QIcon(QStringLiteral(":/knobs/Play.png")));
    mpUi->AcquireContinuousButton->setIcon(QIcon(QStringLiteral(":/knobs/FastForward.png")));
    mpUi->AcquireStopButton->setIcon(QIcon(QStringLiteral(":/knobs/Stop.png")));

    ConnectChecked(mpUi->DarkCurrentGB, SIGNAL(clicked(bool)), this, SLOT(onDarkCurrentClicked(bool)));
    ConnectChecked(mpUi->MeasureDarkCurrent, SIGNAL(clicked()), this, SLOT(onMeasureDarkCurrentClicked()));
    ConnectChecked(mpUi->ImgInfoButton, SIGNAL(clicked()), this, SLOT(onInfoButtonPressed()));
    ConnectChecked(mpUi->SetReferenceBtn, SIGNAL(clicked()), this, SLOT(onSetReference()));
    ConnectChecked(mpUi->LoadSettingsBtn, SIGNAL(clicked()), this, SLOT(onLoadCalibSettings()));
    ConnectChecked(mpUi->InitCameraBtn, SIGNAL(clicked()), this, SLOT(onInitCamera()));
    ConnectChecked(mpUi->AcquireSingleButton, SIGNAL(clicked()), this, SLOT(onAquireSingle()));
    ConnectChecked(mpUi->AcquireContinuousButton, SIGNAL(clicked()), this, SLOT(onAquireContinuous()));
    ConnectChecked(mpUi->AcquireStopButton, SIGNAL(clicked()), this, SLOT(onAquireStop()));
    mpUi->AcquireStopButton->setEnabled(false);
    mpImageInfo = new tcImageInfo(this, Qt::Tool);

    // The folder of calibration set files, made with its parents: the data location itself is
    // usually missing on a first run.
    mcCalibrationFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + SettingsKey(kCalibrationFolderName);
    QDir().mkpath(mcCalibrationFolder);
    // Loading offers itself once there is a set to load.
    mpUi->LoadSettingsBtn->setEnabled(CalibrationFolderHoldsSets());

    ConnectChecked(mpUi->PixelsBtn, SIGNAL(clicked()), this, SLOT(onPixels()));
    ConnectChecked(mpUi->WaveLengthsBtn, SIGNAL(clicked()), this, SLOT(onWaveLengths()));
    ConnectChecked(mpUi->RamanBtn, SIGNAL(clicked()), this, SLOT(onRamanShift()));
    ConnectChecked(mpUi->LaserWaveLength, SIGNAL(valueChanged(double)), this, SLOT(onLaserWavelength(double)));
    mpPresetGroup = new QButtonGroup(this);
    mpPresetGroup->setExclusive(true);
    mpPresetGroup->addButton(mpUi->WaveLengthABtn);
    mpPresetGroup->addButton(mpUi->WaveLengthBBtn);
    mpUi->WaveLengthABtn->setChecked(true);
    ConnectChecked(mpPresetGroup, SIGNAL(buttonClicked(QAbstractButton*)), this,
                   SLOT(onWavelengthButton(QAbstractButton*)));

    mpChainedRead = new tcChainedRead(this);
    mpBackupTimer = new QTimer(this);
    mpBackupTimer->setSingleShot(true);
    ConnectChecked(mpBackupTimer, SIGNAL(timeout()), this, SLOT(timerReEnableBackup()));

    ConnectToHost();
    if (mpHost)
    {
        ConnectChecked(mpMainWindow, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), this,
                       SLOT(HeartBeatReceived(tsHeartBeatData*)));
        ConnectChecked(this, SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)), mpMainWindow,
                       SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)));
    }
    ConnectChecked(mpReadoutPage, SIGNAL(LogInfo(QString&)), this, SLOT(onAreaStatusUpdates(QString&)));

    // Hidden before the handle change below, which shows it while an open camera cools.
    mpUi->label_Cooling->hide();
    if (mpHost)
    {
        const int lnHandle = mpHost->GetCameraHandle();
        if (lnHandle >= 0) onCameraHandleChanged(lnHandle);
    }

    mcUnitsLabels.insert(keUnitsPixels, tr("Column"));
    mcUnitsLabels.insert(keUnitsWavelength, tr("Wavelength (nm)"));
    mcUnitsLabels.insert(keUnitsRamanShift, tr("Raman Shift (cm%1%2)").arg(QChar(0x207B)).arg(QChar(0x00B9)));
    mpUi->PixelsBtn->setEnabled(true);
    mpUi->WaveLengthsBtn->setEnabled(false);
    mpUi->RamanBtn->setEnabled(false);
    mpUi->CalibrationFilenameLabel->clear();

    // The form's minimum widths, also on the readout page, must not cut a longer text.
    KeepControlsWhole(*this);
}

tcSpectralSnapshotDock::~tcSpectralSnapshotDock()
{
    delete mpUi;
}

void tcSpectralSnapshotDock::onDarkCurrentClicked(bool /*abChecked*/) {}

void tcSpectralSnapshotDock::SaveSettings(QSettings& arSettings)
{
    SaveInfoWindow(arSettings);
    arSettings.setValue(SettingsKey(kExposureKey), mpReadoutPage->exposureTime());
    arSettings.setValue(SettingsKey(kPresetAKey), mfPresetANm);
    arSettings.setValue(SettingsKey(kPresetBKey), mfPresetBNm);
    arSettings.setValue(SettingsKey(kCalibrationFileKey), mcCalibrationFile);
}

void tcSpectralSnapshotDock::LoadSettings(QSettings& arSettings)
{
    LoadInfoWindow(arSettings);
    mpReadoutPage->setExposureTime(arSettings.value(SettingsKey(kExposureKey), kDefaultExposureMs).toInt());
    mnFrameIntervalMs = arSettings.value(SettingsKey(kFrameIntervalKey), kDefaultFrameIntervalMs).toInt();
    mnClearCycles = arSettings.value(SettingsKey(kClearCyclesKey), kDefaultClearCycles).toInt();
    mcBinCodes = ParseBinCodes(
        arSettings.value(SettingsKey(kBinsKey), QString::fromLatin1(kDefaultBins).split(QLatin1Char(','))).toStringList());
    const QString lcCalibrationFile = arSettings.value(SettingsKey(kCalibrationFileKey)).toString();
    if (!lcCalibrationFile.isEmpty()) LoadCalibrationFile(lcCalibrationFile);

    mpUi->LaserWaveLength->setRange(arSettings.value(SettingsKey(kLaserMinKey), kDefaultLaserMinNm).toDouble(),
                                    arSettings.value(SettingsKey(kLaserMaxKey), kDefaultLaserMaxNm).toDouble());
    mfPresetANm = arSettings.value(SettingsKey(kPresetAKey), 0.0f).toFloat();
    if (mfPresetANm == 0.0f)
        mfPresetANm = arSettings.value(SettingsKey(kCalibrationParamsLaserKey), kDefaultCalibrationLaserNm).toFloat();
    mfPresetBNm = arSettings.value(SettingsKey(kPresetBKey), 0.0f).toFloat();
    if (mfPresetBNm == 0.0f) mfPresetBNm = mfPresetANm;
    mpUi->LaserWaveLength->setValue(mfPresetANm);
    mpUi->WaveLengthABtn->setText(arSettings.value(SettingsKey(kPresetALabelKey), tr("Stretch")).toString());
    mpUi->WaveLengthBBtn->setText(arSettings.value(SettingsKey(kPresetBLabelKey), tr("FingerPrint")).toString());

    if (mnCameraHandle >= 0 && !mcBinCodes.empty()) SetBinParams();

    QSettings lcApplication;
    lcApplication.beginGroup(SettingsKey(kCalibrationGroup));
    mfSetpointC = lcApplication.value(SettingsKey(kSetpointKey), kDefaultSetpointC).toFloat();
    lcApplication.endGroup();
}
