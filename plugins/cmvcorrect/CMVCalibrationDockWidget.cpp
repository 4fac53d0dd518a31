// CMVCalibrationDockWidget.cpp - the CMV calibration dock's gain, offset and register controls and
// its refresh.
#include "CMVCalibrationDockWidget.h"

#include "CheckedConnect.h"
#include "CmvRegisterLine.h"
#include "FormSizing.h"
#include "vxcamlib3.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// Handed to both BuildGpioGroup and WireCommonControls so the GPIO group is built and wired alike;
// its first field makes pin 1 the trigger input.
const tsCalibrationFlavour kFlavour{eFirstPinTriggers, false, false, "GPIO"};
// What the ADC gain field shows until a refresh reads the register.
constexpr int kAdcGainInitial = 32;
// The buffer capacity VXGetCameraHardwareInfo is told it may fill.
constexpr int kHardwareRecordBytes = sizeof(TVXCameraHardware);
constexpr int kRegisterValueBase = 16;

// The record ENGCMD_READ32 and ENGCMD_WRITE32 work on.
struct tsRegisterRecord
{
    int Register;
    int Value;
};
} // namespace

tcCMVCalibrationDockWidget::tcCMVCalibrationDockWidget(QWidget* apParent, int anKey)
    : tcCalibrationDock(apParent, anKey)
{
    // The form comes first: every connection below needs its widgets, and BuildForm fills
    // mcControls through BuildMirrorGroup and BuildGpioGroup before WireCommonControls uses them.
    BuildForm();
    WireCommonControls(mcControls, kFlavour);
    ConnectChecked(mpPeek, SIGNAL(clicked()), this, SLOT(OnPeekClicked()));
    ConnectChecked(mpPoke, SIGNAL(clicked()), this, SLOT(OnPokeClicked()));
    ConnectChecked(mpSaveRegs, SIGNAL(clicked()), this, SLOT(OnSaveRegsClicked()));
    ConnectChecked(mpLoadRegs, SIGNAL(clicked()), this, SLOT(OnLoadRegsClicked()));
    ConnectChecked(mpPga, SIGNAL(currentIndexChanged(int)), this, SLOT(OnPGAGainChanged(int)));
    ConnectChecked(mpAdcGain, SIGNAL(valueChanged(int)), this, SLOT(OnADCGainChanged(int)));
    // Both offset fields share one slot, which tells them apart by sender().
    ConnectChecked(mpBottomOffset, SIGNAL(valueChanged(int)), this, SLOT(OnOffsetChanged(int)));
    ConnectChecked(mpTopOffset, SIGNAL(valueChanged(int)), this, SLOT(OnOffsetChanged(int)));
    Retranslate();
    KeepControlsWhole(*this);
}

