// AreaReadoutSettings.cpp - the CMV readout page: camera handle changes, exposure and HDR registers,
// region editing, and region checking and programming.
#include "AreaReadoutSettings.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "ui_AreaReadoutSettings.h"
#include "vxcamlib3.h"

#include <QShowEvent>

#include <algorithm>

namespace
{
// A register value is one byte; bytes of a wider value go low byte first.
constexpr int kByteBits = 8;
// Keeps the low 8 bits: ReadRegister masks the 32-bit record with it, and onExposure2TimeChanged
// cuts each byte of the exposure 2 value with it.
constexpr int kByteMask = 0xFF;
// The region count box: the form allows 1; more than one region is what Multi-ROI means.
constexpr int kMinMultiRegions = 2;
// The count given to onNumROIChanged and VXSetAreaEx for Single ROI; a camera that reports exactly
// this many regions sets mbSingle.
constexpr int kSingleRegion = 1;
} // namespace

// mpUi is declared before mcTiming, so the form exists when mcTiming is given references to its
// exposure and interval boxes; the timing's log lines go through Log and so out through LogInfo.
tcAreaReadoutSettings::tcAreaReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(SetUpForm(new Ui::AreaReadoutSettings, this)),
      mcTiming(*this, *mpUi->exposureSpinBox, *mpUi->intervalSpinBox, nullptr, tcReadoutTiming::kAreaInterval,
               "tcAreaReadoutSettings", [this](const QString& acText) { Log(acText); })
{
    // Sized first: the first region entry selects region 0 as soon as the combo gets it.
    mcStartRows.resize(kMaxRegions);
    mcStartCols.resize(kMaxRegions);
    mcEndRows.resize(kMaxRegions);
    mcEndCols.resize(kMaxRegions);
    // Without a parent there is no CameraHandleChanged to follow, and the page only ever sees the
    // -1 passed at the end of the constructor.
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    ConnectChecked(mpUi->startY, SIGNAL(valueChanged(int)), this, SLOT(onStartRowChanged(int)));
    ConnectChecked(mpUi->startX, SIGNAL(valueChanged(int)), this, SLOT(onStartColChanged(int)));
    // Height and width both go to onUpdateReadArea, which rereads all four boxes, so the value it
    // is passed is not used.
    ConnectChecked(mpUi->height, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->width, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->exposureSpinBox, SIGNAL(valueChanged(double)), this,
                   SLOT(onExposureTimeChanged(double)));
    ConnectChecked(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), this,
                   SLOT(onFrameIntervalTimeChanged(int)));
    // Both radio buttons go to one slot, which checks which of them is now checked.
    ConnectChecked(mpUi->singleROIRB, SIGNAL(clicked()), this, SLOT(onROITypeChanged()));
    ConnectChecked(mpUi->multiROIRB, SIGNAL(clicked()), this, SLOT(onROITypeChanged()));
    ConnectChecked(mpUi->numROISB, SIGNAL(valueChanged(int)), this, SLOT(onNumROIChanged(int)));
    ConnectChecked(mpUi->regionComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onRegionChanged(int)));
    ConnectChecked(mpUi->fullROIPB, SIGNAL(clicked()), this, SLOT(onFullROIClicked()));
    ConnectChecked(mpUi->exposure2SpinBox, SIGNAL(valueChanged(double)), this,
                   SLOT(onExposure2TimeChanged(double)));
    ConnectChecked(mpUi->interleavedModeCB, SIGNAL(toggled(bool)), this,
                   SLOT(onInterleavedModeChecked(bool)));

    mpUi->singleROIRB->setChecked(true);
    mpUi->multiROIRB->setChecked(false);
    // In Multi-ROI there are at least two regions; the box's value is ignored while Single ROI is
    // checked, so it is disabled.
    mpUi->numROISB->setMinimum(kMinMultiRegions);
    mpUi->numROISB->setEnabled(false);
    // Adds the single entry "Region 1"; the lists are already sized, so the index change this
    // causes finds storage for region 0.
    onNumROIChanged(kSingleRegion);
    // Starts with no camera: all controls stay disabled until the dock passes a valid handle.
    onCameraHandleChanged(-1);
}

