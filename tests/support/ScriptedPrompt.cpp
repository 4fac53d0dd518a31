// ScriptedPrompt.cpp - answers prompts from the test's script and records every one.
#include "ScriptedPrompt.h"

#include <QAction>
#include <QMenu>

#include <QDialog>
#include <QPrinter>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace
{
// A progress window that records its values and reports a cancel from a chosen value on.
class tcScriptedProgress : public tcPromptProgress
{
public:
    // The value list is held by reference into the prompt, so the prompt has to outlive every
    // progress window it hands out.
    tcScriptedProgress(QList<int>& arValues, int anCancelAt) : mrValues(arValues), mnCancelAt(anCancelAt) {}
    void SetValue(int anValue) override
    {
        mrValues.append(anValue);
        // Once set, the cancel stays set even if later values are lower. With cancel-at 50, the
        // values 10 and 50 give a cancel at 50, and values after that are still recorded.
        if (mnCancelAt >= 0 && anValue >= mnCancelAt) mbCancelled = true;
    }
    bool WasCancelled() const override { return mbCancelled; }

private:
    QList<int>& mrValues;
    int mnCancelAt = -1; // -1: never
    bool mbCancelled = false;
};

// The scripted prompts alive, oldest first. Their lifetimes need not nest (two windows of a test,
// each holding one, may go in either order).
std::vector<tcScriptedPrompt*> gcLivePrompts;
// What was in use before the first of them.
tcDialogPrompt* gpOutsidePrompt = nullptr;
} // namespace

tcScriptedPrompt::tcScriptedPrompt()
{
    // Only the first live scripted prompt saves the previous prompt. A later one would otherwise
    // save a scripted prompt, which could be destroyed and then be restored.
    if (gcLivePrompts.empty()) gpOutsidePrompt = &tcDialogPrompt::Current();
    gcLivePrompts.push_back(this);
    // The newest scripted prompt always becomes the current one.
    tcDialogPrompt::Install(this);
}

tcScriptedPrompt::~tcScriptedPrompt()
{
    // The prompt is removed wherever it sits in the list, because lifetimes need not nest.
    gcLivePrompts.erase(std::remove(gcLivePrompts.begin(), gcLivePrompts.end(), this), gcLivePrompts.end());
    // Only the prompt that is current hands over. With A created before B, destroying A first
    // leaves B current; destroying B then restores the outside prompt. Destroying B first
    // reinstalls A.
    if (&tcDialogPrompt::Current() != this) return;
    tcDialogPrompt::Install(gcLivePrompts.empty() ? gpOutsidePrompt : gcLivePrompts.back());
}

void tcScriptedPrompt::AnswerQuestion(bool abYes)
{
    // Each Answer or Cancel call only queues an answer. The matching prompt method takes answers
    // from the front of its own queue.
    mcQuestions.push_back(abYes);
}

void tcScriptedPrompt::AnswerPopup(const QString& acEntryText)
{
    mcPopups.push_back(acEntryText);
}

QAction* tcScriptedPrompt::PopupMenu(QMenu& arMenu, const QPoint&)
{
    QStringList lcEntries;
    for (QAction* lpAction : arMenu.actions())
        lcEntries << lpAction->text();
    QString lcChoice;
    // The title is the entries joined by "|", for example "Copy|Paste|Close". With the queue empty
    // the menu is dismissed.
    if (!Take(mcPopups, Prompt(ePopup, arMenu.parentWidget(), lcEntries.join(QLatin1Char('|'))), lcChoice))
        return nullptr;
    // An empty choice, or a text no entry has, dismisses the menu. With duplicate texts the first
    // matching action wins.
    for (QAction* lpAction : arMenu.actions())
        if (!lcChoice.isEmpty() && lpAction->text() == lcChoice) return lpAction;
    return nullptr;
}

void tcScriptedPrompt::AnswerSaveChanges(teSaveChoice aeChoice)
{
    mcSaveChoices.push_back(aeChoice);
}

void tcScriptedPrompt::AnswerText(const QString& acText)
{
    mcTexts.push_back(tsInputAnswer{true, acText, 0});
}

void tcScriptedPrompt::CancelText()
{
    // A default answer is not accepted, so it reads as a cancel.
    mcTexts.push_back(tsInputAnswer{});
}

void tcScriptedPrompt::AnswerInt(int anValue)
{
    mcInts.push_back(tsInputAnswer{true, QString(), anValue});
}

