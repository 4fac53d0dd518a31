// SaveFailure.cpp - the warning of a save that wrote nothing.
#include "SaveFailure.h"

#include "DialogPrompt.h"

#include <QCoreApplication>
#include <QDir>

void WarnSaveFailed(QWidget* apParent, const QString& acTitle, const QString& acPath, const QString& acReason)
{
    // The path shows the platform's separators, e.g. "C:/data/a.ini" as "C:\data\a.ini" on
    // Windows; acReason goes to the warning's details.
    const QString lcText = QCoreApplication::translate("WarnSaveFailed", "Nothing was saved to %1.")
                               .arg(QDir::toNativeSeparators(acPath));
    tcDialogPrompt::Current().DetailedWarning(apParent, acTitle, lcText, acReason);
}
