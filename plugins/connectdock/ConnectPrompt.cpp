// ConnectPrompt.cpp - the default prompt: modal message boxes.
#include "ConnectPrompt.h"

#include <QMessageBox>

namespace
{
// Null until Install; Current then falls back to the default.
tcConnectPrompt* gpInstalled = nullptr;
} // namespace

tcConnectPrompt::~tcConnectPrompt() = default;

void tcConnectPrompt::Warn(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    // Modal: returns only after the OK button or a close.
    QMessageBox::warning(apParent, acTitle, acText, QMessageBox::Ok);
}

bool tcConnectPrompt::AskYesNo(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    // Any answer but Yes, including dismissing the box, yields false.
    return QMessageBox::warning(apParent, acTitle, acText, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

tcConnectPrompt& tcConnectPrompt::Current()
{
    // Constructed on first use and kept to program end.
    static tcConnectPrompt sDefault;
    return gpInstalled ? *gpInstalled : sDefault;
}

void tcConnectPrompt::Install(tcConnectPrompt* apPrompt)
{
    gpInstalled = apPrompt;
}