void tcCMVCalibrationDockWidget::BuildForm()
{
    // Top to bottom: mirroring, gain and offset, register access, GPIO; the closing stretch keeps
    // the groups packed at the top.
    QVBoxLayout* lpLayout = new QVBoxLayout(this);
    lpLayout->addWidget(BuildMirrorGroup(this, mcControls));

    mpGainGroup = new QGroupBox(this);
    mpGainGroup->setObjectName(QStringLiteral("groupBox_2"));
    QGridLayout* lpGainGrid = new QGridLayout(mpGainGroup);
    // Both offset spin boxes are made alike, limited to kCmvOffsetMin..kCmvOffsetMax and starting
    // at 0.
    const auto lfOffset = [this](const char* acName)
    {
        QSpinBox* lpField = new QSpinBox(mpGainGroup);
        lpField->setObjectName(QLatin1String(acName));
        lpField->setRange(kCmvOffsetMin, kCmvOffsetMax);
        lpField->setValue(0);
        return lpField;
    };
    mpPgaLabel = new QLabel(mpGainGroup);
    mpPga = new QComboBox(mpGainGroup);
    mpPga->setObjectName(QStringLiteral("pgaGainCB"));
    mpAdcLabel = new QLabel(mpGainGroup);
    mpAdcGain = new QSpinBox(mpGainGroup);
    mpAdcGain->setObjectName(QStringLiteral("adcGainSB"));
    // The register field has six bits.
    mpAdcGain->setRange(0, kCmvAdcGainMax);
    mpAdcGain->setValue(kAdcGainInitial);
    mpTopLabel = new QLabel(mpGainGroup);
    mpTopLabel->setObjectName(QStringLiteral("toLabel"));
    mpTopOffset = lfOffset("topOffsetSB");
    mpBottomLabel = new QLabel(mpGainGroup);
    mpBottomLabel->setObjectName(QStringLiteral("boLabel"));
    mpBottomOffset = lfOffset("bottomOffsetSB");
    lpGainGrid->addWidget(mpPgaLabel, 0, 0);
    lpGainGrid->addWidget(mpPga, 0, 1);
    lpGainGrid->addWidget(mpAdcLabel, 1, 0);
    lpGainGrid->addWidget(mpAdcGain, 1, 1);
    lpGainGrid->addWidget(mpTopLabel, 2, 0);
    lpGainGrid->addWidget(mpTopOffset, 2, 1);
    lpGainGrid->addWidget(mpBottomLabel, 3, 0);
    lpGainGrid->addWidget(mpBottomOffset, 3, 1);
    lpLayout->addWidget(mpGainGroup);

    mpRegisterGroup = new QGroupBox(this);
    mpRegisterGroup->setObjectName(QStringLiteral("groupBox"));
    QGridLayout* lpRegGrid = new QGridLayout(mpRegisterGroup);
    mpAddrLabel = new QLabel(mpRegisterGroup);
    mpAddr = new QLineEdit(mpRegisterGroup);
    mpAddr->setObjectName(QStringLiteral("mqAddrLE"));
    mpValueLabel = new QLabel(mpRegisterGroup);
    mpValue = new QLineEdit(mpRegisterGroup);
    mpValue->setObjectName(QStringLiteral("mqValueLE"));
    const auto lfButton = [this](const char* acName)
    {
        QPushButton* lpButton = new QPushButton(mpRegisterGroup);
        lpButton->setObjectName(QLatin1String(acName));
        return lpButton;
    };
    mpPeek = lfButton("peekPB");
    mpPoke = lfButton("pokePB");
    mpSaveRegs = lfButton("saveRegsPB");
    mpLoadRegs = lfButton("loadRegsPB");
    lpRegGrid->addWidget(mpAddrLabel, 0, 0);
    lpRegGrid->addWidget(mpAddr, 0, 1);
    lpRegGrid->addWidget(mpPeek, 0, 2);
    lpRegGrid->addWidget(mpValueLabel, 1, 0);
    lpRegGrid->addWidget(mpValue, 1, 1);
    lpRegGrid->addWidget(mpPoke, 1, 2);
    lpRegGrid->addWidget(mpSaveRegs, 2, 1);
    lpRegGrid->addWidget(mpLoadRegs, 2, 2);
    lpLayout->addWidget(mpRegisterGroup);

    lpLayout->addWidget(BuildGpioGroup(this, mcControls, kFlavour));
    lpLayout->addStretch();
}

void tcCMVCalibrationDockWidget::Retranslate()
{
    setWindowTitle(tr("CMV Calibration"));
    RetranslateCommon();
    mpGainGroup->setTitle(tr("Gain / Offset"));
    mpPgaLabel->setText(tr("PGA"));
    mpAdcLabel->setText(tr("ADC Gain"));
    // Same rule as ReadGainsAndOffsets: a non-CMV300 sensor has one offset, labelled "Offset";
    // before any record is read the label stays "Top Offset", so a retranslation keeps the label a
    // refresh chose.
    mpTopLabel->setText(Family() == teCmvFamily::Cmv300 || !mbRecordRead ? tr("Top Offset") : tr("Offset"));
    mpBottomLabel->setText(tr("Bottom Offset"));
    mpRegisterGroup->setTitle(tr("Register Access"));
    mpAddrLabel->setText(tr("Address (hex)"));
    mpValueLabel->setText(tr("Value (hex)"));
    mpPeek->setText(tr("Peek"));
    mpPoke->setText(tr("Poke"));
    mpSaveRegs->setText(tr("Save Regs"));
    mpLoadRegs->setText(tr("Load Regs"));
}

void tcCMVCalibrationDockWidget::LoadSettings(QSettings& /*arSettings*/)
{
    // The dock keeps no settings; loading them only refreshes from the camera.
    RefreshWithHostHandle();
}

teCmvFamily tcCMVCalibrationDockWidget::Family() const
{
    // A zeroed record, before a read or after a failed one, matches neither CMV300 spelling and so
    // counts as Other.
    return CmvFamilyOf(mcRecord.ModelNumber, int(sizeof mcRecord.ModelNumber));
}

