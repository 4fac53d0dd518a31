// CisTestPatternDialog.h - the test pattern dialog of CIS cameras: the shared dialog's form and
// recording, with the two patterns CIS cameras provide ("Use Real Data" and "Sensor Gradient"),
// neither of which takes parameters.
#pragma once

#include "TestPatternDialog.h"

class QComboBox;

class tcCisTestPatternDialog : public tcTestPatternDialog
{
    Q_OBJECT

public:
    // The combo index is the camera's pattern number.
    enum teCisPattern
    {
        keCisPatternRealData,
        keCisPatternSensorGradient,
        keCisPatternCount
    };

    explicit tcCisTestPatternDialog(QWidget* apParent = nullptr);
    ~tcCisTestPatternDialog() override;

public slots:
    // Neither pattern has parameters: every parameter row stays hidden. GUI thread, from the
    // pattern combo box.
    void PatternChanged(int anIndex);

private:
    void HideParameterRows();
};
