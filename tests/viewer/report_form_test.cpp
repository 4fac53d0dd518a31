// The report window's form and buttons: save as text, save as PDF with its start name, print
// through the dialog prompt, find, clear, close; titles and the send button.
#include "AppGlobal.h"
#include "FindDialog.h"
#include "ReportForm.h"
#include "ScriptedPrompt.h"
#include "Startup.h"

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
// Files expected to be PDFs are checked only by these leading bytes, which every PDF begins with;
// the rest of the content is never parsed.
constexpr char kPdfMagic[] = "%PDF";

// What the save dialogs were offered: "caption|start name|filter" each.
QStringList SaveDialogsAsked(const tcScriptedPrompt& arPrompt)
{
    // One entry per save-file prompt, in the order raised, so comparing the whole list also proves
    // no extra dialog appeared.
    QStringList lcAsked;
    for (const tcScriptedPrompt::tsPrompt& lrPrompt : arPrompt.Prompts(tcScriptedPrompt::eSaveFile))
        lcAsked << QStringList{lrPrompt.Title, lrPrompt.Text, lrPrompt.Detail}.join(QLatin1Char('|'));
    return lcAsked;
}

QByteArray ReadAll(const QString& acPath)
{
    QFile lcFile(acPath);
    // A missing or unreadable file gives an empty array, so a startsWith check on it fails instead
    // of aborting the test.
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

QPushButton* Button(const QWidget& arForm, const char* acName)
{
    // Returns null when no push button has that object name; callers click through it directly, so
    // a renamed button crashes the test rather than failing a compare.
    return arForm.findChild<QPushButton*>(QString::fromLatin1(acName));
}

QTextEdit* TextEdit(const QWidget& arForm)
{
    // The tests set the cursor and document on this editor directly, bypassing the form's own
    // setters.
    return arForm.findChild<QTextEdit*>(QStringLiteral("mpTextEdit"));
}
} // namespace

class tcReportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        // The folder is made when the test object is built, so its validity is checked once; every
        // save case writes beneath it.
        QVERIFY(mTemp.isValid());
    }

    // The buttons left to right, the send button hidden until asked for, the window's titles.
    void FormAndTitles()
    {
        tcReportForm lcForm;
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Quill Report"));
        QCOMPARE(lcForm.size(), QSize(850, 640));
        QVERIFY(TextEdit(lcForm)->isReadOnly());
        QVERIFY(lcForm.findChild<tcFindDialog*>());

        // Only items holding push buttons are collected, so spacers or other layout items cannot
        // disturb the order compared below.
        auto* lpRow = lcForm.findChild<QHBoxLayout*>(QStringLiteral("hboxLayout"));
        QVERIFY(lpRow);
        QStringList lcTexts;
        for (int lnItem = 0; lnItem < lpRow->count(); ++lnItem)
            if (auto* lpButton = qobject_cast<QPushButton*>(lpRow->itemAt(lnItem)->widget()))
                lcTexts << lpButton->text();
        QCOMPARE(lcTexts, (QStringList{"Save As...", "Save PDF...", "Print...", "Send...", "Find...", "Clear",
                                       "Close"}));

        // isVisible is false for every child of a hidden window, so without show the send-button
        // checks would pass whatever the form did.
        lcForm.show();
        QVERIFY(!lcForm.SendButtonShown());
        QVERIFY(!Button(lcForm, "mpSendTo")->isVisible());
        lcForm.ShowSendButton(true);
        QVERIFY(Button(lcForm, "mpSendTo")->isVisible());
        lcForm.ShowSendButton(false);
        QVERIFY(!lcForm.SendButtonShown());

        lcForm.SetTitle(QStringLiteral("Camera Log"));
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Korvo Viewer: Camera Log"));
        QTextDocument lcDocument;
        lcDocument.setPlainText(QStringLiteral("rows 12")); // clears the title
        lcDocument.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Stats"));
        // After SetDocument the title follows the document's title meta information, not the
        // earlier SetTitle text, and Text reads the new document's plain text.
        lcForm.SetDocument(&lcDocument);
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Stats"));
        QCOMPARE(lcForm.Text(), QStringLiteral("rows 12"));
        // Locals die in reverse order, so lcDocument is destroyed before lcForm; the null is
        // handed over while both still exist.
        lcForm.SetDocument(nullptr); // the document goes before the window
    }

    // The plain text replaces the file's contents; a cancelled dialog or a file that cannot be
    // opened writes nothing.
    void SaveAsWritesThePlainText()
    {
        const QString lcPath = mTemp.filePath(QStringLiteral("saved.txt"));
        {
            QFile lcOld(lcPath);
            QVERIFY(lcOld.open(QIODevice::WriteOnly));
            // The old contents are longer than the report, so a write that failed to truncate
            // would leave a tail and the exact compare after the second click would fail.
            lcOld.write("old contents that are longer than the report\n");
        }
        tcScriptedPrompt lcPrompt;
        tcReportForm lcForm;
        lcForm.SetText(QStringLiteral("line one\nzwei Grüße\n"));

        // An empty answer acts as a cancelled dialog; the file must keep its old start afterwards.
        lcPrompt.AnswerSaveFile(QString());
        Button(lcForm, "mpSaveTo")->click();
        QCOMPARE(SaveDialogsAsked(lcPrompt),
                 QStringList{QStringLiteral("Save Report|report.txt|Text files (*.txt)")});
        QVERIFY(ReadAll(lcPath).startsWith("old contents"));

        lcPrompt.AnswerSaveFile(lcPath);
        Button(lcForm, "mpSaveTo")->click();
        // Compared as UTF-8 bytes, so the non-ASCII letters also check the encoding the form
        // writes.
        QCOMPARE(ReadAll(lcPath), QStringLiteral("line one\nzwei Grüße\n").toUtf8());

        // The folders do not exist, so opening fails; no file may appear and exactly one warning
        // must name the path.
        const QString lcUnwritable = mTemp.filePath(QStringLiteral("no/such/folder/saved.txt"));
        lcPrompt.AnswerSaveFile(lcUnwritable);
        Button(lcForm, "mpSaveTo")->click();
        QVERIFY(!QFile::exists(lcUnwritable));
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Save Report|Nothing was saved to %1.").arg(lcUnwritable)});
    }

    // A name without an extension is written as the filter's kind; a PDF that cannot be written says
    // so with its path.
    void BareNamesTakeTheFilterExtension()
    {
        tcScriptedPrompt lcPrompt;
        tcReportForm lcForm;
        lcForm.SetText(QStringLiteral("some text\n"));
        // The answer has no suffix, so the text lands at the path plus ".txt"; the bare paths are
        // checked to stay absent below.
        const QString lcText = mTemp.filePath(QStringLiteral("bare"));
        lcPrompt.AnswerSaveFile(lcText);
        Button(lcForm, "mpSaveTo")->click();
        QCOMPARE(ReadAll(lcText + QStringLiteral(".txt")), QByteArray("some text\n"));
        const QString lcPdf = mTemp.filePath(QStringLiteral("barepdf"));
        lcPrompt.AnswerSaveFile(lcPdf);
        Button(lcForm, "mpSavePDF")->click();
        QVERIFY(ReadAll(lcPdf + QStringLiteral(".pdf")).startsWith(kPdfMagic));
        QVERIFY(!QFile::exists(lcText) && !QFile::exists(lcPdf));
        // Zero warnings confirms neither bare name was treated as a failed save.
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 0);

        const QString lcUnwritable = mTemp.filePath(QStringLiteral("no/such/folder/r.pdf"));
        lcPrompt.AnswerSaveFile(lcUnwritable);
        Button(lcForm, "mpSavePDF")->click();
        QVERIFY(!QFile::exists(lcUnwritable));
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Save Report as PDF|Nothing was saved to %1.").arg(lcUnwritable)});
    }

    // The start name comes from the document's title and its "file_path" property; a chosen
    // name receives a PDF, a cancel writes nothing.
    void SavePdfOffersTheTitleAsName()
    {
        // Each case is title, folder property and expected start name: no title gives report.pdf,
        // a title gives Stats.pdf, and a folder prefixes it with a slash, spaces kept.
        const struct
        {
            const char* Title;
            const char* Folder;
            const char* StartName;
        } kCases[] = {
            {"", "", "report.pdf"},
            {"Stats", "", "Stats.pdf"},
            {"Stats", "/data/run 7", "/data/run 7/Stats.pdf"},
        };
        for (const auto& lrCase : kCases)
        {
            tcScriptedPrompt lcPrompt;
            // Every case cancels, so only the offered name is compared and nothing is written.
            lcPrompt.AnswerSaveFile(QString());
            tcReportForm lcForm;
            lcForm.SetText(QStringLiteral("some text"));
            QTextDocument* lpDocument = TextEdit(lcForm)->document();
            lpDocument->setMetaInformation(QTextDocument::DocumentTitle, QString::fromUtf8(lrCase.Title));
            // An empty folder string means the property is never set at all, rather than set to
            // empty.
            if (*lrCase.Folder) lpDocument->setProperty("file_path", QString::fromUtf8(lrCase.Folder));
            Button(lcForm, "mpSavePDF")->click();
            QCOMPARE(
                SaveDialogsAsked(lcPrompt),
                QStringList{QStringLiteral("Save Report as PDF|%1|PDF files (*.pdf)").arg(lrCase.StartName)});
        }

        // The default start name is reused as a real answer to show that an accepted dialog writes
        // a PDF.
        tcScriptedPrompt lcPrompt;
        const QString lcPdf = mTemp.filePath(QStringLiteral("report.pdf"));
        lcPrompt.AnswerSaveFile(lcPdf);
        tcReportForm lcForm;
        lcForm.SetText(QStringLiteral("some text"));
        Button(lcForm, "mpSavePDF")->click();
        QVERIFY(ReadAll(lcPdf).startsWith(kPdfMagic));
    }

    // The print dialog, parented to the window, decides whether the document is printed.
    void PrintFollowsThePrintDialog()
    {
        for (const bool lbAccept : {false, true})
        {
            // The bool is formatted as 0 or 1, giving printed-0.pdf and printed-1.pdf, so the two
            // runs never read each other's file.
            const QString lcFile = mTemp.filePath(QStringLiteral("printed-%1.pdf").arg(lbAccept));
            tcScriptedPrompt lcPrompt;
            // The scripted answer names an output file; only an accepted dialog may leave a PDF
            // there, which is why its start is compared with lbAccept.
            lcPrompt.AnswerPrint(lbAccept, lcFile);
            tcReportForm lcForm;
            lcForm.SetText(QStringLiteral("to paper"));
            Button(lcForm, "mpPrint")->click();
            QCOMPARE(lcPrompt.Count(tcScriptedPrompt::ePrint), 1);
            // The recorded parent must be this form itself, not a dialog opened without a parent.
            QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::ePrint).at(0).Parent, &lcForm);
            QCOMPARE(ReadAll(lcFile).startsWith(kPdfMagic), lbAccept);
        }
    }

    // Find hands the selected text to the find dialog, which then searches this window's text.
    void FindSearchesTheReport()
    {
        tcReportForm lcForm;
        lcForm.SetText(QStringLiteral("alpha beta\ngamma beta"));
        QTextCursor lcCursor = TextEdit(lcForm)->textCursor();
        // Positions 6 to 10 select the first "beta"; the next one starts at 17, since "alpha
        // beta\n" is 11 characters and "gamma " adds 6.
        lcCursor.setPosition(6);
        lcCursor.setPosition(10, QTextCursor::KeepAnchor);
        TextEdit(lcForm)->setTextCursor(lcCursor);

        Button(lcForm, "mpFind")->click();
        auto* lpFind = lcForm.findChild<tcFindDialog*>();
        QVERIFY(lpFind->isVisible());
        QCOMPARE(lpFind->findChild<QLineEdit*>()->text(), QStringLiteral("beta"));
        // The match found is the second one, at 17, not the selected one at 6, so the search
        // begins after the current selection.
        lpFind->FindNext();
        QCOMPARE(TextEdit(lcForm)->textCursor().selectionStart(), 17);
    }

    void ClearAndClose()
    {
        // QPointer becomes null when the form is deleted, letting the test observe the deletion
        // without touching a dangling pointer.
        QPointer<tcReportForm> lpForm = new tcReportForm;
        lpForm->setAttribute(Qt::WA_DeleteOnClose);
        lpForm->SetText(QStringLiteral("gone soon"));
        lpForm->show();
        Button(*lpForm, "mpClear")->click();
        QCOMPARE(lpForm->Text(), QString());
        Button(*lpForm, "mpDismiss")->click();
        // With WA_DeleteOnClose, closing schedules deleteLater; sending the deferred-delete events
        // runs that deletion now, without an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(lpForm.isNull());
    }

private:
    // One folder is shared by all test cases and removed with the test object, so each case writes
    // under its own file names.
    QTemporaryDir mTemp;
};

QTEST_MAIN(tcReportFormTest)
#include "report_form_test.moc"
