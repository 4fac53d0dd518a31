// DialogPrompt.cpp - the default prompt runs the real modal dialogs.
#include "DialogPrompt.h"

#include "FormSizing.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>

namespace
{
tcDialogPrompt* gpInstalledPrompt = nullptr;

// The real progress window.
class tcDialogProgress : public tcPromptProgress
{
public:
    tcDialogProgress(QWidget* apParent, const QString& acLabel, const QString& acCancelText, int anMinimum,
                     int anMaximum)
        : mcDialog(acLabel, acCancelText, anMinimum, anMaximum, apParent)
    {
        mcDialog.setWindowModality(Qt::WindowModal);
        mcDialog.setMinimumDuration(0);
        mcDialog.setValue(anMinimum);
    }
    void SetValue(int anValue) override { mcDialog.setValue(anValue); }
    bool WasCancelled() const override { return mcDialog.wasCanceled(); }

private:
    QProgressDialog mcDialog;
};

// A window that stays on top (the log window by default) would cover a box that does not: while
// one is shown, the box stays on top too, and being the newer window it comes out above it.
bool StayOnTopWindowShown()
{
    for (const QWidget* lpTop : QApplication::topLevelWidgets())
        if (lpTop->isVisible() && lpTop->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

QMessageBox::StandardButton RunMessageBox(QWidget* apParent, QMessageBox::Icon aeIcon, const QString& acTitle,
                                          const QString& acText, QMessageBox::StandardButtons aeButtons,
                                          QMessageBox::StandardButton aeDefault = QMessageBox::NoButton,
                                          const QString& acInformative = QString())
{
    QMessageBox lcBox(aeIcon, acTitle, acText, aeButtons, apParent);
    lcBox.setDefaultButton(aeDefault);
    lcBox.setInformativeText(acInformative);
    // A short text ("Success") would make the box too narrow for its title.
    KeepTitleVisible(lcBox);
    if (StayOnTopWindowShown()) lcBox.setWindowFlags(lcBox.windowFlags() | Qt::WindowStaysOnTopHint);
    // As QMessageBox's own static functions answer: a box closed without a button is Cancel.
    if (lcBox.exec() == -1) return QMessageBox::Cancel;
    return lcBox.standardButton(lcBox.clickedButton());
}
} // namespace

tcPromptProgress::~tcPromptProgress() = default;

tcDialogPrompt::~tcDialogPrompt() = default;

bool tcDialogPrompt::AcceptPrint(QPrinter& arPrinter, QWidget* apParent)
{
    QPrintDialog lcDialog(&arPrinter, apParent);
    return lcDialog.exec() == QDialog::Accepted;
}

void tcDialogPrompt::Warning(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    RunMessageBox(apParent, QMessageBox::Warning, acTitle, acText, QMessageBox::Ok);
}

void tcDialogPrompt::DetailedWarning(QWidget* apParent, const QString& acTitle, const QString& acText,
                                     const QString& acInformativeText)
{
    RunMessageBox(apParent, QMessageBox::Warning, acTitle, acText, QMessageBox::Ok, QMessageBox::NoButton,
                  acInformativeText);
}

void tcDialogPrompt::Information(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    RunMessageBox(apParent, QMessageBox::Information, acTitle, acText, QMessageBox::Ok);
}

void tcDialogPrompt::InformationWithDetail(QWidget* apParent, const QString& acTitle, const QString& acText,
                                           const QString& acInformative)
{
    RunMessageBox(apParent, QMessageBox::Information, acTitle, acText, QMessageBox::Ok, QMessageBox::NoButton,
                  acInformative);
}

bool tcDialogPrompt::Question(QWidget* apParent, const QString& acTitle, const QString& acText,
                              teQuestionIcon aeIcon)
{
    const auto leButtons = QMessageBox::Yes | QMessageBox::No;
    const QMessageBox::Icon leIcon = aeIcon == eWarningIcon ? QMessageBox::Warning : QMessageBox::Question;
    const auto leAnswer = RunMessageBox(apParent, leIcon, acTitle, acText, leButtons, QMessageBox::No);
    return leAnswer == QMessageBox::Yes;
}

tcDialogPrompt::teSaveChoice tcDialogPrompt::SaveChanges(QWidget* apParent, const QString& acTitle,
                                                        const QString& acText)
{
    const auto leAnswer =
        RunMessageBox(apParent, QMessageBox::Warning, acTitle, acText,
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (leAnswer == QMessageBox::Save) return eSaveChoice;
    if (leAnswer == QMessageBox::Discard) return eDiscardChoice;
    return eCancelChoice;
}

bool tcDialogPrompt::GetText(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                             QString& arText)
{
    bool lbAccepted = false;
    const QString lcAnswer =
        QInputDialog::getText(apParent, acTitle, acLabel, QLineEdit::Normal, arText, &lbAccepted);
    if (lbAccepted) arText = lcAnswer;
    return lbAccepted;
}

bool tcDialogPrompt::GetPassword(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                                 QString& arText)
{
    QInputDialog lcDialog(apParent);
    lcDialog.setWindowTitle(acTitle);
    lcDialog.setLabelText(acLabel);
    lcDialog.setInputMode(QInputDialog::TextInput);
    lcDialog.setTextEchoMode(QLineEdit::Password);
    lcDialog.setTextValue(arText);
    // Over the dock that asks for the code, not over the middle of the main window the dock is in.
    if (apParent)
    {
        lcDialog.adjustSize();
        PlaceOverWidget(lcDialog, *apParent);
    }
    if (lcDialog.exec() != QDialog::Accepted) return false;
    arText = lcDialog.textValue();
    return true;
}

bool tcDialogPrompt::GetInt(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                            int& arValue, int anMin, int anMax, int anStep)
{
    bool lbAccepted = false;
    const int lnAnswer =
        QInputDialog::getInt(apParent, acTitle, acLabel, arValue, anMin, anMax, anStep, &lbAccepted);
    if (lbAccepted) arValue = lnAnswer;
    return lbAccepted;
}

QString tcDialogPrompt::OpenFileName(QWidget* apParent, const QString& acCaption,
                                     const QString& acDirectory, const QString& acFilter)
{
    return QFileDialog::getOpenFileName(apParent, acCaption, acDirectory, acFilter);
}

namespace
{
// The name to write for what the dialog gave: anything but a folder that exists under the name as
// typed is what the operator chose (the dialog asked about replacing it; a device or a FIFO is left
// to the writer to refuse) and is kept; any other bare name is completed with the chosen filter's
// extension.
QString CompletedSaveName(const QString& acTyped, const QString& acChosenFilter, const QString& acFilter)
{
    const QFileInfo lcTyped(acTyped);
    if (acTyped.isEmpty() || (lcTyped.exists() && !lcTyped.isDir())) return acTyped;
    return tcDialogPrompt::WithFilterExtension(acTyped, acChosenFilter.isEmpty() ? acFilter : acChosenFilter);
}
} // namespace

QString tcDialogPrompt::SaveFileName(QWidget* apParent, const QString& acCaption,
                                     const QString& acDirectory, const QString& acFilter)
{
    QString lcChosenFilter;
    const QString lcTyped = AskSaveFileName(apParent, acCaption, acDirectory, acFilter, true, lcChosenFilter);
    const QString lcPath = CompletedSaveName(lcTyped, lcChosenFilter, acFilter);
    // The dialog asked about the name as typed; a file under the completed name is asked about here.
    if (lcPath != lcTyped && QFileInfo::exists(lcPath) &&
        !Question(apParent, acCaption,
                  QCoreApplication::translate("tcDialogPrompt", "%1 already exists.\nDo you want to replace it?")
                      .arg(QDir::toNativeSeparators(lcPath)),
                  eWarningIcon))
        return QString();
    return lcPath;
}

QString tcDialogPrompt::NewFileName(QWidget* apParent, const QString& acCaption,
                                    const QString& acDirectory, const QString& acFilter)
{
    QString lcChosenFilter;
    const QString lcTyped = AskSaveFileName(apParent, acCaption, acDirectory, acFilter, false, lcChosenFilter);
    return CompletedSaveName(lcTyped, lcChosenFilter, acFilter);
}

QString tcDialogPrompt::AskSaveFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                                        const QString& acFilter, bool abConfirmOverwrite, QString& arChosenFilter)
{
    // No default suffix of the dialog's own: the seam completes the name the same way for every
    // dialog, the scripted ones of the tests included.
    QFileDialog lcDialog(apParent, acCaption, acDirectory, acFilter);
    lcDialog.setAcceptMode(QFileDialog::AcceptSave);
    lcDialog.setOption(QFileDialog::DontConfirmOverwrite, !abConfirmOverwrite);
    if (lcDialog.exec() != QDialog::Accepted) return QString();
    arChosenFilter = lcDialog.selectedNameFilter();
    return lcDialog.selectedFiles().value(0);
}

QString tcDialogPrompt::FilterExtension(const QString& acFilter)
{
    const QString lcFirst = acFilter.section(QStringLiteral(";;"), 0, 0);
    // The patterns stand in parentheses when the entry has a description, else the entry is them.
    const int lnOpen = lcFirst.lastIndexOf(QLatin1Char('('));
    const int lnClose = lcFirst.lastIndexOf(QLatin1Char(')'));
    const QString lcPatterns =
        lnOpen >= 0 && lnClose > lnOpen ? lcFirst.mid(lnOpen + 1, lnClose - lnOpen - 1) : lcFirst;
    for (const QString& lcPattern : lcPatterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        if (!lcPattern.startsWith(QLatin1String("*."))) continue;
        const QString lcExtension = lcPattern.mid(2);
        // "*.*" and "*.x?" are no extension one can write.
        if (lcExtension.isEmpty() || lcExtension.contains(QRegularExpression(QStringLiteral("[*?\\[\\]]"))))
            continue;
        return lcExtension;
    }
    return QString();
}

QString tcDialogPrompt::WithFilterExtension(const QString& acPath, const QString& acFilter)
{
    const QString lcExtension = FilterExtension(acFilter);
    if (acPath.isEmpty() || lcExtension.isEmpty()) return acPath;
    const int lnNameStart = acPath.lastIndexOf(QLatin1Char('/')) + 1;
    const int lnDot = acPath.lastIndexOf(QLatin1Char('.'));
    // A path ending in a folder separator names no file to complete.
    if (lnNameStart == acPath.size()) return acPath;
    if (lnDot == acPath.size() - 1 && lnDot > lnNameStart) return acPath + lcExtension;
    if (lnDot > lnNameStart) return acPath;
    return acPath + QLatin1Char('.') + lcExtension;
}

QColor tcDialogPrompt::Colour(QWidget* apParent, const QColor& acInitial, const QString& acTitle,
                              QColorDialog::ColorDialogOptions acOptions)
{
    return QColorDialog::getColor(acInitial, apParent, acTitle, acOptions);
}

int tcDialogPrompt::RunModal(QDialog& arDialog)
{
    return arDialog.exec();
}

QAction* tcDialogPrompt::PopupMenu(QMenu& arMenu, const QPoint& acGlobalPos)
{
    return arMenu.exec(acGlobalPos);
}

std::unique_ptr<tcPromptProgress> tcDialogPrompt::Progress(QWidget* apParent, const QString& acLabel,
                                                          const QString& acCancelText, int anMinimum,
                                                          int anMaximum)
{
    return std::make_unique<tcDialogProgress>(apParent, acLabel, acCancelText, anMinimum, anMaximum);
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
