// ImgStatsPlotChooser.cpp - filling, presetting and ranging the statistics plot chooser.
#include "ImgStatsPlotChooser.h"

#include "CheckedConnect.h"
#include "ImgStatsWidget.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>

namespace
{
// The bin-count spin box runs from 32 to 2048 in steps of 32.
constexpr int kMinBins = 32;
constexpr int kMaxBins = 2048;
constexpr int kBinStep = 32;

// Entry i is plot kind i + 1; the texts are only marked here and are translated through tr in the
// constructor, in the "tcImgStatsPlotChooser" context.
const char* const kEntryTexts[tcImgStatsWidget::kPlotKindCount] = {
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "StdDev by Row"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "StdDev by Column"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "Mean by Row"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "Mean by Column"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "Data by Row"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "Data by Column"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "FFT by Row"),
    QT_TRANSLATE_NOOP("tcImgStatsPlotChooser", "Histogram"),
};
} // namespace

tcImgStatsPlotChooser::tcImgStatsPlotChooser(tcImgStatsWidget* apSource, int anPlotId)
    : PlotChooserWidget(apSource), mpSource(apSource)
{
    // The base widget's entries are dropped so that the list holds only this dock's kinds.
    mpSourceCombo->clear();
    for (int i = 0; i < tcImgStatsWidget::kPlotKindCount; ++i)
        mpSourceCombo->addItem(QIcon(), tr(kEntryTexts[i]), i + 1);
    ConnectChecked(mpSourceCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(onComboChange(int)));
    mpLabel1->setText(QString());
    mpSpinBox1->setValue(0);
    mpLabel2->hide();
    mpSpinBox2->hide();
    SelectPlotId(anPlotId);
    // The spin box is connected only after the preset, so SelectPlotId's setValue announces
    // nothing through onSpin1Change.
    ConnectChecked(mpSpinBox1, SIGNAL(valueChanged(int)), this, SLOT(onSpin1Change(int)));
    // When nothing was preset, this still sets mnKind and the range for the first entry.
    onComboChange(mpSourceCombo->currentIndex());
}

tcImgStatsPlotChooser::~tcImgStatsPlotChooser() = default;

int tcImgStatsPlotChooser::GetPlotId(tmStringMap& arMeta)
{
    // A kind of -1 means that no entry has been handled yet.
    if (mnKind == -1 || !mpSource) return kNoPlotId;
    return mpSource->EncodePlotId(QVector<int>{mnKind, mpSpinBox1->value()}, arMeta);
}

void tcImgStatsPlotChooser::SelectPlotId(int anPlotId)
{
    if (anPlotId == kNoPlotId || !mpSource) return;
    const QStringList lcTexts = mpSource->DecodePlotId(anPlotId);
    if (lcTexts.size() != kPlotIdParamCount) return;
    // Kinds are stored 1-based, so kind 1 is combo entry 0.
    const int lnEntry = lcTexts.at(0).toInt() - 1;
    // An unknown kind would leave the combo without a choice.
    if (lnEntry < 0 || lnEntry >= mpSourceCombo->count()) return;
    mpSourceCombo->setCurrentIndex(lnEntry);
    // The range has to follow the new kind before the index is set; otherwise setValue would clamp
    // a bin count such as 256 to a row range.
    onComboChange(mpSourceCombo->currentIndex());
    mpSpinBox1->setValue(lcTexts.at(1).toInt());
}

void tcImgStatsPlotChooser::onComboChange(int anIndex)
{
    if (anIndex == -1 || !mpSource) return;
    mnKind = mpSourceCombo->itemData(anIndex).toInt();
    const tcDoubleCamImage& lrImage = mpSource->CurrentImage();
    QString lcLabel;
    int lnMin = 0;
    int lnMax = 0;
    int lnStep = 1;
    switch (mnKind)
    {
    case tcImgStatsWidget::kePlotStdDevByRow:
    case tcImgStatsWidget::kePlotMeanByRow:
    case tcImgStatsWidget::kePlotDataByRow:
    case tcImgStatsWidget::kePlotFftByRow:
        lcLabel = tr("Row");
        // qMax keeps the maximum at 0 for an image without rows, instead of -1.
        lnMax = qMax(lrImage.ActiveRows - 1, 0);
        break;
    case tcImgStatsWidget::kePlotStdDevByColumn:
    case tcImgStatsWidget::kePlotMeanByColumn:
    case tcImgStatsWidget::kePlotDataByColumn:
        lcLabel = tr("Column");
        lnMax = qMax(lrImage.ActiveCols - 1, 0);
        break;
    case tcImgStatsWidget::kePlotHistogram:
        lcLabel = tr("Bins");
        lnMin = kMinBins;
        lnMax = kMaxBins;
        lnStep = kBinStep;
        break;
    default:
        break;
    }
    if (lcLabel.isEmpty())
    {
        mpLabel1->hide();
        mpSpinBox1->hide();
    }
    else
    {
        mpLabel1->setText(lcLabel);
        // setRange clamps the current value: after Histogram with 256 bins, a row kind on a
        // 100-row image shows 99.
        mpSpinBox1->setRange(lnMin, lnMax);
        mpSpinBox1->setSingleStep(lnStep);
        mpLabel1->show();
        mpSpinBox1->show();
    }
    // The choice is announced on every call, including the call from the constructor.
    emit Changed();
}

void tcImgStatsPlotChooser::onSpin1Change(int /*anValue*/)
{
    emit Changed();
}
