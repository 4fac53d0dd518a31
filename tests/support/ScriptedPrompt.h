// ScriptedPrompt.h - the one prompt GUI tests answer dialogs with. It installs itself as the
// framework's dialog prompt for its lifetime, so it answers every dialog of the test, of the viewer
// and of any plugin module the viewer loaded. Each prompt is recorded; the answers come from queues
// the test fills beforehand, one queue per kind of prompt. A prompt that needs an answer and finds
// its queue empty is a test fault: it is recorded, warned about and fails the running Qt test, and
// is answered as if the person had cancelled.
#pragma once

#include "DialogPrompt.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class tcScriptedPrompt : public tcDialogPrompt
{
public:
    enum teKind
    {
        eWarning,     // Warning: an OK box, needs no answer
        eInformation, // Information: an OK box, needs no answer
        eQuestion,    // Question: yes or no
        eText,        // GetText
        eInt,         // GetInt
        eOpenFile,    // OpenFileName
        eSaveFile,    // SaveFileName
        eColour,      // Colour
        eModal,       // RunModal
        ePrint,       // AcceptPrint
        eProgress,    // Progress: needs no answer; runs to its end unless told to cancel
        eSaveChanges, // SaveChanges: save, discard or cancel
        ePopup,       // PopupMenu: the text of the entry to choose, or dismissed
        eNewFile      // NewFileName: answered from the SaveFileName answers
    };

    // One prompt as it came.
    struct tsPrompt
    {
        teKind Kind = eWarning;
        // Window title or caption; the dialog's window title for a modal dialog; the label of a
        // progress window.
        QString Title;
        // The message or label; the start directory or name for files; the initial colour's name
        // (#rrggbb, or #aarrggbb when the dialog edits alpha); the dialog's class name for a modal
        // dialog; a progress window's cancel text.
        QString Text;
        // The filter for files; the initial text or value for input; "ShowAlphaChannel" for a
        // colour dialog that edits alpha; the dialog's object name for a modal dialog; a progress
        // window's range as "min..max"; an information box's informative text.
        QString Detail;
        // The icon of a question.
        teQuestionIcon Icon = eQuestionIcon;
        // Compared by identity only; it may be gone by the time the test looks.
        const QWidget* Parent = nullptr;
    };

    // Answers a modal dialog: may fill its fields, returns the result code (QDialog::Accepted or
    // QDialog::Rejected).
    using tfModalAnswer = std::function<int(QDialog&)>;

    // Installs itself. When it goes, the newest scripted prompt still alive takes over, or, with
    // none left, the prompt that was in use before the first of them.
    tcScriptedPrompt();
    ~tcScriptedPrompt() override;
    tcScriptedPrompt(const tcScriptedPrompt&) = delete;
    tcScriptedPrompt& operator=(const tcScriptedPrompt&) = delete;

    // Scripted answers, each used by one prompt of its kind, in the order given.
    void AnswerQuestion(bool abYes);
    void AnswerSaveChanges(teSaveChoice aeChoice);
    // Chooses the pop-up menu's entry with this text; an empty text dismisses the menu.
    void AnswerPopup(const QString& acEntryText);
    void AnswerText(const QString& acText);
    void CancelText();
    void AnswerInt(int anValue);
    void CancelInt();
    // An empty path answers as a cancelled file dialog.
    void AnswerOpenFile(const QString& acPath);
    // Answers SaveFileName and NewFileName, in the order they come: the path as typed and the
    // filter entry left chosen ("CSV Files (*.csv)"; empty for the dialog's first). The seam then
    // completes the path as it does for the real dialog.
    void AnswerSaveFile(const QString& acPath, const QString& acChosenFilter = QString());
    // An invalid colour answers as a cancelled colour dialog.
    void AnswerColour(const QColor& acColour);
    void AnswerModal(int anResult);
    void AnswerModal(tfModalAnswer afAnswer);
    // Accepts or cancels the print dialog. With a path the printer writes a PDF file there instead
    // of going to paper, accepted or not, so that printing after a cancel shows as a file.
    void AnswerPrint(bool abAccept, const QString& acPdfPath = QString());
    // The next progress window reports a cancel once its value has reached anValue (the loop that
    // drives it sees it at its next check).
    void CancelProgressAt(int anValue);
    // The values the last progress window was given, in order.
    const QList<int>& ProgressValues() const { return mcProgressValues; }

    // Every prompt so far, in order, and those of one kind.
    const QList<tsPrompt>& Prompts() const { return mcPrompts; }
    QList<tsPrompt> Prompts(teKind aeKind) const;
    // "title|text" of each prompt of the kind, in order.
    QStringList Lines(teKind aeKind) const;
    int Count(teKind aeKind) const;
    // One line per prompt that came without a scripted answer.
    const QStringList& Errors() const { return mcErrors; }
    // Scripted answers not used yet, over all kinds.
    int UnusedAnswers() const;
    // Forgets the prompts and errors so far; the scripted answers stay.
    void ClearRecords();

    // tcDialogPrompt
    bool AcceptPrint(QPrinter& arPrinter, QWidget* apParent) override;
    void Warning(QWidget* apParent, const QString& acTitle, const QString& acText) override;
    // Recorded as a warning with the informative text as its Detail.
    void DetailedWarning(QWidget* apParent, const QString& acTitle, const QString& acText,
                         const QString& acInformativeText) override;
    void Information(QWidget* apParent, const QString& acTitle, const QString& acText) override;
    void InformationWithDetail(QWidget* apParent, const QString& acTitle, const QString& acText,
                               const QString& acInformative) override;
    bool Question(QWidget* apParent, const QString& acTitle, const QString& acText,
                  teQuestionIcon aeIcon = eQuestionIcon) override;
    // Unscripted, answered as Cancel (the person stays in the dialog).
    teSaveChoice SaveChanges(QWidget* apParent, const QString& acTitle, const QString& acText) override;
    bool GetText(QWidget* apParent, const QString& acTitle, const QString& acLabel, QString& arText) override;
    // Answered and recorded as GetText (kind eText).
    bool GetPassword(QWidget* apParent, const QString& acTitle, const QString& acLabel, QString& arText) override;
    bool GetInt(QWidget* apParent, const QString& acTitle, const QString& acLabel, int& arValue, int anMin,
                int anMax, int anStep = 1) override;
    QString OpenFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                         const QString& acFilter) override;
    QColor Colour(QWidget* apParent, const QColor& acInitial, const QString& acTitle,
                  QColorDialog::ColorDialogOptions acOptions) override;
    int RunModal(QDialog& arDialog) override;
    // Recorded with the entries' texts joined by "|" as the title.
    QAction* PopupMenu(QMenu& arMenu, const QPoint& acGlobalPos) override;
    std::unique_ptr<tcPromptProgress> Progress(QWidget* apParent, const QString& acLabel,
                                               const QString& acCancelText, int anMinimum,
                                               int anMaximum) override;

    // The name of a kind, as error lines write it ("Question", "SaveFile", ...).
    static const char* KindName(teKind aeKind);

