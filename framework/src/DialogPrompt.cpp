// DialogPrompt.cpp - the default prompt runs the real modal dialogs.
#include "DialogPrompt.h"

#include <QDialog>
#include <QPrintDialog>

namespace
{
tcDialogPrompt* gpInstalledPrompt = nullptr;
}

tcDialogPrompt::~tcDialogPrompt() = default;

bool tcDialogPrompt::AcceptPrint(QPrinter& arPrinter, QWidget* apParent)
{
    QPrintDialog lcDialog(&arPrinter, apParent);
    return lcDialog.exec() == QDialog::Accepted;
}

tcDialogPrompt& tcDialogPrompt::Current()
{
    static tcDialogPrompt scDefault;
    return gpInstalledPrompt ? *gpInstalledPrompt : scDefault;
}

void tcDialogPrompt::Install(tcDialogPrompt* apPrompt)
{
    gpInstalledPrompt = apPrompt;
}
