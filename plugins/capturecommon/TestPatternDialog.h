// TestPatternDialog.h - the modal dialog choosing the camera's test pattern and its six parameters.
// The capture dock reads mnPattern and mParameters after the dialog closed and passes them to
// VXSetTestPattern.
#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QSpinBox;

namespace Ui
{
class TestPatternDialog;
}

class tcTestPatternDialog : public QDialog
{
    Q_OBJECT

public:
    // The camera always receives all six values, whatever the pattern uses.
    static constexpr int kParameterCount = 6;

    // The combo index is the camera's pattern number.
    enum tePattern
    {
        kePatternRealData,
        kePatternDcValue,
        kePatternContinuousRamp,
        kePatternGradientX,
        kePatternGradientY,
        kePatternCrossHair,
        kePatternRandom,
        kePatternCount
    };

    explicit tcTestPatternDialog(QWidget* apParent = nullptr, Qt::WindowFlags anFlags = Qt::WindowFlags());
    ~tcTestPatternDialog() override;

    // The spin boxes' values and the combo index when the dialog last closed (OK or Cancel); until
    // then the ones it opens with, so a pattern switched on before the dialog was ever accepted is
    // the one the dialog shows pre-selected.
    unsigned short mParameters[kParameterCount];
    int mnPattern;

public slots:
    // Shows the parameter rows the pattern uses, with their labels; the others are hidden. GUI
    // thread, from the pattern combo box.
    void PatternChanged(int anIndex);
    // Stores the parameters and the pattern, then closes as QDialog does. GUI thread, from the
    // dialog's buttons.
    void done(int r) override;

protected:
    // Takes the pattern and the values the dialog shows as the ones recorded.
    void RecordShown();

private:
    // The label and the spin box of each parameter row, row 0 first.
    QVector<QLabel*> Labels() const;
    QVector<QSpinBox*> Values() const;

    Ui::TestPatternDialog* mpUi;
};
