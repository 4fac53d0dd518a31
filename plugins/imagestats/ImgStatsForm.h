// ImgStatsForm.h - the image statistics dock's form "ImgStatsWidget": the source button, the
// "Enable" group (cutoff and window, mean and noise with their averages, the sigma counts with
// their ideal values, the margins, the "Plot Statistics" box) and the image label. Built in code,
// texts in the translation context "ImgStatsWidget".
#pragma once

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The peak cutoff (counts) and the peak window (pixels) of a new dock.
constexpr int kDefaultCutoff = 20;
constexpr int kDefaultWindow = 3;

struct tsImgStatsForm
{
    // Builds the controls into apWidget (which gets the vertical layout and the window title).
    void Setup(QWidget* apWidget);

    QPushButton* mpImageSourceButton = nullptr;
    QGroupBox* mpEnableGroup = nullptr;
    QSpinBox* mpPeakCutoff = nullptr;
    QSpinBox* mpWindow = nullptr;
    QLineEdit* mpMean = nullptr;
    QLineEdit* mpAveMean = nullptr;
    QLineEdit* mpNoise = nullptr;
    QLineEdit* mpAveNoise = nullptr;
    QLabel* mpNumberOfAves = nullptr;
    QPushButton* mpResetAves = nullptr;
    QLineEdit* mp3Sigma = nullptr;
    QLineEdit* mpGt1Sigma = nullptr;
    QLineEdit* mpGt2Sigma = nullptr;
    QLineEdit* mpGt3Sigma = nullptr;
    QLineEdit* mpGt4Sigma = nullptr;
    QSpinBox* mpXMargin = nullptr;
    QSpinBox* mpYMargin = nullptr;
    QSpinBox* mpKernelSize = nullptr;
    QPushButton* mpGeneratePlotData = nullptr;
    QCheckBox* mpAutoPlot = nullptr;
    QLabel* mpImageLabel = nullptr;
};
