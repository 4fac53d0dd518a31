// DialogPrompt.h - modal dialogs of the framework go through this seam, so that tests can answer
// them in place of a person. The default prompt runs the real dialogs.
#pragma once

#include "PravixExport.h"

class QPrinter;
class QWidget;

class PRAVIX_EXPORT tcDialogPrompt
{
public:
    virtual ~tcDialogPrompt();

    // Shows the print dialog for the printer, parented to the widget; true when the user accepted.
    virtual bool AcceptPrint(QPrinter& arPrinter, QWidget* apParent);

    // The prompt in use: the installed one, else the default.
    static tcDialogPrompt& Current();
    // Installs a prompt (not owned; it must outlive its use) or, with null, restores the default.
    static void Install(tcDialogPrompt* apPrompt);
};
