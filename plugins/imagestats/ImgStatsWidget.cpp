// ImgStatsWidget.cpp - the statistics dock's construction, its controls and the analysis of each
// image.
#include "ImgStatsWidget.h"

#include "CheckedConnect.h"
#include "MainAppIface.h"
#include "NoiseStatistics.h"
#include "PlotArraysWorker.h"
#include "PluginRecord.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalMapper>
#include <QSpinBox>

#include <limits>

namespace
{
const char* const kObjectName = "Image Statistics";
constexpr int kNumberDigits = 6; // mean, noise and counts: general format
constexpr int kAverageDecimals = 4;
constexpr double kPercent = 100.0;
} // namespace

const char* const tcImgStatsWidget::kNotAvailableText = QT_TR_NOOP("N/A");
const char* const tcImgStatsWidget::kImageIdleText = QT_TR_NOOP("Image Information");

tcImgStatsWidget::tcImgStatsWidget(QWidget* apParent, int anPluginKey)
    : PravixWidget(apParent), mnPluginKey(anPluginKey)
{
    mpSources = new tcSourceMenu(this, QStringLiteral("sourceMenu"));
    // Called on the worker's thread: the arrays are taken over on this one.
    mpWorker = std::make_unique<tcPlotArraysWorker>(
        [this]
        { QMetaObject::invokeMethod(this, &tcImgStatsWidget::OnPlotArraysReady, Qt::QueuedConnection); });
    setObjectName(QString::fromLatin1(kObjectName));
    mcForm.Setup(this);
    mpHost = qobject_cast<MainAppIface*>(apParent);

    ConnectChecked(mcForm.mpPeakCutoff, SIGNAL(valueChanged(int)), this, SLOT(OnPeakCutoffChanged(int)));
    ConnectChecked(mcForm.mpWindow, SIGNAL(valueChanged(int)), this, SLOT(OnWindowChanged(int)));
    ConnectChecked(mcForm.mpXMargin, SIGNAL(valueChanged(int)), this, SLOT(OnXMarginChanged(int)));
    ConnectChecked(mcForm.mpYMargin, SIGNAL(valueChanged(int)), this, SLOT(OnYMarginChanged(int)));
    ConnectChecked(mcForm.mpKernelSize, SIGNAL(valueChanged(int)), this, SLOT(OnKernelSizeChange(int)));
    ConnectChecked(mcForm.mpEnableGroup, SIGNAL(toggled(bool)), this, SLOT(OnEnabledToggled(bool)));
    ConnectChecked(mcForm.mpGeneratePlotData, SIGNAL(clicked()), this, SLOT(OnGeneratePlotData()));
    ConnectChecked(mcForm.mpResetAves, SIGNAL(clicked()), this, SLOT(OnResetAvesClicked()));
    ConnectChecked(mcForm.mpImageSourceButton, SIGNAL(clicked()), this, SLOT(OnImageSourceClicked()));
    ConnectChecked(mcForm.mpAutoPlot, SIGNAL(toggled(bool)), this, SLOT(OnAutoToggled(bool)));
    // mappedObject: Qt 5.15 deprecates mapped(QObject*).
    ConnectChecked(mpSources->Mapper(), SIGNAL(mappedObject(QObject*)), this,
                   SLOT(onSourceMenuItemClicked(QObject*)));
    if (mpHost)
    {
        ConnectChecked(apParent, SIGNAL(NewPluginLoaded(PravixWidget*)), this,
                       SLOT(onNewPlugin(PravixWidget*)));
        ConnectChecked(apParent, SIGNAL(ImageReady(PravixWidget*, int)), this,
                       SLOT(onImageReady(PravixWidget*, int)));
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(OnCameraHandleChanged(int)));
        ConnectChecked(this, SIGNAL(StatusUpdate(const QString&)), apParent,
                       SLOT(onStatusUpdate(const QString&)));
        ConnectChecked(this, SIGNAL(PlotReady(PravixWidget*, int)), apParent,
                       SIGNAL(PlotReady(PravixWidget*, int)));
    }

    QSettings lcSettings;
    LoadSettings(lcSettings);

    if (mpHost)
    {
        const int lnHandle = mpHost->GetCameraHandle();
        if (lnHandle >= 0) OnCameraHandleChanged(lnHandle);
        for (const tsPluginRecord* lpRecord : mpHost->GetPlugins())
            for (QWidget* lpWidget : lpRecord->Widgets)
                onNewPlugin(qobject_cast<PravixWidget*>(lpWidget));
    }
}

tcImgStatsWidget::~tcImgStatsWidget()
{
    // Waits for a running job while this object is whole; the call it may have queued goes with it.
    mpWorker.reset();
    QSettings lcSettings;
    SaveSettings(lcSettings);
    // The menu's entries take themselves off the entry list as they go: while the list still exists.
    delete mpSources;
}

