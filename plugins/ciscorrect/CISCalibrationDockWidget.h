// CISCalibrationDockWidget.h - the CIS calibration dock: the common calibration controls plus the
// camera's own dark calibration (calibrate, load, clear) and its state, the gain channel, and four
// processing functions set as camera parameters (hot-pixel noise reduction, square-root
// compression, demo mode, edge detection). Only pin 1 can be the trigger input. Keeps "Setpoint"
// in the shared "Calibration" settings group.
#pragma once

#include "CalibrationDock.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

class tcCISCalibrationDockWidget : public tcCalibrationDock
{
    Q_OBJECT

public:
    // Camera parameter ids of the processing functions.
    enum teParameter
    {
        eNoiseReduction = 1,
        eSqrtCompression = 2,
        eDemoMode = 3,
        eEdgeDetection = 5
    };

    tcCISCalibrationDockWidget(QWidget* apParent, int anKey);

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

public slots:
    // GUI thread (the three calibration buttons): the command, then the state read.
    void OnCalibrateClicked();
    void OnLoadCalibrationClicked();
    void OnClearCalibrationClicked();
    // GUI thread (channel list): sends the channel.
    void OnChannelConfigChanged(int);
    // GUI thread (noise reduction boxes and thresholds): writes parameter 1.
    void OnNoiseEnableChecked();
    void OnNoiseThreshChecked(int);
    // GUI thread (their boxes): write parameters 2, 3 and 5.
    void OnSqrtEnableClicked();
    void OnDemoModeClicked();
    void OnEdgeDetectClicked();

protected:
    void Refresh() override;
    void EnableCameraGroups(bool abEnable) override;
    void Retranslate() override;

private:
    void BuildForm();
    QWidget* BuildImagingTab();
    QWidget* BuildGpioTab();
    void SendChannel();
    void ReadCalibrationState();
    void WriteParameter(int anId, const QByteArray& acPayload);
    // Reads a parameter of anBytes bytes; empty when the read failed.
    QByteArray ReadParameter(int anId, int anBytes, bool abLog);
    void ReadParameters();

    QTabWidget* mpTabs = nullptr;
    QGroupBox* mpChannelGroup = nullptr;
    QLabel* mpChannelLabel = nullptr;
    QComboBox* mpChannel = nullptr;
    QGroupBox* mpCalibrationGroup = nullptr;
    QPushButton* mpCalibrate = nullptr;
    QPushButton* mpLoad = nullptr;
    QPushButton* mpClear = nullptr;
    QLabel* mpState = nullptr;
    QGroupBox* mpSetpointsGroup = nullptr;
    QCheckBox* mpDemoMode = nullptr;
    QGroupBox* mpNoiseGroup = nullptr;
    QCheckBox* mpHighNoise = nullptr;
    QLabel* mpHighThreshLabel = nullptr;
    QSpinBox* mpHighThresh = nullptr;
    QCheckBox* mpLowNoise = nullptr;
    QLabel* mpLowThreshLabel = nullptr;
    QSpinBox* mpLowThresh = nullptr;
    QGroupBox* mpToneGroup = nullptr;
    QCheckBox* mpSqrt = nullptr;
    QGroupBox* mpSignalGroup = nullptr;
    QCheckBox* mpEdgeDetect = nullptr;
};