int tcCMVCalibrationDockWidget::ReadRegister(uint32_t anRegister, uint32_t& arValue) const
{
    // arValue is set only on VXRC_OK; callers preset their locals to 0.
    tsRegisterRecord lsRecord{int(anRegister), 0};
    const int lnResult = VXEngineeringCommand(CameraHandle(), ENGCMD_READ32, &lsRecord);
    if (lnResult == VXRC_OK) arValue = uint32_t(lsRecord.Value);
    return lnResult;
}

int tcCMVCalibrationDockWidget::WriteRegister(uint32_t anRegister, uint32_t anValue) const
{
    tsRegisterRecord lsRecord{int(anRegister), int(anValue)};
    return VXEngineeringCommand(CameraHandle(), ENGCMD_WRITE32, &lsRecord);
}

void tcCMVCalibrationDockWidget::Refresh()
{
    // Cleared so no earlier camera's record lingers into this read.
    mcRecord = TVXCameraHardware{};
    int lnSize = kHardwareRecordBytes;
    const int lnResult = VXGetCameraHardwareInfo(CameraHandle(), &mcRecord, &lnSize);
    // Every gain and offset slot checks this flag before writing.
    mbRecordRead = lnResult == VXRC_OK;
    if (mbRecordRead)
        ReadGainsAndOffsets();
    else
    {
        // Without the model no register map is known: no register is touched.
        mcRecord = TVXCameraHardware{};
        Log(QStringLiteral("Calling VXGetCameraHardwareInfo() : %1").arg(lnResult));
    }
    // GPIO, mirroring and trigger mode are refreshed whether or not the record could be read.
    ApplyGpio();
    ReadMirroring();
    ApplyTriggerMode();
}

void tcCMVCalibrationDockWidget::ReadGainsAndOffsets()
{
    // The fields show the sensor's values; nothing is written back.
    tcUpdating lcUpdating(*this);
    // With lcUpdating alive to the end of this method, the combo and spin box changes below reach
    // their slots but stop at the Updating() check.
    const teCmvFamily leFamily = Family();
    const tsCmvRegisterMap& lrMap = CmvRegisterMap(leFamily);
    const bool lbCmv300 = leFamily == teCmvFamily::Cmv300;
    // Only the CMV300 has a bottom offset; other sensors hide its row.
    mpBottomLabel->setVisible(lbCmv300);
    mpBottomOffset->setVisible(lbCmv300);
    mpTopLabel->setText(lbCmv300 ? tr("Top Offset") : tr("Offset"));

    uint32_t lnPga = 0;
    const bool lbPgaRead = ReadRegister(lrMap.Pga, lnPga) == VXRC_OK;
    // The list is rebuilt on each refresh because the family can change with the camera; if the
    // PGA read failed, the new list stays at its first entry.
    mpPga->clear();
    int lnEntries = 0;
    const tsCmvPgaEntry* lpList = CmvPgaList(leFamily, lnEntries);
    for (int i = 0; i < lnEntries; ++i) mpPga->addItem(QString::fromLatin1(lpList[i].Text), lpList[i].Code);
    // Example for other sensors: a read-back of 4 selects "4", an unknown code such as 9 selects
    // "1.33".
    if (lbPgaRead) mpPga->setCurrentIndex(CmvPgaIndexForCode(leFamily, lnPga));

    uint32_t lnAdc = 0;
    if (ReadRegister(lrMap.AdcGain, lnAdc) == VXRC_OK)
    {
        // The whole register is kept so later writes can carry its bits outside the field; the
        // spin box shows only the field.
        mnAdcGainCopy = lnAdc;
        mpAdcGain->setValue(int(lnAdc & kCmvAdcGainFieldMask));
    }
    // Bottom pair only on a CMV300; the top pair is the single offset on the others.
    if (lbCmv300) ReadOffset(lrMap.BottomLow, lrMap.BottomHigh, mpBottomOffset);
    ReadOffset(lrMap.TopLow, lrMap.TopHigh, mpTopOffset);
}

void tcCMVCalibrationDockWidget::ReadOffset(uint32_t anLow, uint32_t anHigh, QSpinBox* apField)
{
    uint32_t lnLow = 0;
    uint32_t lnHigh = 0;
    // Both halves must read, or the field keeps its value; example: low 0xFF and high 0x0F give
    // -1.
    if (ReadRegister(anLow, lnLow) != VXRC_OK || ReadRegister(anHigh, lnHigh) != VXRC_OK) return;
    apField->setValue(CmvOffsetFromRegisters(lnLow, lnHigh));
}