void tcScriptedPrompt::CancelInt()
{
    mcInts.push_back(tsInputAnswer{});
}

void tcScriptedPrompt::AnswerOpenFile(const QString& acPath)
{
    mcOpenFiles.push_back(acPath);
}

void tcScriptedPrompt::AnswerSaveFile(const QString& acPath, const QString& acChosenFilter)
{
    mcSaveFiles.push_back({acPath, acChosenFilter});
}

void tcScriptedPrompt::AnswerColour(const QColor& acColour)
{
    mcColours.push_back(acColour);
}

void tcScriptedPrompt::AnswerModal(int anResult)
{
    // The fixed result is wrapped as a function that ignores the dialog, so both overloads share
    // one queue and keep their order.
    mcModals.push_back([anResult](QDialog&) { return anResult; });
}

void tcScriptedPrompt::AnswerModal(tfModalAnswer afAnswer)
{
    mcModals.push_back(std::move(afAnswer));
}

void tcScriptedPrompt::AnswerPrint(bool abAccept, const QString& acPdfPath)
{
    mcPrints.push_back(tsPrintAnswer{abAccept, acPdfPath});
}

void tcScriptedPrompt::CancelProgressAt(int anValue)
{
    mcProgressCancels.push_back(anValue);
}

QList<tcScriptedPrompt::tsPrompt> tcScriptedPrompt::Prompts(teKind aeKind) const
{
    QList<tsPrompt> lcPrompts;
    for (const tsPrompt& lrPrompt : mcPrompts)
        if (lrPrompt.Kind == aeKind) lcPrompts.append(lrPrompt);
    return lcPrompts;
}

QStringList tcScriptedPrompt::Lines(teKind aeKind) const
{
    QStringList lcLines;
    // Only the title and the text go into a line; the Detail is left out.
    for (const tsPrompt& lrPrompt : Prompts(aeKind))
        lcLines.append(lrPrompt.Title + QLatin1Char('|') + lrPrompt.Text);
    return lcLines;
}

int tcScriptedPrompt::Count(teKind aeKind) const
{
    return Prompts(aeKind).size();
}

int tcScriptedPrompt::UnusedAnswers() const
{
    // Every queue counts, including pending progress cancels. Recorded progress values are not
    // answers and are not counted.
    return int(mcQuestions.size() + mcTexts.size() + mcInts.size() + mcOpenFiles.size() + mcSaveFiles.size() +
               mcColours.size() + mcModals.size() + mcPrints.size() + mcProgressCancels.size() + mcSaveChoices.size() +
               mcPopups.size());
}

void tcScriptedPrompt::ClearRecords()
{
    // The answer queues are left alone, so answers queued for a later step survive.
    mcPrompts.clear();
    mcErrors.clear();
}

bool tcScriptedPrompt::AcceptPrint(QPrinter& arPrinter, QWidget* apParent)
{
    tsPrintAnswer lsAnswer;
    // The prompt's title is the printer's document name. With no answer the call returns false and
    // the printer is left untouched.
    if (!Take(mcPrints, Prompt(ePrint, apParent, arPrinter.docName()), lsAnswer)) return false;
    // The output format changes only when a path was given; otherwise the printer keeps its
    // settings.
    if (!lsAnswer.PdfPath.isEmpty())
    {
        arPrinter.setOutputFormat(QPrinter::PdfFormat);
        arPrinter.setOutputFileName(lsAnswer.PdfPath);
    }
    return lsAnswer.Accept;
}

void tcScriptedPrompt::Warning(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    // A warning needs no answer, so it is recorded directly and can never count as unscripted.
    Record(Prompt(eWarning, apParent, acTitle, acText));
}

void tcScriptedPrompt::DetailedWarning(QWidget* apParent, const QString& acTitle, const QString& acText,
                                       const QString& acInformativeText)
{
    tsPrompt lsPrompt = Prompt(eWarning, apParent, acTitle, acText);
    lsPrompt.Detail = acInformativeText;
    Record(lsPrompt);
}

void tcScriptedPrompt::Information(QWidget* apParent, const QString& acTitle, const QString& acText)
{
    Record(Prompt(eInformation, apParent, acTitle, acText));
}

void tcScriptedPrompt::InformationWithDetail(QWidget* apParent, const QString& acTitle, const QString& acText,
                                             const QString& acInformative)
{
    // The informative text goes into the Detail.
    Record(Prompt(eInformation, apParent, acTitle, acText, acInformative));
}