void tcImgStatsWidget::OnImageCallbackReceived(const tcIntCamImage& acImage)
{
    mcForm.mpImageLabel->setText(acImage.Description());
    if (mbEnabled)
    {
        // The averages are of one frame: another shape (readout, binning, region) starts them again.
        const tsImageFrame lcFrame = tsImageFrame::Of(acImage);
        if (mbFrameAveraged && lcFrame != mcAveragedFrame) RestartAverages();
        mcAveragedFrame = lcFrame;
        mbFrameAveraged = true;
        SetCurrentImage(acImage);
        UpdateNoiseStats(mcCurrentInts);
        ++mnAverageCount;
        UpdateAverages();
        // While arrays are still being made, this image gets none; the plots follow the next one.
        if (mbAutoPlot) StartPlotArrays();
        emit PlotReady(this, kNoPlotId);
    }
    else
        // Only the histograms follow the source's image while the statistics rest.
        emit PlotReady(this, kePlotHistogram);
}

void tcImgStatsWidget::SetCurrentImage(const tcIntCamImage& acImage)
{
    mcCurrentInts = acImage;
    mbCurrentConverted = false;
}

const tcDoubleCamImage& tcImgStatsWidget::CurrentImage() const
{
    if (!mbCurrentConverted)
    {
        mcCurrentImage = tcDoubleCamImage(mcCurrentInts);
        mbCurrentConverted = true;
    }
    return mcCurrentImage;
}

void tcImgStatsWidget::UpdateNoiseStats(const tcDoubleCamImage& acImage)
{
    if (acImage.Pixels.isEmpty()) return;
    tcNoiseStatistics lcEngine(acImage);
    lcEngine.XMargin = mnXMargin;
    lcEngine.YMargin = mnYMargin;
    const int64_t lnPixels = lcEngine.Compute(mnPeakCutoff, mnWindow);
    ShowNoiseStats(lcEngine, lnPixels);
}

void tcImgStatsWidget::UpdateNoiseStats(const tcIntCamImage& acImage)
{
    tcNoiseStatistics lcEngine(acImage);
    if (!lcEngine.HasPixels()) return;
    lcEngine.XMargin = mnXMargin;
    lcEngine.YMargin = mnYMargin;
    const int64_t lnPixels = lcEngine.Compute(mnPeakCutoff, mnWindow);
    ShowNoiseStats(lcEngine, lnPixels);
}

void tcImgStatsWidget::ShowNoiseStats(const tcNoiseStatistics& acEngine, int64_t anPixels)
{
    // No region pixels: no mean (shown as "nan", and carried into the running average until it is
    // reset).
    mrLastMean = anPixels > 0 ? acEngine.GetMean() : std::numeric_limits<double>::quiet_NaN();
    mcForm.mpMean->setText(QString::number(mrLastMean, 'g', kNumberDigits));
    QLineEdit* const lpPercents[] = {mcForm.mpGt1Sigma, mcForm.mpGt2Sigma, mcForm.mpGt3Sigma,
                                     mcForm.mpGt4Sigma};
    // A noise of 0 was not computed (too few columns for the window, one row of a smooth spectrum,
    // no region): counts against it would call every pixel an outlier, and the last image's noise
    // is no figure of this one.
    if (acEngine.GetSigma() == 0.0)
    {
        for (QLineEdit* lpField : {mcForm.mpNoise, mcForm.mp3Sigma})
            lpField->setText(tr(kNotAvailableText));
        for (QLineEdit* lpField : lpPercents)
            lpField->setText(tr(kNotAvailableText));
        return;
    }
    mrLastNoise = acEngine.GetSigma();
    mbNoiseKnown = true;
    mcForm.mpNoise->setText(QString::number(mrLastNoise, 'g', kNumberDigits));
    mcForm.mp3Sigma->setText(QString::number(acEngine.Counts[2], 'g', kNumberDigits));
    for (size_t i = 0; i < tcNoiseStatistics::kCountLevels; ++i)
        lpPercents[i]->setText(
            QString::number(acEngine.Counts[i] / double(anPixels) * kPercent, 'g', kNumberDigits));
}

void tcImgStatsWidget::UpdateAverages()
{
    // The noise is averaged over the images since the first noise was known: before it there is
    // none to average.
    if (mbNoiseKnown) ++mnNoiseAverageCount;
    mrAverageMean = (mrLastMean - mrAverageMean) / double(mnAverageCount) + mrAverageMean;
    if (mnNoiseAverageCount > 0)
        mrAverageNoise = (mrLastNoise - mrAverageNoise) / double(mnNoiseAverageCount) + mrAverageNoise;
    mcForm.mpNumberOfAves->setText(tr("Ave of %1 images").arg(mnAverageCount));
    mcForm.mpAveMean->setText(QString::number(mrAverageMean, 'f', kAverageDecimals));
    mcForm.mpAveNoise->setText(mnNoiseAverageCount > 0
                                   ? QString::number(mrAverageNoise, 'f', kAverageDecimals)
                                   : tr(kNotAvailableText));
}