void tcCMVCalibrationDockWidget::OnPGAGainChanged(int anIndex)
{
    if (Updating() || !mbRecordRead) return;
    // An index outside the list, such as -1 from an empty combo, writes code 0.
    const uint32_t lnCode = anIndex >= 0 && anIndex < mpPga->count() ? mpPga->itemData(anIndex).toUInt() : 0;
    const teCmvFamily leFamily = Family();
    // A CMV300 code at or past kCmv300PgaCodeCount is not written.
    if (leFamily == teCmvFamily::Cmv300 && lnCode >= kCmv300PgaCodeCount) return;
    WriteRegister(CmvRegisterMap(leFamily).Pga, lnCode);
}

void tcCMVCalibrationDockWidget::OnADCGainChanged(int anValue)
{
    if (Updating() || !mbRecordRead) return;
    const teCmvFamily leFamily = Family();
    // The copy becomes the word written, so the next write keeps the same upper bits.
    mnAdcGainCopy = CmvAdcGainWord(leFamily, mnAdcGainCopy, anValue);
    WriteRegister(CmvRegisterMap(leFamily).AdcGain, mnAdcGainCopy);
}

void tcCMVCalibrationDockWidget::OnOffsetChanged(int anValue)
{
    if (Updating() || !mbRecordRead) return;
    const tsCmvRegisterMap& lrMap = CmvRegisterMap(Family());
    // A sensor other than the CMV300 has one offset pair, so either field writes it; on a CMV300
    // the sender picks the pair.
    if (Family() != teCmvFamily::Cmv300)
        WriteOffset(lrMap.TopLow, lrMap.TopHigh, anValue);
    else if (sender() == mpBottomOffset)
        WriteOffset(lrMap.BottomLow, lrMap.BottomHigh, anValue);
    else if (sender() == mpTopOffset)
        WriteOffset(lrMap.TopLow, lrMap.TopHigh, anValue);
}

// Low byte first, then the high nibble; example: -1 writes 0xFF and 0x0F, which
// CmvOffsetFromRegisters reads back as -1.
void tcCMVCalibrationDockWidget::WriteOffset(uint32_t anLow, uint32_t anHigh, int anValue)
{
    const auto lcRegisters = CmvOffsetRegisters(anValue);
    WriteRegister(anLow, lcRegisters.first);
    WriteRegister(anHigh, lcRegisters.second);
}

void tcCMVCalibrationDockWidget::OnPeekClicked()
{
    uint32_t lnRegister = 0;
    // An address that is not hexadecimal does nothing, not even a log line.
    if (!ParseCmvHex(mpAddr->text(), lnRegister)) return;
    uint32_t lnValue = 0;
    const int lnResult = ReadRegister(lnRegister, lnValue);
    Log(QStringLiteral("Calling VXEngineeringCommand(%1) : %2").arg(ENGCMD_READ32).arg(lnResult));
    // Lower-case hexadecimal without prefix, so Poke can take the same text back.
    if (lnResult == VXRC_OK) mpValue->setText(QString::number(lnValue, kRegisterValueBase));
}

void tcCMVCalibrationDockWidget::OnPokeClicked()
{
    uint32_t lnRegister = 0;
    uint32_t lnValue = 0;
    // Not gated by mbRecordRead: with no record read, Family() gives Other and its map.
    if (!ParseCmvHex(mpAddr->text(), lnRegister) || !ParseCmvHex(mpValue->text(), lnValue)) return;
    const teCmvFamily leFamily = Family();
    const uint32_t lnAdcRegister = CmvRegisterMap(leFamily).AdcGain;
    // On a sensor other than the CMV300, a poke of the ADC gain register replaces the copy whole.
    if (leFamily != teCmvFamily::Cmv300 && lnRegister == lnAdcRegister) mnAdcGainCopy = lnValue;
    // On a CMV300 the copy's bits outside the gain field are ORed into the poked value, and the
    // copy itself is left as it was.
    if (leFamily == teCmvFamily::Cmv300 && lnRegister == lnAdcRegister)
        lnValue |= mnAdcGainCopy & ~kCmvAdcGainFieldMask;
    const int lnResult = WriteRegister(lnRegister, lnValue);
    Log(QStringLiteral("Calling VXEngineeringCommand(%1) : %2").arg(ENGCMD_WRITE32).arg(lnResult));
}
