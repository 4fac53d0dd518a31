// PromptProgress.h - a progress window that a long loop inside a slot keeps up to date and asks
// whether the operator cancelled; made by the dialog seam (DialogPrompt.h), so a test can cancel it
// at a chosen step. The window closes when the object goes.
#pragma once

#include "PravixExport.h"

class PRAVIX_EXPORT tcPromptProgress
{
public:
    virtual ~tcPromptProgress();

    // Moves the bar; also lets the window take the operator's clicks.
    virtual void SetValue(int anValue) = 0;
    // True once the operator pressed the cancel button.
    virtual bool WasCancelled() const = 0;
};
