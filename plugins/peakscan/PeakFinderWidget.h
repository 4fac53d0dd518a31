// PeakFinderWidget.h - the "Image Peaks" dock: finds the highest peaks of a row profile (one sensor
// row, or the mean of the window rows) of the last image and lists their rank, centroid and value.
// The search itself is in PeakSearch.h; this class wires it to the form and the host. Every slot
// runs on the GUI thread.
#pragma once

#include "IntCamImage.h"
#include "PeakFinderForm.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <vector>

class MainAppIface;

class tcPeakFinderWidget : public PravixWidget
{
    Q_OBJECT

public:
    // The table's columns.
    enum teColumn
    {
        keColumnPeak = 0,
        keColumnPixel = 1,
        keColumnValue = 2,
    };

    tcPeakFinderWidget(QWidget* apParent, int anPluginKey);
    ~tcPeakFinderWidget() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    // Finds the peaks of the image's profile and fills the table (nothing for an image without
    // pixels).
    void ComputePeaks(const tcIntCamImage& acImage);

    const tsPeakFinderForm& Form() const { return mcForm; }
    const std::vector<int>& PeakList() const { return mcPeaks; }

signals:
    void StatusUpdate(const QString& acText);

private slots:
    void OnImageCallbackReceived(const tcIntCamImage& acImage);
    void OnCameraHandleChanged(int anHandle);
    void OnRowChanged(int anValue);
    void OnNumPeaksChanged(int anValue);
    void onThresholdChanged(int anValue);
    void OnAutoToggled(bool abOn);
    void OnCompute();

protected:
    void showEvent(QShowEvent* apEvent) override;

private:
    void InitPeakTable();
    void SetCell(int anRow, int anColumn, const QVariant& acValue);

    tsPeakFinderForm mcForm;
    MainAppIface* mpHost = nullptr;
    TVXCameraHardware mcHardware{};
    tcIntCamImage mcImage;
    std::vector<int> mcPeaks;
    int mnThreshold = 600; // counts
    int mnCameraHandle = -1;
    int mnPluginKey = 0;
    int mnRow = 0;         // -1: the mean of the window rows
    int mnPeakCount = 20;  // N: peaks kept and table rows
    bool mbAuto = false;
};