void tcImgStatsWidget::RestartAverages()
{
    mnAverageCount = 0;
    mnNoiseAverageCount = 0;
    mrLastMean = 0.0;
    mrLastNoise = 0.0;
    mbNoiseKnown = false;
    mrAverageMean = 0.0;
    mrAverageNoise = 0.0;
    mbFrameAveraged = false;
    mcForm.mpNumberOfAves->clear();
    mcForm.mpAveMean->clear();
    mcForm.mpAveNoise->clear();
}

void tcImgStatsWidget::ClearFigures()
{
    RestartAverages();
    SetCurrentImage(tcIntCamImage());
    for (QLineEdit* lpField : {mcForm.mpMean, mcForm.mpNoise, mcForm.mp3Sigma, mcForm.mpGt1Sigma,
                               mcForm.mpGt2Sigma, mcForm.mpGt3Sigma, mcForm.mpGt4Sigma})
        lpField->clear();
    // The form's own text, in the form's translation context.
    mcForm.mpImageLabel->setText(QCoreApplication::translate("ImgStatsWidget", kImageIdleText));
}

void tcImgStatsWidget::OnCameraHandleChanged(int anHandle)
{
    mnCameraHandle = anHandle;
    if (anHandle < 0) return;
    int lnSize = sizeof(mcHardware);
    if (VXGetCameraHardwareInfo(anHandle, &mcHardware, &lnSize) != VXRC_OK)
    {
        emit StatusUpdate(tr("Error: Unable to read camera hardware info"));
        return;
    }
    mcForm.mpXMargin->setMaximum(mcHardware.NumCols / 2);
    mcForm.mpYMargin->setMaximum(mcHardware.NumRows / 2);
}

void tcImgStatsWidget::OnPeakCutoffChanged(int anValue)
{
    mnPeakCutoff = anValue;
    UpdateNoiseStats(mcCurrentInts);
}

void tcImgStatsWidget::OnWindowChanged(int anValue)
{
    mnWindow = anValue;
    UpdateNoiseStats(mcCurrentInts);
}

void tcImgStatsWidget::OnXMarginChanged(int anValue)
{
    mnXMargin = anValue;
    UpdateNoiseStats(mcCurrentInts);
}

void tcImgStatsWidget::OnYMarginChanged(int anValue)
{
    mnYMargin = anValue;
    UpdateNoiseStats(mcCurrentInts);
}

void tcImgStatsWidget::OnEnabledToggled(bool abOn)
{
    mbEnabled = abOn;
    for (QWidget* lpChild : mcForm.mpEnableGroup->findChildren<QWidget*>())
        lpChild->setEnabled(abOn);
    if (GeneratingPlots()) ShowGenerating(true);
}

void tcImgStatsWidget::OnAutoToggled(bool abOn)
{
    mbAutoPlot = abOn;
}

void tcImgStatsWidget::OnGeneratePlotData()
{
    StartPlotArrays();
}

bool tcImgStatsWidget::StartPlotArrays()
{
    if (!mpWorker->Start(mcCurrentInts, mnKernelSize)) return false;
    ShowGenerating(true);
    return true;
}

bool tcImgStatsWidget::GeneratingPlots() const
{
    return mpWorker->Busy();
}

void tcImgStatsWidget::OnPlotArraysReady()
{
    if (!mpWorker->Collect(mcPlots)) return;
    ShowGenerating(false);
    emit PlotReady(this, kNoPlotId);
}

void tcImgStatsWidget::ShowGenerating(bool abBusy)
{
    const bool lbFree = !abBusy && mcForm.mpEnableGroup->isChecked();
    mcForm.mpGeneratePlotData->setEnabled(lbFree);
    mcForm.mpKernelSize->setEnabled(lbFree);
    QWidget* lpPlotBox = mcForm.mpGeneratePlotData->parentWidget();
    if (abBusy)
        lpPlotBox->setCursor(Qt::BusyCursor);
    else
        lpPlotBox->unsetCursor();
}

void tcImgStatsWidget::OnKernelSizeChange(int anValue)
{
    mnKernelSize = anValue;
}

void tcImgStatsWidget::OnResetAvesClicked()
{
    mnAverageCount = 1;
    // UpdateAverages counts the last noise once, when there is one.
    mnNoiseAverageCount = 0;
    mrAverageMean = mrLastMean;
    mrAverageNoise = mrLastNoise;
    UpdateAverages();
}
