// AreaReadoutSettings.h - the CMV readout page: exposure 1, the HDR interleaved mode and exposure 2
// (written into the sensor's registers), the frame interval, and the regions an area read returns:
// one region, or two to eight row bands that share region 0's columns. The regions are aligned to
// the sensor's rules and programmed into the camera when the dock asks (programROI). Every library
// call is reported as a log line through LogInfo.
#pragma once

#include "CmvSensorRules.h"
#include "ReadoutTiming.h"
#include "vxtypes.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace Ui
{
class AreaReadoutSettings;
}

class QShowEvent;

class tcAreaReadoutSettings : public QWidget
{
    Q_OBJECT

public:
    // At most this many regions, and so many entries in each region list.
    static constexpr int kMaxRegions = 8;

    // The parent is the dock: its CameraHandleChanged(int) signal drives the page.
    explicit tcAreaReadoutSettings(QWidget* apParent = nullptr);
    ~tcAreaReadoutSettings() override;

    // Checks and aligns the regions and programs them into the camera; 0 when they are there, -1
    // when the check refused them (with a warning box), else the library's result.
    int programROI();

    // Region i as first and last sensor row and column (inclusive), for the tests.
    struct tsRegion
    {
        int StartRow = 0;
        int StartCol = 0;
        int EndRow = 0;
        int EndCol = 0;
    };
    tsRegion Region(int anIndex) const;
    bool CameraHoldsSingleRegion() const { return mbSingle; }

signals:
    void LogInfo(QString& arText);

public slots:
    // GUI thread, from the dock's CameraHandleChanged.
    void onCameraHandleChanged(int anHandle);
    // GUI thread, from the page's controls.
    void onStartRowChanged(int anValue);
    void onStartColChanged(int anValue);
    void onUpdateReadArea(int anValue);
    void onExposureTimeChanged(double afValue);
    void onExposure2TimeChanged(double afValue);
    void onFrameIntervalTimeChanged(int anValue);
    void onROITypeChanged();
    void onNumROIChanged(int anCount);
    void onRegionChanged(int anIndex);
    void onFullROIClicked();
    void onInterleavedModeChecked(bool abOn);

protected:
    // Showing the page sends its exposure and frame interval.
    void showEvent(QShowEvent* apEvent) override;

private:
    void Log(const QString& acText);
    void EnableControls(bool abOn);
    // Reads the camera's regions into the lists and the controls; the library's result.
    int GetCameraROIState();
    // The region check of programROI: aligns region 0's columns for the rows of all regions and
    // refuses regions that are empty or not inside the sensor. 0 or -1.
    int CheckCmvRegions();
    void SetRegion(int anIndex, int anStartRow, int anStartCol, int anWidth, int anHeight);
    int ProgramSingleROI();
    int ProgramMultiROI();
    // Regions in use: 1 with Single ROI, else the region count.
    int RegionCount() const;
    // One 8-bit sensor register; false (logged) when the read failed.
    bool ReadRegister(int anRegister, int& arValue);
    void WriteRegister(int anRegister, int anValue);
    // The refusal box of the region check.
    void RefuseArea(const QString& acReason);
    // "Region <n> (rows <first> to <last>)" for region anIndex.
    QString BandText(int anIndex) const;

    Ui::AreaReadoutSettings* mpUi;
    tcReadoutTiming mcTiming;
    std::vector<int> mcStartRows;
    std::vector<int> mcStartCols;
    std::vector<int> mcEndRows;
    std::vector<int> mcEndCols;
    bool mbSingle = false;
    bool mbApplyEdits = true;
    TVXCameraHardware msHardware{};
    tsCmvSensorRules msRules;
};
