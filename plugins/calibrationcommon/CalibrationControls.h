// CalibrationControls.h - the controls every calibration dock carries (GPIO pins, trigger, pin
// states, trigger mode, mirroring) and those of the cooled docks (shutter timing, set-point), as
// the dock's form made them. A pointer is null where a dock's form has no such control.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

constexpr int kCalibrationGpioPins = 4;

struct tsCalibrationControls
{
    // GPIO / trigger group.
    QGroupBox* GpioGroup = nullptr;
    QGridLayout* GpioGrid = nullptr; // a dock adds its own rows below the common ones
    std::array<QLabel*, kCalibrationGpioPins> PinLabels{};
    std::array<QComboBox*, kCalibrationGpioPins> Pins{};
    std::array<QCheckBox*, kCalibrationGpioPins> TriggerPins{};
    std::array<QCheckBox*, kCalibrationGpioPins> PinStates{};
    QLabel* TriggerHeader = nullptr; // the "Trigger" column header (CIS, CMV)
    QLabel* PinStateLabel = nullptr;
    QPushButton* UpdatePinState = nullptr;
    QLabel* TriggerModeLabel = nullptr;
    QComboBox* TriggerMode = nullptr;
    QLabel* TriggerDelayLabel = nullptr;
    QSpinBox* TriggerDelay = nullptr; // CCD, CIS
    QLabel* TriggerActiveHighLabel = nullptr;
    QCheckBox* TriggerActiveHigh = nullptr;

    // Mirroring group.
    QGroupBox* MirrorGroup = nullptr;
    QLabel* MirrorHorizLabel = nullptr;
    QLabel* MirrorVertLabel = nullptr;
    QPushButton* MirrorHoriz = nullptr;
    QPushButton* MirrorVert = nullptr;

    // Shutter timing group (CCD, CIS).
    QGroupBox* ShutterGroup = nullptr;
    QLabel* OpenTimeLabel = nullptr;
    QLabel* CloseTimeLabel = nullptr;
    QLabel* ShutterActiveHighLabel = nullptr;
    QSpinBox* OpenTime = nullptr;
    QSpinBox* CloseTime = nullptr;
    QCheckBox* ShutterActiveHigh = nullptr;

    // Cooling set-point (CCD, CIS); the dock places them in its own set-point group.
    QLabel* TempSetpointLabel = nullptr;
    QDoubleSpinBox* TempSetpoint = nullptr;
    QPushButton* ApplyTemp = nullptr;
};
