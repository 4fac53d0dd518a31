// ConnectPrompt.h - the message boxes of the connection dock go through this seam, so that tests
// can answer them in place of a person. The default prompt shows the real boxes.
#pragma once

class QString;
class QWidget;

class tcConnectPrompt
{
public:
    virtual ~tcConnectPrompt();

    // A warning box with an OK button.
    virtual void Warn(QWidget* apParent, const QString& acTitle, const QString& acText);
    // A warning box with Yes and No, No the default; true when the answer is Yes.
    virtual bool AskYesNo(QWidget* apParent, const QString& acTitle, const QString& acText);

    // The prompt in use: the installed one, else the default.
    static tcConnectPrompt& Current();
    // Installs a prompt (not owned; it must outlive its use) or, with null, restores the default.
    static void Install(tcConnectPrompt* apPrompt);
};
