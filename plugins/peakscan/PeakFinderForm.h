// PeakFinderForm.h - the peak finder dock's form "PeakFinderWidget": row and number of peaks,
// threshold, the peak table, "Auto" and "Compute", and the image label. Built in code, texts in the
// translation context "PeakFinderWidget".
#pragma once

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

struct tsPeakFinderForm
{
    // Builds the controls into apWidget (which gets the vertical layout and the window title).
    void Setup(QWidget* apWidget);

    QSpinBox* rowSB = nullptr;
    QSpinBox* numPeaksSB = nullptr;
    QSpinBox* thresholdSB = nullptr;
    QTableWidget* tableWidget = nullptr;
    QCheckBox* autoCB = nullptr;
    QPushButton* computePB = nullptr;
    QLabel* mpImageLabel = nullptr;
};
