// DialogPrompt.h - every modal dialog of the viewer and the plugins goes through this seam, so that
// tests can answer them in place of a person, also inside a plugin module the viewer loaded (the
// framework is one shared library, so host and plugins see the same installed prompt). The default
// prompt runs the real dialogs.
#pragma once

#include "PravixExport.h"

#include "PromptProgress.h"

#include <QColor>
#include <QColorDialog>
#include <QString>

#include <memory>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;

class PRAVIX_EXPORT tcDialogPrompt
{
public:
    // The icon of a question box: a warning (the connection dock's reset asks with one) or a
    // question mark.
    enum teQuestionIcon { eWarningIcon, eQuestionIcon };

    virtual ~tcDialogPrompt();

    // Shows the print dialog for the printer, parented to the widget; true when the user accepted.
    virtual bool AcceptPrint(QPrinter& arPrinter, QWidget* apParent);

    // A warning box with an OK button.
    virtual void Warning(QWidget* apParent, const QString& acTitle, const QString& acText);
    // A warning box with an OK button whose headline acText stands above the explanation
    // acInformativeText.
    virtual void DetailedWarning(QWidget* apParent, const QString& acTitle, const QString& acText,
                                 const QString& acInformativeText);
    // An information box with an OK button.
    virtual void Information(QWidget* apParent, const QString& acTitle, const QString& acText);
    // The same with a further, informative text under the message (why it came out so).
    virtual void InformationWithDetail(QWidget* apParent, const QString& acTitle, const QString& acText,
                                       const QString& acInformative);
    // A box with Yes and No, No the default; true when the answer is Yes.
    virtual bool Question(QWidget* apParent, const QString& acTitle, const QString& acText,
                          teQuestionIcon aeIcon = eQuestionIcon);

    // The answer to "save your changes?": save them, drop them, or stay.
    enum teSaveChoice { eSaveChoice, eDiscardChoice, eCancelChoice };
    // A warning box with Save, Discard and Cancel, Save the default.
    virtual teSaveChoice SaveChanges(QWidget* apParent, const QString& acTitle,
                                     const QString& acText);

    // A line of text, starting from arText; false when cancelled (arText is then unchanged).
    virtual bool GetText(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                         QString& arText);
    // The same with the entry shown as password characters (for access codes).
    virtual bool GetPassword(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                             QString& arText);
    // An integer in [anMin, anMax], starting from arValue; false when cancelled (arValue unchanged).
    virtual bool GetInt(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                        int& arValue, int anMin, int anMax, int anStep = 1);

    // A file to open; empty when cancelled.
    virtual QString OpenFileName(QWidget* apParent, const QString& acCaption,
                                 const QString& acDirectory, const QString& acFilter);
    // A file to save to; empty when cancelled. A name typed without an extension gets the chosen
    // filter's (WithFilterExtension), so what is written is the kind the operator chose and the
    // open dialogs' filters show it; an existing file under the completed name is asked about. An
    // existing file chosen as it is keeps its name.
    QString SaveFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                         const QString& acFilter);
    // The same from a dialog that asks nothing about an existing file: for callers that ask about
    // overwriting themselves, so the operator is asked once. Empty when cancelled.
    QString NewFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                        const QString& acFilter);

    // The first extension of a dialog filter entry ("Binary Files (*.pvi *.bin)" gives "pvi");
    // empty when it names none ("All Files (*)"). With several entries (";;"), the first one's.
    static QString FilterExtension(const QString& acFilter);
    // acPath with the filter's first extension added when its file name has none; a name with an
    // extension of its own, or a filter without one, leaves the path as it is. A dot in a folder's
    // name or a leading dot (".hidden") is no extension; a trailing dot takes the extension.
    static QString WithFilterExtension(const QString& acPath, const QString& acFilter);

    // A colour, starting from acInitial, the dialog shown with the options (ShowAlphaChannel to
    // edit alpha too); an invalid colour when cancelled.
    virtual QColor Colour(QWidget* apParent, const QColor& acInitial, const QString& acTitle,
                          QColorDialog::ColorDialogOptions acOptions = QColorDialog::ColorDialogOptions());

    // Runs the dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& arDialog);

    // Shows the pop-up menu at the global position; the chosen entry, null when dismissed.
    virtual QAction* PopupMenu(QMenu& arMenu, const QPoint& acGlobalPos);

    // A window-modal progress window with the label, a cancel button and the range; shown at once,
    // closed when the returned object goes.
    virtual std::unique_ptr<tcPromptProgress> Progress(QWidget* apParent, const QString& acLabel,
                                                       const QString& acCancelText, int anMinimum,
                                                       int anMaximum);

    // The prompt in use: the installed one, else the default.
    static tcDialogPrompt& Current();
    // Installs a prompt (not owned; it must outlive its use) or, with null, restores the default.
    static void Install(tcDialogPrompt* apPrompt);

protected:
    // The file dialog behind SaveFileName (abConfirmOverwrite) and NewFileName: the path as the
    // dialog gave it and, in arChosenFilter, the filter entry the operator left chosen (empty for
    // the first). Empty when cancelled.
    virtual QString AskSaveFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                                    const QString& acFilter, bool abConfirmOverwrite, QString& arChosenFilter);
};
