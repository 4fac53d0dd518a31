// ImgStatsForm.cpp - building the statistics dock's controls.
#include "ImgStatsForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// This is only the starting size given to resize; the layouts built below may grow the widget from
// there.
constexpr int kInitialWidthPx = 356;
constexpr int kInitialHeightPx = 404;
// Read-only fields show computed figures and are never edited; the width keeps six significant
// digits readable.
constexpr int kFieldMinWidthPx = 75;
constexpr int kPlotBoxMarginPx = 3;
constexpr int kSpinMax = 99;        // cutoff, window and the margins until a camera says more
// The kernel size spin box allows 3 to 9 pixels and starts at 5.
constexpr int kKernelMin = 3;
constexpr int kKernelMax = 9;
constexpr int kDefaultKernel = 5;

// Every text of the form goes through one context, and ClearFigures in tcImgStatsWidget uses the
// same context for the idle image text, so they share translations.
QString Tr(const char* acText)
{
    return QCoreApplication::translate("ImgStatsWidget", acText);
}

// The label is a child of apParent and is deleted with it; its object name lets it be found by
// name.
QLabel* Label(QWidget* apParent, const char* acName, const char* acText)
{
    auto* lpLabel = new QLabel(Tr(acText), apParent);
    lpLabel->setObjectName(QLatin1String(acName));
    return lpLabel;
}

// The field is read-only; it is filled from outside, either with a number or with the "N/A" text.
QLineEdit* Field(QWidget* apParent, const char* acName, const char* acToolTip)
{
    auto* lpField = new QLineEdit(apParent);
    lpField->setObjectName(QLatin1String(acName));
    lpField->setReadOnly(true);
    lpField->setMinimumWidth(kFieldMinWidthPx);
    lpField->setToolTip(Tr(acToolTip));
    return lpField;
}

// The range is set before the value because QSpinBox clamps a value to its current range.
QSpinBox* Spin(QWidget* apParent, const char* acName, int anMin, int anMax, int anValue, const char* acSuffix)
{
    auto* lpSpin = new QSpinBox(apParent);
    lpSpin->setObjectName(QLatin1String(acName));
    lpSpin->setRange(anMin, anMax);
    lpSpin->setValue(anValue);
    lpSpin->setSuffix(Tr(acSuffix));
    return lpSpin;
}
} // namespace

