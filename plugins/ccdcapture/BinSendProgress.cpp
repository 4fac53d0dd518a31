// BinSendProgress.cpp - the binning set-up's sending progress, stepping aside for warnings.
#include "BinSendProgress.h"

#include "DialogPrompt.h"

#include <QCoreApplication>

tcBinSendProgress::tcBinSendProgress(QWidget* apDialog, int anSteps) : mpDialog(apDialog), mnSteps(anSteps)
{
    // The box exists from construction on; SetValue and Warning assume it was opened here.
    Open();
}

tcBinSendProgress::~tcBinSendProgress() = default;

void tcBinSendProgress::SetValue(int anValue)
{
    mnValue = anValue;
    if (mpBox) mpBox->SetValue(anValue);
}

void tcBinSendProgress::Warning(const QString& acTitle, const QString& acText)
{
    // The progress box is destroyed before the warning opens, so the warning is the only modal box
    // and can take the click. Open then rebuilds the box at mnValue.
    mpBox.reset();
    tcDialogPrompt::Current().Warning(mpDialog, acTitle, acText);
    Open();
}

void tcBinSendProgress::Open()
{
    mpBox = tcDialogPrompt::Current().Progress(
        mpDialog, QCoreApplication::translate("tcBinSetup", "Sending camera binning info"),
        QCoreApplication::translate("tcBinSetup", "Cancel"), 0, mnSteps);
    // Only a value above 0 is resent to the new box.
    if (mnValue > 0) mpBox->SetValue(mnValue);
}
