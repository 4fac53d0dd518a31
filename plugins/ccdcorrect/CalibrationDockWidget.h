// CalibrationDockWidget.h - the CCD calibration dock: the common calibration controls plus the
// camera's gain list, the readout offset with zero-mean binned data, the shearing filter and the
// external trigger's automatic re-arm (offered from DSP firmware 0x060F). Keeps "Offset",
// "ZeroMean" and "Setpoint" in the shared "Calibration" settings group.
#pragma once

#include "CalibrationDock.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class tcCalibrationDockWidget : public tcCalibrationDock
{
    Q_OBJECT

public:
    // The highest DSP firmware without the automatic trigger re-arm (1550).
    static constexpr unsigned kLastDspWithoutReArm = 0x060E;

    tcCalibrationDockWidget(QWidget* apParent, int anKey);

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

public slots:
    // GUI thread ("Apply" beside the offset): sends the offset and zero-mean flag.
    void OnApplyOffsetClicked();
    // GUI thread ("Apply" in the shearing group, and its check box): sends the shearing filter.
    void OnApplyShearing();
    void OnShearingToggled(bool);
    // GUI thread (gain list): sends the chosen gain index.
    void OnGainConfigChange(int);
    // GUI thread (re-arm box): sends the re-arm flag.
    void OnTriggerReArmToggled(bool abChecked);

protected:
    void Refresh() override;
    void EnableCameraGroups(bool abEnable) override;
    void Retranslate() override;

private:
    void BuildForm();
    void ReadGainList();
    void ReadReArm();

    QGroupBox* mpGainGroup = nullptr;
    QLabel* mpGainLabel = nullptr;
    QComboBox* mpGain = nullptr;
    QGroupBox* mpSetpointsGroup = nullptr;
    QLabel* mpOffsetLabel = nullptr;
    QSpinBox* mpOffset = nullptr;
    QPushButton* mpApplyOffset = nullptr;
    QLabel* mpZeroMeanLabel = nullptr;
    QCheckBox* mpZeroMean = nullptr;
    QGroupBox* mpShearing = nullptr;
    QLabel* mpWinRowsLabel = nullptr;
    QSpinBox* mpWinRows = nullptr;
    QLabel* mpWinColsLabel = nullptr;
    QSpinBox* mpWinCols = nullptr;
    QLabel* mpThreshLabel = nullptr;
    QSpinBox* mpThresh = nullptr;
    QPushButton* mpApplyShear = nullptr;
    QLabel* mpReArmLabel = nullptr;
    QCheckBox* mpReArm = nullptr;
};