protected:
    // Recorded as eSaveFile, or as eNewFile when it asks nothing about an existing file.
    QString AskSaveFileName(QWidget* apParent, const QString& acCaption, const QString& acDirectory,
                            const QString& acFilter, bool abConfirmOverwrite, QString& arChosenFilter) override;

private:
    struct tsSaveAnswer
    {
        QString Path;
        QString ChosenFilter;
    };

    // A text or an integer answer; not accepted means cancelled.
    struct tsInputAnswer
    {
        bool Accepted = false;
        QString Text;
        int Value = 0;
    };
    struct tsPrintAnswer
    {
        bool Accept = false;
        QString PdfPath;
    };

    static tsPrompt Prompt(teKind aeKind, const QWidget* apParent, const QString& acTitle,
                           const QString& acText = QString(), const QString& acDetail = QString());
    void Record(const tsPrompt& arPrompt);
    // Takes the next answer of the queue; false (and a recorded fault) when it is empty.
    template <typename tAnswer>
    bool Take(std::deque<tAnswer>& arQueue, const tsPrompt& arPrompt, tAnswer& arAnswer);
    void Unscripted(const tsPrompt& arPrompt);

    QList<tsPrompt> mcPrompts;
    QStringList mcErrors;
    std::deque<bool> mcQuestions;
    std::deque<teSaveChoice> mcSaveChoices;
    std::deque<QString> mcPopups;
    std::deque<tsInputAnswer> mcTexts;
    std::deque<tsInputAnswer> mcInts;
    std::deque<QString> mcOpenFiles;
    std::deque<tsSaveAnswer> mcSaveFiles;
    std::deque<QColor> mcColours;
    std::deque<tfModalAnswer> mcModals;
    std::deque<tsPrintAnswer> mcPrints;
    std::deque<int> mcProgressCancels;
    QList<int> mcProgressValues;
};
