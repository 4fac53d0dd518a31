// CMVCalibrationDockWidget.h - the CMV calibration dock: the common GPIO, trigger and mirroring
// controls plus the sensor's PGA gain, ADC gain and offsets written straight into its registers
// (by the CMV300 map or the other sensors' map, chosen by the camera's model), any register read
// or written by number, and the first 128 registers saved to and loaded from a text file. Only pin
// 1 can be the trigger input; the dock keeps no settings.
#pragma once

#include "CalibrationDock.h"
#include "CmvRegisterMap.h"
#include "vxtypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class tcCMVCalibrationDockWidget : public tcCalibrationDock
{
    Q_OBJECT

public:
    // Registers 0 to 127 go to a register dump file.
    static constexpr int kDumpRegisters = 128;
    // A register dump file larger than this is refused: a full dump is far smaller (128 lines).
    static constexpr qint64 kLargestRegisterFileBytes = 1024 * 1024;

    tcCMVCalibrationDockWidget(QWidget* apParent, int anKey);

    void LoadSettings(QSettings& arSettings) override;

public slots:
    // GUI thread (register access buttons).
    void OnPeekClicked();
    void OnPokeClicked();
    // GUI thread ("Save Regs", "Load Regs"): register dump files, with a progress window.
    void OnSaveRegsClicked();
    void OnLoadRegsClicked();
    // GUI thread (gain and offset fields): write their registers.
    void OnPGAGainChanged(int anIndex);
    void OnADCGainChanged(int anValue);
    void OnOffsetChanged(int anValue);

protected:
    void Refresh() override;
    void Retranslate() override;

private:
    void BuildForm();
    teCmvFamily Family() const;
    // ENGCMD_READ32 and ENGCMD_WRITE32 of one register; the library's result.
    int ReadRegister(uint32_t anRegister, uint32_t& arValue) const;
    int WriteRegister(uint32_t anRegister, uint32_t anValue) const;
    void ReadGainsAndOffsets();
    void ReadOffset(uint32_t anLow, uint32_t anHigh, QSpinBox* apField);
    void WriteOffset(uint32_t anLow, uint32_t anHigh, int anValue);

    QGroupBox* mpGainGroup = nullptr;
    QLabel* mpPgaLabel = nullptr;
    QComboBox* mpPga = nullptr;
    QLabel* mpAdcLabel = nullptr;
    QSpinBox* mpAdcGain = nullptr;
    QLabel* mpTopLabel = nullptr;
    QSpinBox* mpTopOffset = nullptr;
    QLabel* mpBottomLabel = nullptr;
    QSpinBox* mpBottomOffset = nullptr;
    QGroupBox* mpRegisterGroup = nullptr;
    QLabel* mpAddrLabel = nullptr;
    QLineEdit* mpAddr = nullptr;
    QLabel* mpValueLabel = nullptr;
    QLineEdit* mpValue = nullptr;
    QPushButton* mpPeek = nullptr;
    QPushButton* mpPoke = nullptr;
    QPushButton* mpSaveRegs = nullptr;
    QPushButton* mpLoadRegs = nullptr;

    // The camera's hardware record as the last refresh read it; its model picks the register map.
    TVXCameraHardware mcRecord{};
    // False until a refresh has read a record (and again after a refresh could not): the gain and
    // offset fields then write nothing, since no register map is known.
    bool mbRecordRead = false;
    // The ADC gain register as last read or written; its upper bits go into later writes.
    uint32_t mnAdcGainCopy = 0;
};