tcAreaReadoutSettings::~tcAreaReadoutSettings()
{
    // Only the form object is deleted here; its widgets are children of this page.
    delete mpUi;
}

tcAreaReadoutSettings::tsRegion tcAreaReadoutSettings::Region(int anIndex) const
{
    // at() throws std::out_of_range for an index outside 0 to kMaxRegions - 1.
    return tsRegion{mcStartRows.at(anIndex), mcStartCols.at(anIndex), mcEndRows.at(anIndex),
                    mcEndCols.at(anIndex)};
}

void tcAreaReadoutSettings::Log(const QString& acText)
{
    // LogInfo takes a non-const reference, so the text is copied into a local first.
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcAreaReadoutSettings::EnableControls(bool abOn)
{
    // The exposure 2 box and the interleaved mode box are not in this list;
    // onInterleavedModeChecked sets the exposure 2 box's enabled state.
    for (QWidget* lpControl : std::initializer_list<QWidget*>{
             mpUi->startY, mpUi->height, mpUi->startX, mpUi->width, mpUi->multiROIRB, mpUi->singleROIRB,
             mpUi->numROISB, mpUi->regionComboBox, mpUi->exposureSpinBox, mpUi->intervalSpinBox})
        lpControl->setEnabled(abOn);
    // When enabling, the blanket enable above has to be narrowed again: the count box follows the
    // ROI type and the column boxes follow the region shown.
    if (!abOn) return;
    onROITypeChanged();
    // The columns are edited on region 0 only.
    onRegionChanged(mpUi->regionComboBox->currentIndex());
}

void tcAreaReadoutSettings::onCameraHandleChanged(int anHandle)
{
    // The timing gets the handle first, also -1, so every later call in this page uses the new
    // one.
    mcTiming.SetHandle(anHandle);
    if (anHandle < 0)
    {
        EnableControls(false);
        return;
    }

    // In-out size: the size of the buffer goes in, the size the library filled comes back.
    int lnSize = static_cast<int>(sizeof(msHardware));
    const int lnResult = VXGetCameraHardwareInfo(anHandle, &msHardware, &lnSize);
    Log(tr("Calling VXGetCameraHardwareInfo() : %1").arg(lnResult));
    // On failure msHardware keeps what it held, msRules is not recomputed and the controls keep
    // their enabled state.
    if (lnResult != VXRC_OK) return;
    // The rules are derived before any region or register code below needs them.
    msRules = CmvRulesFor(msHardware);

    // Resets the ranges and the boxes to the whole sensor: with 1536 rows the start row may run
    // from 0 to 1535 and the height up to 1536.
    onFullROIClicked();
    // Overwrites the region lists and the boxes with what the camera holds.
    const int lnRegions = GetCameraROIState();
    Log(tr("Calling getCameraROIState() : %1").arg(lnRegions));
    // The fixed CMV800 window is written after the camera's regions were read; each changed value
    // runs the edit slots and so lands in region 0.
    if (IsCmv800(msHardware))
    {
        mpUi->startX->setValue(kCmv800WindowCol);
        mpUi->startY->setValue(kCmv800WindowRow);
        mpUi->height->setValue(kCmv800WindowHeight);
        mpUi->width->setValue(kCmv800WindowWidth);
    }
    // If the regions could not be read, exposure and HDR mode are not sent and the controls are
    // not enabled.
    if (lnRegions != VXRC_OK) return;

    // Sends exposure 1 and applies the HDR checkbox to the sensor register and the exposure 2 box.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
    onInterleavedModeChecked(mpUi->interleavedModeCB->isChecked());
    EnableControls(true);
}

int tcAreaReadoutSettings::GetCameraROIState()
{
    int lnMode = 0;
    int lnCount = 0;
    // Zeroed arrays of the library's size; entries past the reported count stay 0.
    int lnStartRows[VX_MAX_REGIONS] = {};
    int lnStartCols[VX_MAX_REGIONS] = {};
    int lnRows[VX_MAX_REGIONS] = {};
    int lnCols[VX_MAX_REGIONS] = {};
    const int lnResult =
        VXGetAreaEx(mcTiming.Handle(), &lnMode, &lnCount, lnStartRows, lnStartCols, lnRows, lnCols);
    // On failure the lists and controls are left as they were.
    if (lnResult != VXRC_OK) return lnResult;

    // Only a count of exactly one means Single ROI; any other count, 0 included, selects
    // Multi-ROI.
    mbSingle = lnCount == kSingleRegion;
    mpUi->multiROIRB->setChecked(!mbSingle);
    mpUi->singleROIRB->setChecked(mbSingle);
    // If this changes the index, onRegionChanged runs on the old lists; the loop below overwrites
    // them anyway.
    mpUi->regionComboBox->setCurrentIndex(0);
    // Copies at most kMaxRegions regions, whatever count the camera gives; ends are inclusive, so
    // start row 100 with 50 rows gives end row 149.
    for (int i = 0; i < std::min(lnCount, int(kMaxRegions)); ++i)
    {
        mcStartRows[i] = lnStartRows[i];
        mcStartCols[i] = lnStartCols[i];
        mcEndRows[i] = lnStartRows[i] + lnRows[i] - 1;
        mcEndCols[i] = lnStartCols[i] + lnCols[i] - 1;
    }
    // In Single ROI the count box shows its minimum 2, ready for a switch to Multi-ROI.
    mpUi->numROISB->setValue(mbSingle ? kMinMultiRegions : lnCount);
    mpUi->numROISB->setEnabled(mpUi->multiROIRB->isChecked());
    // Rebuilds the combo entries for the region count now in use.
    onNumROIChanged(mpUi->singleROIRB->isChecked() ? kSingleRegion : mpUi->numROISB->value());
    // Selected again and shown explicitly: setCurrentIndex emits nothing when the index is already
    // 0, and the boxes must show the region 0 just read.
    mpUi->regionComboBox->setCurrentIndex(0);
    onRegionChanged(0);
    return VXRC_OK;
}

void tcAreaReadoutSettings::onFullROIClicked()
{
    const int lnRows = msHardware.NumRows;
    const int lnCols = msHardware.NumCols;
    // Start ranges end one below the size; std::max keeps a valid range when the hardware info
    // reports 0 rows or columns.
    mpUi->startY->setRange(0, std::max(0, lnRows - 1));
    mpUi->startX->setRange(0, std::max(0, lnCols - 1));
    mpUi->height->setMaximum(lnRows);
    mpUi->width->setMaximum(lnCols);
    // Each changed value runs the edit slots and so onRegionChanged, which bounds width and height
    // by what remains after the start; zeroing the starts first lets the full width and height
    // fit.
    mpUi->startX->setValue(0);
    mpUi->startY->setValue(0);
    mpUi->height->setValue(lnRows);
    mpUi->width->setValue(lnCols);
}

void tcAreaReadoutSettings::onROITypeChanged()
{
    // Single ROI shrinks the combo to one entry; the stored values of the other regions stay in
    // the lists.
    if (mpUi->singleROIRB->isChecked())
    {
        mpUi->numROISB->setEnabled(false);
        onNumROIChanged(kSingleRegion);
    }
    else
    {
        mpUi->numROISB->setEnabled(true);
        onNumROIChanged(mpUi->numROISB->value());
    }
}

void tcAreaReadoutSettings::onNumROIChanged(int anCount)
{
    QComboBox* lpBox = mpUi->regionComboBox;
    // Removes entries from the end down to anCount; removing the current entry moves the combo's
    // selection, which runs onRegionChanged.
    for (int i = lpBox->count() - 1; i >= anCount; --i)
        lpBox->removeItem(i);
    // Entries are numbered from 1: with two entries present, the next is "Region 3".
    while (lpBox->count() < anCount)
        lpBox->addItem(tr("Region %1").arg(lpBox->count() + 1));
}

void tcAreaReadoutSettings::onStartRowChanged(int anValue)
{
    // While a region is being shown its limits may clamp the box; that must not move the region.
    if (!mbApplyEdits) return;
    // The start row goes to the region selected in the combo; an index of -1 on an empty combo
    // stores nothing.
    const int lnIndex = mpUi->regionComboBox->currentIndex();
    if (lnIndex >= 0 && lnIndex < kMaxRegions) mcStartRows[lnIndex] = anValue;
    // onUpdateReadArea then rereads every box, so the end row follows: start row 10 with height 20
    // ends at row 29.
    onUpdateReadArea(anValue);
}

void tcAreaReadoutSettings::onStartColChanged(int anValue)
{
    // Same guard as for the start row: while a region is being shown, clamping must not move it.
    if (!mbApplyEdits) return;
    const int lnIndex = mpUi->regionComboBox->currentIndex();
    if (lnIndex >= 0 && lnIndex < kMaxRegions) mcStartCols[lnIndex] = anValue;
    onUpdateReadArea(anValue);
}

void tcAreaReadoutSettings::onUpdateReadArea(int)
{
    if (!mbApplyEdits) return;
    const int lnIndex = mpUi->regionComboBox->currentIndex();
    if (lnIndex < 0 || lnIndex >= kMaxRegions) return;
    mcStartRows[lnIndex] = mpUi->startY->value();
    mcStartCols[lnIndex] = mpUi->startX->value();
    // Ends are inclusive: height 100 from row 10 gives end row 109.
    mcEndRows[lnIndex] = mpUi->height->value() + mcStartRows[lnIndex] - 1;
    mcEndCols[lnIndex] = mpUi->width->value() + mcStartCols[lnIndex] - 1;
    // Re-applies the limits for this region; a clamped value is written back into the lists there.
    onRegionChanged(lnIndex);
}

void tcAreaReadoutSettings::onRegionChanged(int anIndex)
{
    // An index of -1 arrives when the combo is emptied.
    if (anIndex < 0 || anIndex >= kMaxRegions) return;
    const int lnRows = msHardware.NumRows;
    const int lnCols = msHardware.NumCols;
    // The column boxes are editable only on region 0, and only while the page is enabled, judged
    // by the start row box.
    mpUi->startX->setEnabled(anIndex == 0 && mpUi->startY->isEnabled());
    mpUi->width->setEnabled(anIndex == 0 && mpUi->startY->isEnabled());

    // Stops the edit slots while the boxes are re-ranged and refilled; without it intermediate and
    // clamped values would be written into the lists.
    mbApplyEdits = false;
    mpUi->startX->setRange(0, std::max(0, lnCols - 1));
    // The width's top is what remains right of the start: 2048 columns with start 100 allow at
    // most 1948.
    mpUi->width->setRange(mpUi->width->minimum(),
                          std::max(mpUi->width->minimum(), lnCols - mpUi->startX->value()));
    // Region 0 starts anywhere on the sensor; a later region starts below the one before it.
    int lnFirstRow = 0;
    int lnLastRow = std::max(0, lnRows - 1);
    // For region 0 the height may reach the last sensor row: 1536 rows and start 36 allow 1500.
    int lnMaxHeight = lnRows - mcStartRows[0];
    if (anIndex > 0)
    {
        // If region 0 ends at row 199, region 1 may start at 200, and with 1536 rows its height
        // may be at most 1536 - 199 - 1 = 1336.
        lnFirstRow = mcEndRows[anIndex - 1] + 1;
        // std::max keeps the range non-empty when the previous region ends at or past the last
        // row.
        lnLastRow = std::max(lnFirstRow, lnRows - 1);
        lnMaxHeight = lnRows - mcEndRows[anIndex - 1] - 1;
    }
    // Every region takes region 0's columns.
    mcStartCols[anIndex] = mcStartCols[0];
    mcEndCols[anIndex] = mcEndCols[0];
    mpUi->startX->setValue(mcStartCols[anIndex]);
    mpUi->width->setValue(mcEndCols[anIndex] - mcStartCols[anIndex] + 1);
    mpUi->startY->setRange(lnFirstRow, lnLastRow);
    mpUi->startY->setValue(mcStartRows[anIndex]);
    // The height range starts at 1 even when no rows remain.
    mpUi->height->setRange(1, std::max(1, lnMaxHeight));
    mpUi->height->setValue(mcEndRows[anIndex] - mcStartRows[anIndex] + 1);
    // The lists hold what the boxes show, also where a limit clamped a value.
    mcStartRows[anIndex] = mpUi->startY->value();
    mcEndRows[anIndex] = mcStartRows[anIndex] + mpUi->height->value() - 1;
    // Only region 0 owns the columns, so only its clamped columns are written back; the other
    // regions got them copied above.
    if (anIndex == 0)
    {
        mcStartCols[0] = mpUi->startX->value();
        mcEndCols[0] = mcStartCols[0] + mpUi->width->value() - 1;
    }
    mbApplyEdits = true;
}

int tcAreaReadoutSettings::RegionCount() const
{
    return mpUi->singleROIRB->isChecked() ? kSingleRegion : mpUi->numROISB->value();
}

QString tcAreaReadoutSettings::BandText(int anIndex) const
{
    // Numbered as the region box numbers them.
    return tr("Region %1 (rows %2 to %3)").arg(anIndex + 1).arg(mcStartRows[anIndex]).arg(mcEndRows[anIndex]);
}

// Shown with this page as parent and an empty title argument; the headline and the reason are
// given as the warning's texts.
void tcAreaReadoutSettings::RefuseArea(const QString& acReason)
{
    tcDialogPrompt::Current().DetailedWarning(this, QString(), tr("Bad Area Parameters Requested"), acReason);
}

int tcAreaReadoutSettings::CheckCmvRegions()
{
    const int lnCount = RegionCount();
    // A 64-bit sum of all bands' heights, which the column alignment takes into account.
    int64_t lnTotalRows = 0;
    for (int i = 0; i < lnCount; ++i)
        lnTotalRows += mcEndRows[i] - mcStartRows[i] + 1;

    // Every region is read with region 0's columns: aligning them aligns all.
    const int lnWidth = mcEndCols[0] - mcStartCols[0] + 1;
    // The alignment gets region 0's start, width and the row total with the sensor's rules, and
    // returns the start and width to use.
    const tsCmvColumns lsColumns = AlignCmvColumns(mcStartCols[0], lnWidth, lnTotalRows, msRules);
    for (int i = 0; i < lnCount; ++i)
    {
        const int lnHeight = mcEndRows[i] - mcStartRows[i] + 1;
        // An aligned width of 0 or less, or an empty band, refuses the whole set before any region
        // is changed.
        if (lsColumns.Width <= 0 || lnHeight <= 0)
        {
            RefuseArea(tr("Requested Area is Too Small"));
            return -1;
        }
    }
    // Regions whose columns differ from the aligned ones are rewritten through SetRegion with
    // their rows kept.
    for (int i = 0; i < lnCount; ++i)
        if (lsColumns.StartCol != mcStartCols[i] || lsColumns.StartCol + lsColumns.Width - 1 != mcEndCols[i])
            SetRegion(i, mcStartRows[i], lsColumns.StartCol, lsColumns.Width,
                      mcEndRows[i] - mcStartRows[i] + 1);

    // The camera reads nothing outside its sensor, and bands follow each other downwards; limits
    // of later bands and the minimum width can leave a region that breaks either.
    int lnNextFreeRow = 0;
    for (int i = 0; i < lnCount; ++i)
    {
        // Bands must not overlap: region 1 starting at row 150 after region 0 ended at row 199 is
        // refused, as 150 is below 200.
        if (i > 0 && mcStartRows[i] < lnNextFreeRow)
        {
            // The operator must find the two bands among up to eight: name them and their rows.
            RefuseArea(tr("Requested Bands Must Follow Each Other Downward: %1 must start below %2.")
                           .arg(BandText(i), BandText(i - 1)));
            return -1;
        }
        // Inclusive ends: a region whose last row is NumRows - 1 is inside.
        const bool lbInside = mcStartRows[i] >= 0 && mcEndRows[i] < msHardware.NumRows && mcStartCols[i] >= 0 &&
                              mcEndCols[i] < msHardware.NumCols;
        if (!lbInside)
        {
            RefuseArea(tr("Requested Area is Outside the Sensor"));
            return -1;
        }
        lnNextFreeRow = mcEndRows[i] + 1;
    }
    // 0 only when every band passed; the lists then hold the aligned columns.
    return 0;
}

void tcAreaReadoutSettings::SetRegion(int anIndex, int anStartRow, int anStartCol, int anWidth, int anHeight)
{
    mcStartRows[anIndex] = anStartRow;
    mcStartCols[anIndex] = anStartCol;
    mcEndRows[anIndex] = anStartRow + anHeight - 1;
    mcEndCols[anIndex] = anStartCol + anWidth - 1;
    // Only the region shown has boxes to update; the guard keeps these setValue calls from running
    // the edit slots.
    if (anIndex == mpUi->regionComboBox->currentIndex())
    {
        mbApplyEdits = false;
        mpUi->startY->setValue(anStartRow);
        mpUi->startX->setValue(anStartCol);
        mpUi->height->setValue(anHeight);
        mpUi->width->setValue(anWidth);
        mbApplyEdits = true;
    }
    // Rereads the boxes into the region selected in the combo, which need not be anIndex, and
    // re-applies its limits.
    onUpdateReadArea(0);
}

int tcAreaReadoutSettings::programROI()
{
    // A refusal returns -1 before any camera call.
    if (CheckCmvRegions() != 0) return -1;
    return mpUi->singleROIRB->isChecked() ? ProgramSingleROI() : ProgramMultiROI();
}

int tcAreaReadoutSettings::ProgramSingleROI()
{
    // VXSetAreaEx is sent only when mbSingle is false; mbSingle follows what was last read from or
    // programmed into the camera.
    if (!mbSingle)
    {
        // Only element 0 is filled; the other entries are zero.
        int lnStartRows[VX_MAX_REGIONS] = {mcStartRows[0]};
        int lnStartCols[VX_MAX_REGIONS] = {mcStartCols[0]};
        int lnRows[VX_MAX_REGIONS] = {mcEndRows[0] - mcStartRows[0] + 1};
        int lnCols[VX_MAX_REGIONS] = {mcEndCols[0] - mcStartCols[0] + 1};
        const int lnResult =
            VXSetAreaEx(mcTiming.Handle(), kSingleRegion, lnStartRows, lnStartCols, lnRows, lnCols);
        if (lnResult != VXRC_OK) return lnResult;
    }
    mbSingle = true;
    // Then sets the area by start row, start column, row count and column count: rows 10 to 109
    // and columns 0 to 2047 give 100 rows and 2048 columns.
    VXSetCCDArea(mcTiming.Handle(), mcStartRows[0], mcStartCols[0], mcEndRows[0] - mcStartRows[0] + 1,
                 mcEndCols[0] - mcStartCols[0] + 1);
    return VXRC_OK;
}

int tcAreaReadoutSettings::ProgramMultiROI()
{
    // mbSingle is cleared before the call, whatever its result.
    mbSingle = false;
    const int lnCount = mpUi->numROISB->value();
    int lnStartRows[VX_MAX_REGIONS] = {};
    int lnStartCols[VX_MAX_REGIONS] = {};
    int lnRows[VX_MAX_REGIONS] = {};
    int lnCols[VX_MAX_REGIONS] = {};
    for (int i = 0; i < lnCount; ++i)
    {
        lnStartRows[i] = mcStartRows[i];
        // Every band is sent with region 0's columns, which CheckCmvRegions has aligned.
        lnStartCols[i] = mcStartCols[0];
        lnRows[i] = mcEndRows[i] - mcStartRows[i] + 1;
        lnCols[i] = mcEndCols[0] - mcStartCols[0] + 1;
    }
    // Entries past lnCount stay zero.
    return VXSetAreaEx(mcTiming.Handle(), lnCount, lnStartRows, lnStartCols, lnRows, lnCols);
}

void tcAreaReadoutSettings::onExposureTimeChanged(double)
{
    // The timing reads the box itself, so the value passed in is not used.
    mcTiming.SendExposure();
}

void tcAreaReadoutSettings::onFrameIntervalTimeChanged(int)
{
    mcTiming.SendInterval();
}

bool tcAreaReadoutSettings::ReadRegister(int anRegister, int& arValue)
{
    // The record is the register number in the first element; the value comes back in the second.
    int lnRecord[2] = {anRegister, 0};
    const int lnResult = VXEngineeringCommand(mcTiming.Handle(), ENGCMD_READ32, lnRecord);
    if (lnResult != VXRC_OK)
    {
        Log(QStringLiteral("Calling VXEngineeringCommand(%1) : %2").arg(int(ENGCMD_READ32)).arg(lnResult));
        return false;
    }
    // Only the low byte is kept.
    arValue = lnRecord[1] & kByteMask;
    return true;
}

void tcAreaReadoutSettings::WriteRegister(int anRegister, int anValue)
{
    int lnRecord[2] = {anRegister, anValue};
    // The write's result is not reported.
    VXEngineeringCommand(mcTiming.Handle(), ENGCMD_WRITE32, lnRecord);
}

void tcAreaReadoutSettings::onInterleavedModeChecked(bool abOn)
{
    // Without a camera neither the exposure 2 box nor the register changes.
    if (mcTiming.Handle() < 0) return;
    int lnHdr = 0;
    // Read first so that only the HDR bit is changed when writing back.
    const bool lbRead = ReadRegister(msRules.HdrRegister, lnHdr);
    mpUi->exposure2SpinBox->setEnabled(abOn);
    // Exposure 2 is written on every toggle, in either direction, even when the HDR read failed.
    onExposure2TimeChanged(mpUi->exposure2SpinBox->value());
    // Writing back a register that could not be read would write whatever was in the record.
    if (!lbRead) return;
    // Sets or clears kCmvHdrBit and keeps every other bit as read.
    WriteRegister(msRules.HdrRegister, abOn ? (lnHdr | kCmvHdrBit) : (lnHdr & ~kCmvHdrBit));
}

void tcAreaReadoutSettings::onExposure2TimeChanged(double)
{
    // Nothing is written while the page is hidden or without a camera; showEvent does not call
    // this, so exposure 2 waits for the next change or mode toggle.
    if (!isVisible() || mcTiming.Handle() < 0) return;
    uint32_t lnExposure1 = 0;
    // Exposure 1 is assembled low byte first from consecutive registers: first bytes 0x10 and 0x27
    // with the rest 0 give 0x2710 = 10000 units.
    for (int i = 0; i < kCmvExposureBytes; ++i)
    {
        int lnByte = 0;
        // Any failed byte read abandons the write.
        if (!ReadRegister(msRules.Exposure1Register + i, lnByte)) return;
        lnExposure1 |= uint32_t(lnByte) << (kByteBits * i);
    }
    // Exposure 2 in register units is derived from exposure 1's units and the two box times; an
    // empty result means nothing is written.
    const std::optional<uint32_t> lnExposure2 =
        CmvExposure2Units(lnExposure1, mpUi->exposureSpinBox->value(), mpUi->exposure2SpinBox->value());
    if (!lnExposure2) return;
    // Written low byte first, the same way exposure 1 was read.
    for (int i = 0; i < kCmvExposureBytes; ++i)
        WriteRegister(msRules.Exposure2Register + i, int((*lnExposure2 >> (kByteBits * i)) & kByteMask));
}

void tcAreaReadoutSettings::showEvent(QShowEvent* apEvent)
{
    // The base event first, then the exposure box value is sent on each show.
    QWidget::showEvent(apEvent);
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
