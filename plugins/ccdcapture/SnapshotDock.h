// SnapshotDock.h - the CCD capture dock "Snapshot Control": area and binned capture (single,
// counted, continuous), stop, sensor clear, the camera's test pattern, background measurement and
// subtraction, and the image information window. It calls the camera library with the host's
// current handle, takes every image the main window relays, and is the image and plot source the
// display plugins pull from.
#pragma once

#include "BackgroundImageSources.h"
#include "CaptureDock.h"
#include "CapturePlotChooser.h"
#include "IntCamImage.h"

#include <QString>

class tcBinReadoutSettings;
class tcTestPatternDialog;

namespace Ui
{
class SnapshotControlWidget;
}

class tcSnapshotDock : public tcCaptureDock
{
    Q_OBJECT

public:
    // Image sources: the index is the position in GetImageSourceNames (BackgroundImageSources.h).
    enum teImageSource
    {
        keSourceRaw = keBackgroundSourceRaw,
        keSourceNoiseArea = keBackgroundSourceNoiseArea,
        keSourceNoiseBinned = keBackgroundSourceNoiseBinned,
        keSourceCorrectedArea = keBackgroundSourceCorrectedArea,
        keSourceCorrectedBinned = keBackgroundSourceCorrectedBinned,
        keSourceCount = keBackgroundSourceCount
    };
    // Plot kinds: the low byte of a plot id; the index above it is a frame row or column.
    enum tePlotKind
    {
        kePlotRowRaw = tcCapturePlotChooser::kePlotRowRaw,
        kePlotColumnRaw = tcCapturePlotChooser::kePlotColumnRaw,
        kePlotRowCorrected = tcCapturePlotChooser::kePlotRowCorrected,
        kePlotColumnCorrected = tcCapturePlotChooser::kePlotColumnCorrected
    };

    // apParent is the main window; anKey the key the host loaded the plugin under.
    tcSnapshotDock(QWidget* apParent, int anKey);
    ~tcSnapshotDock() override;

    // "ShowInfo" and "InfoGeometry": the image information window; "ExposureTime" and
    // "FrameInterval" of the area page, "BinnedExposureTime" and "BinnedFrameInterval" of the
    // binned page.
    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    bool HasImageSources() const override;
    QStringList GetImageSourceNames() const override;
    // A copy of the image of that source; an empty image for any other index.
    tcIntCamImage GetImage(int anSource) override;
    bool HasPlots() const override;
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;
    // A row (kinds 1 and 3, and unknown kinds) or column (2 and 4) of the raw image (1, 2) or of the
    // corrected image of the raw image's kind (3, 4), over the raw image's whole frame width or
    // height; values the image does not hold are 0. False for an index outside the raw image.
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                     QVarLengthArray<double, 256>& arY) override;
    // {kind, index} -> (index << 8) | kind with the title and axis labels, the kind taken from the
    // low byte of its parameter; -1 for another kind, an index outside 0..kMaxPlotIndex or another
    // number of parameters ("y-label" is set for another kind all the same).
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    // {kind, index} as decimal texts; empty for -1.
    QStringList DecodePlotId(int anPlotId) const override;

    // The base's reserved slot of the same name stays reachable beside the dock's own.
    using PravixWidget::onImageCallbackReceived;

    // The background step for a raw image, run for every image while background subtraction is on.
    void ProcessBackground(const tcIntCamImage& acRaw);

    // The background state, for the tests and the image sources.
    const tsBackground& AreaBackground() const { return mcAreaBackground; }
    const tsBackground& BinnedBackground() const { return mcBinnedBackground; }

signals:
    // Takes the place of the base's slot of the same name: calling it announces the handle to the
    // readout pages.
    void CameraHandleChanged(int anHandle) override;

public slots:
    // GUI thread, from the main window's relay ImageCallbackReceived (its callback bridge takes
    // the image off the camera's receive thread): stores the image, reports it, runs the
    // background step while subtraction is on, and announces images and plots.
    void onImageCallbackReceived(const tcIntCamImage& acImage);
    // GUI thread, from the Capture, Clear and Abort buttons.
    void onCaptureButtonPressed();
    void onClearButtonPressed();
    // GUI thread, from the main window's CameraHandleChanged (and once at construction).
    void onCameraHandleChanged(int anHandle);
    // GUI thread, from the dock's controls.
    void onContinuousClicked(int anState);
    void onStopCaptureClicked();
    void onConfigBinningClicked();
    void onCaptureTypeToggled(bool abChecked);
    void onTestPatternConfigClicked();
    void onTestPatternClicked(bool abChecked);
    void onMeasureDarkCurrentClicked();

private:
    // VXClearCCD's arguments: the Clear button's cycles, the measurement's, and the second argument.
    static constexpr int kClearButtonCycles = 1;
    static constexpr int kMeasureClearCycles = 4;
    static constexpr int kClearSecondArgument = 0;

    // "<file>:<line> [<function>] <text>", the form of the read calls' log lines and failures.
    static QString Prefixed(const char* acFile, int anLine, const char* acFunction, const QString& acText);
    // Starts a read of the chosen readout kind; logs it under acFunction and returns the result.
    int StartRead(unsigned short anFrames, unsigned short anClears, int anLine, const char* acFunction);
    // The background of the image's kind: area for VX_IMAGE_TYPE_AREA, binned for every other type.
    tsBackground& BackgroundOf(const tcIntCamImage& acImage);
    // "Background Valid" when the chosen readout kind has a background, else "Background Invalid".
    void ShowBackgroundState() override;

    Ui::SnapshotControlWidget* mpUi;
    int mnKey;
    tsBackground mcAreaBackground;
    tsBackground mcBinnedBackground;
    int mnAreaPage = -1;
    int mnBinnedPage = -1;
    tcTestPatternDialog* mpTestPattern = nullptr;
    tcBinReadoutSettings* mpBinnedPage = nullptr;
};