// The grid inside the Enable group has five columns (0 to 4); column 4 is left free on the upper
// rows by giving the right-hand fields two columns.
void tsImgStatsForm::Setup(QWidget* apWidget)
{
    apWidget->resize(kInitialWidthPx, kInitialHeightPx);
    apWidget->setWindowTitle(Tr("Image Noise Statistics"));
    auto* lpOuter = new QVBoxLayout(apWidget);

    mpImageSourceButton = new QPushButton(Tr("Source: None"), apWidget);
    mpImageSourceButton->setObjectName(QStringLiteral("mpImageSourceButton"));
    lpOuter->addWidget(mpImageSourceButton);

    mpEnableGroup = new QGroupBox(Tr("Enable"), apWidget);
    mpEnableGroup->setObjectName(QStringLiteral("mpEnableGroup"));
    // Toggling this checkable group reaches OnEnabledToggled, which enables or disables every
    // widget found under it.
    mpEnableGroup->setCheckable(true);
    auto* lpGrid = new QGridLayout(mpEnableGroup);
    // Everything below is parented to the group, so findChildren on the group reaches all of it,
    // including the plot box.
    QWidget* g = mpEnableGroup;

    // The cutoff starts at kDefaultCutoff, which is 20 counts.
    mpPeakCutoff = Spin(g, "mpPeakCutoff", 0, kSpinMax, kDefaultCutoff, "cnts");
    mpPeakCutoff->setToolTip(Tr("Paek cutoff value for noise computation (values more than Peak Cutoff higher "
                                "than the local mean get clipped)"));
    mpWindow = Spin(g, "mpWindow", 0, kSpinMax, kDefaultWindow, "px");
    mpWindow->setPrefix(Tr("+/- "));
    mpWindow->setToolTip(Tr("Window size for computing Noise"));
    lpGrid->addWidget(Label(g, "label_16", "Peak Cutoff"), 0, 0);
    lpGrid->addWidget(mpPeakCutoff, 0, 1);
    lpGrid->addWidget(Label(g, "label_17", "Window"), 0, 2);
    // The window spans columns 3 and 4 (one row, two columns), as the average fields below do.
    lpGrid->addWidget(mpWindow, 0, 3, 1, 2);

    // The current field and the average field of each figure share one tooltip.
    const char* const kMeanTip = "Average pixel value of defined image area.";
    const char* const kNoiseTip = "Standard of Deviation of area in question.";
    mpMean = Field(g, "mpMean", kMeanTip);
    mpAveMean = Field(g, "mpAveMean", kMeanTip);
    mpNoise = Field(g, "mpNoise", kNoiseTip);
    mpAveNoise = Field(g, "mpAveNoise", kNoiseTip);
    lpGrid->addWidget(Label(g, "label", "Mean:"), 1, 0);
    lpGrid->addWidget(mpMean, 1, 1);
    lpGrid->addWidget(Label(g, "label_18", "Ave:"), 1, 2);
    lpGrid->addWidget(mpAveMean, 1, 3, 1, 2);
    lpGrid->addWidget(Label(g, "label_2", "Noise:"), 2, 0);
    lpGrid->addWidget(mpNoise, 2, 1);
    lpGrid->addWidget(Label(g, "label_19", "Ave:"), 2, 2);
    lpGrid->addWidget(mpAveNoise, 2, 3, 1, 2);

    // This label starts empty; UpdateAverages in tcImgStatsWidget writes the image count into it.
    mpNumberOfAves = new QLabel(g);
    mpNumberOfAves->setObjectName(QStringLiteral("mpNumberOfAves"));
    mpResetAves = new QPushButton(Tr("Reset Averages"), g);
    mpResetAves->setObjectName(QStringLiteral("mpResetAves"));
    lpGrid->addWidget(mpNumberOfAves, 3, 0, 1, 2);
    lpGrid->addWidget(mpResetAves, 3, 2, 1, 3);

    // This field shows the count Counts[2] as a number, while the rows below show percentages.
    mp3Sigma = Field(g, "mp3Sigma", "Number of pixels that exceed 3 sigma.");
    lpGrid->addWidget(Label(g, "label_3", "> 3 sigma:"), 4, 0);
    lpGrid->addWidget(mp3Sigma, 4, 1);
    lpGrid->addWidget(Label(g, "label_15", "[Ideal value for white noise]"), 4, 2, 1, 3);

    // Field holds the address of a form member, so the loop below stores each new edit into that
    // member.
    struct tsPercentRow
    {
        QLineEdit** Field;
        const char* Name;
        const char* LabelName;
        const char* Text;
        const char* ToolTip;
        const char* IdealName;
        const char* Ideal;
    };
    // There are four rows for 1 to 4 sigma, in the order ShowNoiseStats fills its percent fields;
    // the ideal values are only label text.
    const tsPercentRow kRows[] = {
        {&mpGt1Sigma, "mpGt1Sigma", "label_4", "% > 1 sigma:", "Percent number of pixels that exceed 1 sigma.",
         "label_8", "~32%"},
        {&mpGt2Sigma, "mpGt2Sigma", "label_5", "% > 2 sigma:", "Percent number of pixels that exceed 2 sigma.",
         "label_9", "~4.5%"},
        {&mpGt3Sigma, "mpGt3Sigma", "label_6", "% > 3 sigma:", "Percent number of pixels that exceed 3 sigma.",
         "label_10", "~.25%"},
        {&mpGt4Sigma, "mpGt4Sigma", "label_7", "% > 4 sigma:", "Percent number of pixels that exceed 4 sigma.",
         "label_11", "~0.006%"},
    };
    // Rows 0 to 4 hold the cutoff and window, mean, noise, averages and the 3 sigma count, so the
    // percent rows are 5 to 8.
    constexpr int kFirstPercentRow = 5;
    // The bound of 4 matches the four entries of kRows.
    for (int i = 0; i < 4; ++i)
    {
        const tsPercentRow& r = kRows[i];
        *r.Field = Field(g, r.Name, r.ToolTip);
        lpGrid->addWidget(Label(g, r.LabelName, r.Text), kFirstPercentRow + i, 0);
        lpGrid->addWidget(*r.Field, kFirstPercentRow + i, 1);
        lpGrid->addWidget(Label(g, r.IdealName, r.Ideal), kFirstPercentRow + i, 2);
    }
    auto* lpLine = new QFrame(g);
    lpLine->setObjectName(QStringLiteral("line"));
    lpLine->setFrameShape(QFrame::VLine);
    lpLine->setFrameShadow(QFrame::Sunken);
    // The sunken vertical line spans rows 5 to 8 in column 3, between the ideal values and the
    // margin boxes.
    lpGrid->addWidget(lpLine, kFirstPercentRow, 3, 4, 1);

    // The margins sit beside the 3 and 4 sigma rows; built disabled, freed by "Enable".
    auto* lpXBox = new QHBoxLayout;
    mpXMargin = Spin(g, "mpXMargin", 0, kSpinMax, 0, "px");
    mpXMargin->setEnabled(false);
    lpXBox->addWidget(Label(g, "label_12", "X margin:"));
    lpXBox->addWidget(mpXMargin);
    lpGrid->addLayout(lpXBox, kFirstPercentRow + 2, 4);
    auto* lpYBox = new QHBoxLayout;
    mpYMargin = Spin(g, "mpYMargin", 0, kSpinMax, 0, "px");
    mpYMargin->setEnabled(false);
    lpYBox->addWidget(Label(g, "label_13", "Y Margin:"));
    lpYBox->addWidget(mpYMargin);
    lpGrid->addLayout(lpYBox, kFirstPercentRow + 3, 4);

    // The plot box is a child of the group, so it is disabled with it; ShowGenerating reaches this
    // box through the Generate button's parentWidget to set the busy cursor.
    auto* lpPlotBox = new QGroupBox(Tr("Plot Statistics"), g);
    lpPlotBox->setObjectName(QStringLiteral("groupBox"));
    auto* lpPlotRow = new QHBoxLayout(lpPlotBox);
    lpPlotRow->setContentsMargins(kPlotBoxMarginPx, kPlotBoxMarginPx, kPlotBoxMarginPx, kPlotBoxMarginPx);
    mpKernelSize = Spin(lpPlotBox, "mpKernelSize", kKernelMin, kKernelMax, kDefaultKernel, "px");
    mpGeneratePlotData = new QPushButton(Tr("Generate"), lpPlotBox);
    mpGeneratePlotData->setObjectName(QStringLiteral("mpGeneratePlotData"));
    mpGeneratePlotData->setToolTip(Tr("Click to generate Row wise FFT and other image stats for plot views."));
    mpAutoPlot = new QCheckBox(Tr("Auto"), lpPlotBox);
    mpAutoPlot->setObjectName(QStringLiteral("mpAutoPlot"));
    mpAutoPlot->setToolTip(Tr("Automatically compute image plot statistics when images are acquired"));
    lpPlotRow->addWidget(Label(lpPlotBox, "label_14", "Kernel Size:"));
    lpPlotRow->addWidget(mpKernelSize);
    lpPlotRow->addWidget(mpGeneratePlotData);
    lpPlotRow->addWidget(mpAutoPlot);
    // Row 9 spans all five grid columns.
    lpGrid->addWidget(lpPlotBox, 9, 0, 1, 5);
    lpOuter->addWidget(mpEnableGroup);

    // The expanding spacer pushes the image label to the bottom of the dock.
    lpOuter->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mpImageLabel = new QLabel(Tr("Image Information"), apWidget);
    mpImageLabel->setObjectName(QStringLiteral("mpImageLabel"));
    mpImageLabel->setFrameShape(QFrame::Box);
    lpOuter->addWidget(mpImageLabel);
}