bool tcScriptedPrompt::Question(QWidget* apParent, const QString& acTitle, const QString& acText,
                                teQuestionIcon aeIcon)
{
    tsPrompt lsPrompt = Prompt(eQuestion, apParent, acTitle, acText);
    lsPrompt.Icon = aeIcon;
    bool lbYes = false;
    // The result is true only when an answer was taken and it is yes. An empty queue answers no.
    return Take(mcQuestions, lsPrompt, lbYes) && lbYes;
}

tcDialogPrompt::teSaveChoice tcScriptedPrompt::SaveChanges(QWidget* apParent, const QString& acTitle,
                                                          const QString& acText)
{
    teSaveChoice leChoice = eCancelChoice;
    // An empty queue answers Cancel.
    return Take(mcSaveChoices, Prompt(eSaveChanges, apParent, acTitle, acText), leChoice) ? leChoice
                                                                                          : eCancelChoice;
}

bool tcScriptedPrompt::GetText(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                               QString& arText)
{
    tsInputAnswer lsAnswer;
    // The Detail holds the text the dialog started with. On a cancel or an empty queue, arText is
    // left as it came in.
    if (!Take(mcTexts, Prompt(eText, apParent, acTitle, acLabel, arText), lsAnswer) || !lsAnswer.Accepted)
        return false;
    arText = lsAnswer.Text;
    return true;
}

bool tcScriptedPrompt::GetPassword(QWidget* apParent, const QString& acTitle, const QString& acLabel,
                                   QString& arText)
{
    // A password prompt shares the text queue and is recorded as eText.
    return GetText(apParent, acTitle, acLabel, arText);
}

bool tcScriptedPrompt::GetInt(QWidget* apParent, const QString& acTitle, const QString& acLabel, int& arValue,
                              int anMin, int anMax, int /*anStep*/)
{
    tsInputAnswer lsAnswer;
    // The starting value goes into the Detail as text, for example "7".
    const tsPrompt lsPrompt = Prompt(eInt, apParent, acTitle, acLabel, QString::number(arValue));
    if (!Take(mcInts, lsPrompt, lsAnswer) || !lsAnswer.Accepted) return false;
    // The real spin box cannot leave its range either.
    arValue = qBound(anMin, lsAnswer.Value, anMax);
    return true;
}

QString tcScriptedPrompt::OpenFileName(QWidget* apParent, const QString& acCaption,
                                       const QString& acDirectory, const QString& acFilter)
{
    QString lcPath;
    // With an empty queue the path stays empty, which callers read as a cancelled dialog.
    Take(mcOpenFiles, Prompt(eOpenFile, apParent, acCaption, acDirectory, acFilter), lcPath);
    return lcPath;
}

QString tcScriptedPrompt::AskSaveFileName(QWidget* apParent, const QString& acCaption,
                                          const QString& acDirectory, const QString& acFilter,
                                          bool abConfirmOverwrite, QString& arChosenFilter)
{
    tsSaveAnswer lsAnswer;
    // Both kinds take from the same queue, in the order they arrive. With an empty queue the path
    // is empty and the chosen filter is empty as well, since it is always overwritten.
    Take(mcSaveFiles, Prompt(abConfirmOverwrite ? eSaveFile : eNewFile, apParent, acCaption, acDirectory, acFilter),
         lsAnswer);
    arChosenFilter = lsAnswer.ChosenFilter;
    return lsAnswer.Path;
}

QColor tcScriptedPrompt::Colour(QWidget* apParent, const QColor& acInitial, const QString& acTitle,
                                QColorDialog::ColorDialogOptions acOptions)
{
    const bool lbAlpha = acOptions.testFlag(QColorDialog::ShowAlphaChannel);
    QColor lcColour;
    // The text is the initial colour's name. Opaque red gives "#ff0000", or "#ffff0000" when alpha
    // is shown.
    Take(mcColours,
         Prompt(eColour, apParent, acTitle, acInitial.name(lbAlpha ? QColor::HexArgb : QColor::HexRgb),
                lbAlpha ? QStringLiteral("ShowAlphaChannel") : QString()),
         lcColour);
    // With an empty queue the colour stays invalid, which reads as a cancel.
    return lcColour;
}

