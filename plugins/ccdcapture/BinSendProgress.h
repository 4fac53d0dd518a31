// BinSendProgress.h - the progress box of the binning set-up's Apply, open only while it sends. The
// box is window-modal, so a warning raised while it is open would sit under it, unable to take a
// click: a warning about a failed call closes the box first and reopens it at its value afterwards.
#pragma once

#include "PromptProgress.h"

#include <QString>

#include <memory>

class QWidget;

class tcBinSendProgress
{
public:
    // Opens the box over the dialog.
    tcBinSendProgress(QWidget* apDialog, int anSteps);
    ~tcBinSendProgress();

    void SetValue(int anValue);
    // The warning box alone asks for an answer; the progress box comes back once it is answered.
    void Warning(const QString& acTitle, const QString& acText);

private:
    void Open();

    QWidget* mpDialog;
    int mnSteps;
    int mnValue = 0;
    std::unique_ptr<tcPromptProgress> mpBox;
};
