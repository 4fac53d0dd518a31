// DialogPrompt.cpp - the default prompt runs the real modal dialogs.
#include "DialogPrompt.h"

#include "FormSizing.h"
#include "WindowPlacement.h"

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

QString tcDialogPrompt::SaveFileName(QWidget* apParent, const QString& acCaption,
                                     const QString& acDirectory, const QString& acFilter)
{
    return QFileDialog::getSaveFileName(apParent, acCaption, acDirectory, acFilter);
}

QString tcDialogPrompt::NewFileName(QWidget* apParent, const QString& acCaption,
                                    const QString& acDirectory, const QString& acFilter)
{
    return QFileDialog::getSaveFileName(apParent, acCaption, acDirectory, acFilter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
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