int tcScriptedPrompt::RunModal(QDialog& arDialog)
{
    // The class name comes from the dialog's meta-object, so it names its most derived class with
    // Q_OBJECT.
    const tsPrompt lsPrompt =
        Prompt(eModal, arDialog.parentWidget(), arDialog.windowTitle(),
               QString::fromLatin1(arDialog.metaObject()->className()), arDialog.objectName());
    tfModalAnswer lfAnswer;
    // The dialog is never executed here. Without a scripted answer it counts as rejected.
    if (!Take(mcModals, lsPrompt, lfAnswer)) return QDialog::Rejected;
    // The answer may fill the dialog's fields before returning its result code.
    return lfAnswer(arDialog);
}

std::unique_ptr<tcPromptProgress> tcScriptedPrompt::Progress(QWidget* apParent, const QString& acLabel,
                                                            const QString& acCancelText, int anMinimum,
                                                            int anMaximum)
{
    // A progress window needs no answer and is never unscripted. For a range of 0 to 100 the
    // Detail is "0..100".
    Record(Prompt(eProgress, apParent, acLabel, acCancelText,
                  QStringLiteral("%1..%2").arg(anMinimum).arg(anMaximum)));
    int lnCancelAt = -1;
    // Each progress window takes at most one cancel value. Without one, -1 lets it run to its end.
    if (!mcProgressCancels.empty())
    {
        lnCancelAt = mcProgressCancels.front();
        mcProgressCancels.pop_front();
    }
    // The list is cleared so that ProgressValues shows only the newest window's values.
    mcProgressValues.clear();
    return std::make_unique<tcScriptedProgress>(mcProgressValues, lnCancelAt);
}

const char* tcScriptedPrompt::KindName(teKind aeKind)
{
    // Every enumerator has its own case; "?" is the answer only for a value outside the
    // enumeration.
    switch (aeKind)
    {
    case eWarning:
        return "Warning";
    case eInformation:
        return "Information";
    case eQuestion:
        return "Question";
    case eText:
        return "Text";
    case eInt:
        return "Int";
    case eOpenFile:
        return "OpenFile";
    case eSaveFile:
        return "SaveFile";
    case eColour:
        return "Colour";
    case eModal:
        return "Modal";
    case ePrint:
        return "Print";
    case eProgress:
        return "Progress";
    case eSaveChanges:
        return "SaveChanges";
    case ePopup:
        return "Popup";
    case eNewFile:
        return "NewFile";
    }
    return "?";
}

tcScriptedPrompt::tsPrompt tcScriptedPrompt::Prompt(teKind aeKind, const QWidget* apParent,
                                                    const QString& acTitle, const QString& acText,
                                                    const QString& acDetail)
{
    tsPrompt lsPrompt;
    lsPrompt.Kind = aeKind;
    lsPrompt.Title = acTitle;
    lsPrompt.Text = acText;
    lsPrompt.Detail = acDetail;
    lsPrompt.Parent = apParent;
    return lsPrompt;
}

// Every prompt passes through here, whether or not it needs an answer.
void tcScriptedPrompt::Record(const tsPrompt& arPrompt)
{
    mcPrompts.append(arPrompt);
}

template <typename tAnswer>
bool tcScriptedPrompt::Take(std::deque<tAnswer>& arQueue, const tsPrompt& arPrompt, tAnswer& arAnswer)
{
    // The prompt is recorded before the queue is checked, so unscripted prompts also appear in
    // Prompts().
    Record(arPrompt);
    if (arQueue.empty())
    {
        Unscripted(arPrompt);
        return false;
    }
    // The answer is moved out before it is popped, since the front element is destroyed by
    // pop_front.
    arAnswer = std::move(arQueue.front());
    arQueue.pop_front();
    return true;
}

void tcScriptedPrompt::Unscripted(const tsPrompt& arPrompt)
{
    // A line reads, for example: Unscripted Question prompt "Quit": Save changes?
    const QString lcLine = QStringLiteral("Unscripted %1 prompt \"%2\": %3")
                               .arg(QLatin1String(KindName(arPrompt.Kind)), arPrompt.Title, arPrompt.Text);
    // The error line is kept first so that Errors() holds it even where no Qt test is running.
    mcErrors.append(lcLine);
    // The warning goes to Qt's message handler, so the line also shows in the test's output.
    qWarning("%s", qPrintable(lcLine));
    // Outside a running Qt test function (a GoogleTest program, between test functions) there is
    // no test to fail; the recorded error is what the test sees. A failed check rather than
    // QFAIL, so that a test can expect it with QEXPECT_FAIL.
    if (QTest::currentTestFunction())
        QTest::qVerify(false, "a scripted answer", qPrintable(lcLine), __FILE__, __LINE__);
}
