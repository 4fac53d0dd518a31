// ImgStatsWidget.h - the "Image Statistics" dock: follows one image source, shows the noise
// statistics of each of its images with running averages of mean and noise, and is a plot source
// of box-mean rows and columns, deviations, row spectra and histograms. The computations live in
// tcNoiseStatistics, tcStatsPlotArrays (made on a worker thread by tcPlotArraysWorker) and
// MakeHistogram; this class wires them to the form, the host and the source menu. Every slot runs on
// the GUI thread.
#pragma once

#include "DoubleCamImage.h"
#include "ImageFrame.h"
#include "ImageHistogram.h"
#include "ImgStatsForm.h"
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "SourceMenu.h"
#include "StatsPlotArrays.h"
#include "vxtypes.h"

#include <memory>

class MainAppIface;
class tcNoiseStatistics;
class tcPlotArraysWorker;

class tcImgStatsWidget : public PravixWidget
{
    Q_OBJECT

public:
    // The plot kinds of this source (low byte of a plot id).
    enum tePlotKind
    {
        kePlotStdDevByRow = 1,
        kePlotStdDevByColumn = 2,
        kePlotMeanByRow = 3,
        kePlotMeanByColumn = 4,
        kePlotDataByRow = 5,
        kePlotDataByColumn = 6,
        kePlotFftByRow = 7,
        kePlotHistogram = 8,
    };
    static constexpr int kPlotKindCount = 8;
    // A figure that could not be computed (translated).
    static const char* const kNotAvailableText;
    // The image label before an image of the selected source (the form's text).
    static const char* const kImageIdleText;

    tcImgStatsWidget(QWidget* apParent, int anPluginKey);
    ~tcImgStatsWidget() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    bool HasPlots() const override { return true; }
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY) override;
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    QStringList DecodePlotId(int anPlotId) const override;

    // Starts the plot arrays of the current image on the worker thread (the "Generate" button, and
    // each analysed image with "Auto"); while they are made, "Generate" and the kernel size rest
    // and the plots keep the arrays they had. False when a job is still running.
    bool StartPlotArrays();
    bool GeneratingPlots() const;
    // The histogram of the selected source's image now: the point count, 0 without one.
    int GenerateHistogram(int anBins, tmPlotArray& arX, tmPlotArray& arY);
    // Noise statistics of the image into the fields (nothing for an image without pixels).
    void UpdateNoiseStats(const tcDoubleCamImage& acImage);
    void UpdateNoiseStats(const tcIntCamImage& acImage);

    // For the chooser and tests: the current image with double pixels, made on first use.
    const tcDoubleCamImage& CurrentImage() const;
    const tcStatsPlotArrays& PlotArrays() const { return mcPlots; }
    const tcSourceData& SelectedSource() const { return mcSelected; }
    QList<tcSourceData*> SourceEntries() const { return mpSources->Entries(); }
    QMenu* SourceMenu() const { return mpSources->Menu(); }
    const tsImgStatsForm& Form() const { return mcForm; }
    unsigned AverageCount() const { return mnAverageCount; }
    double AverageMean() const { return mrAverageMean; }
    double AverageNoise() const { return mrAverageNoise; }

signals:
    void StatusUpdate(const QString& acText);

public slots:
    void onImageReady(PravixWidget* apSource, int anIndex) override;
    void onNewPlugin(PravixWidget* apWidget) override;
    void onPluginDestroyed() override;
    void OnImageSourceClicked();
    void onSourceMenuItemClicked(QObject* apEntry);
    void OnImageCallbackReceived(const tcIntCamImage& acImage);
    void OnCameraHandleChanged(int anHandle);
    void OnPeakCutoffChanged(int anValue);
    void OnWindowChanged(int anValue);
    void OnXMarginChanged(int anValue);
    void OnYMarginChanged(int anValue);
    void OnEnabledToggled(bool abOn);
    void OnAutoToggled(bool abOn);
    void OnGeneratePlotData();
    void OnKernelSizeChange(int anValue);
    void OnResetAvesClicked();
    // The worker's arrays are done: take them, free the controls and announce the plots.
    void OnPlotArraysReady();

private:
    // Counts the last mean and noise into the running averages and shows them.
    void UpdateAverages();
    // The running averages start again (a new source or frame shape): nothing counted, none shown.
    void RestartAverages();
    // No figures at all: the selected source has no image yet.
    void ClearFigures();
    // "Generate" and the kernel size rest, and the plot box shows a busy cursor, while abBusy.
    void ShowGenerating(bool abBusy);
    // The figures of a computed engine into the fields.
    void ShowNoiseStats(const tcNoiseStatistics& acEngine, int64_t anPixels);
    // Makes acImage the current image (its double form follows when first asked for).
    void SetCurrentImage(const tcIntCamImage& acImage);
    // Selects the entry; a new source or image starts the figures again from its image, if any.
    void SelectSource(const tcSourceData& arEntry);
    // Runs afWork inside the widget's own settings group unless the host already opened it.
    template <typename F> void InOwnGroup(QSettings& arSettings, F afWork);

    tsImgStatsForm mcForm;
    MainAppIface* mpHost = nullptr;
    TVXCameraHardware mcHardware{};
    // The current image as it came, and its double form: the noise figures read the integer
    // pixels directly, so an image costs no conversion unless a plot asks for it.
    tcIntCamImage mcCurrentInts;
    mutable tcDoubleCamImage mcCurrentImage;
    mutable bool mbCurrentConverted = true;
    tcStatsPlotArrays mcPlots;
    std::unique_ptr<tcPlotArraysWorker> mpWorker;
    int mnPeakCutoff = 20;  // counts
    int mnWindow = 3;       // pixels
    int mnXMargin = 0;      // columns
    int mnYMargin = 0;      // rows
    int mnKernelSize = 5;   // pixels, box half-width of the plot statistics
    int mnCameraHandle = -1;
    int mnPluginKey = 0;
    bool mbEnabled = false;
    bool mbAutoPlot = false;
    unsigned mnAverageCount = 0;
    unsigned mnNoiseAverageCount = 0; // images averaged since a noise was first known
    double mrLastMean = 0.0;
    double mrLastNoise = 0.0;
    bool mbNoiseKnown = false; // a noise was computed since the averages started
    // The frame of the averaged images.
    tsImageFrame mcAveragedFrame;
    bool mbFrameAveraged = false;
    double mrAverageMean = 0.0;
    double mrAverageNoise = 0.0;
    tcSourceMenu* mpSources = nullptr;
    tcSourceData mcSelected;
};
