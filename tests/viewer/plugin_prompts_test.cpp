// Prompts raised inside a plugin module the viewer loaded reach the prompt the test installed: the
// framework is one shared library, so the viewer, the plugin and the test share one dialog seam.
// The test plugin is loaded by the main window from its build folder (given with "-p"); its widget
// raises each kind of prompt on request.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "PluginRecord.h"
#include "ScriptedPrompt.h"
#include "Startup.h"
#include "TestPluginProgram.h"

#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace
{
// What the test plugin's prompts are titled and start from.
constexpr char kPromptTitle[] = "Test Plugin";
constexpr char kPromptText[] = "Raised inside the plugin";
constexpr char kPromptDialogName[] = "Test Plugin Dialog";
constexpr char kPromptDialogEdit[] = "Test Plugin Edit";

QString Raise(QWidget* apWidget, const char* acKind)
{
    QString lcAnswer;
    const bool lbCalled = QMetaObject::invokeMethod(apWidget, "RaisePrompt", Qt::DirectConnection,
                                                    Q_RETURN_ARG(QString, lcAnswer),
                                                    Q_ARG(QString, QString::fromLatin1(acKind)));
    return lbCalled ? lcAnswer : QStringLiteral("(not called)");
}
} // namespace

class tcPluginPromptsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        mcPluginFile = mTemp.filePath(QStringLiteral("PluginManager.ini"));
        const QString lcNotReady = PrepareTestPluginRun(mcPluginFile);
        QVERIFY2(lcNotReady.isEmpty(), qPrintable(lcNotReady));
    }

    void init()
    {
        mpPrompt = std::make_unique<tcScriptedPrompt>();
        mpWindow = std::make_unique<tcMainGuiWindow>();
        mpWindow->setProperty(kPluginFileProperty, mcPluginFile);
        mpWindow->Init();
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning), QStringList());
        QCOMPARE(mpWindow->GetPlugins().size(), 1);
        // A widget of the plugin, as the operator makes one from the "&New" menu.
        for (QAction* lpAction : mpWindow->NewMenu()->actions())
            if (lpAction->text() == QLatin1String("Test Widget")) lpAction->trigger();
        QCOMPARE(mpWindow->GetPlugins().at(0)->Widgets.size(), 1);
        mpWidget = mpWindow->GetPlugins().at(0)->Widgets.at(0);
    }

    void cleanup()
    {
        mpWindow->close();
        mpWindow.reset();
        mpPrompt.reset();
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    // Each kind, answered from the script: the plugin gets the scripted answer, and the prompt
    // sees the plugin's title, text and starting value with the plugin's widget as parent.
    void EachKindIsAnsweredFromTheScript()
    {
        const QString lcPdf = mTemp.filePath(QStringLiteral("plugin.pdf"));
        const struct
        {
            const char* Kind;
            std::function<void(tcScriptedPrompt&)> Script;
            tcScriptedPrompt::teKind Expected;
            const char* Answer;
            const char* Detail;         // what the prompt started from
            const char* Text = nullptr; // null: the plugin's text
        } kCases[] = {
            {"warning", [](tcScriptedPrompt&) {}, tcScriptedPrompt::eWarning, "shown", ""},
            {"information", [](tcScriptedPrompt&) {}, tcScriptedPrompt::eInformation, "shown", ""},
            {"question", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerQuestion(true); },
             tcScriptedPrompt::eQuestion, "yes", ""},
            {"question", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerQuestion(false); },
             tcScriptedPrompt::eQuestion, "no", ""},
            {"text", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerText(QStringLiteral("typed")); },
             tcScriptedPrompt::eText, "accepted:typed", "initial"},
            {"text", [](tcScriptedPrompt& arPrompt) { arPrompt.CancelText(); }, tcScriptedPrompt::eText,
             "cancelled", "initial"},
            {"int", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerInt(42); }, tcScriptedPrompt::eInt,
             "accepted:42", "5"},
            // The spin box's range holds for a scripted answer too.
            {"int", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerInt(1000); }, tcScriptedPrompt::eInt,
             "accepted:100", "5"},
            {"int", [](tcScriptedPrompt& arPrompt) { arPrompt.CancelInt(); }, tcScriptedPrompt::eInt,
             "cancelled", "5"},
            {"openfile",
             [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerOpenFile(QStringLiteral("/in.tst")); },
             tcScriptedPrompt::eOpenFile, "/in.tst", "Test files (*.tst)"},
            {"savefile",
             [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerSaveFile(QStringLiteral("/out.tst")); },
             tcScriptedPrompt::eSaveFile, "/out.tst", "Test files (*.tst)"},
            {"savefile", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerSaveFile(QString()); },
             tcScriptedPrompt::eSaveFile, "", "Test files (*.tst)"},
            {"colour", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerColour(QColor(0x12, 0x34, 0x56)); },
             tcScriptedPrompt::eColour, "#123456", "", "#ff0000"},
            {"colour", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerColour(QColor()); },
             tcScriptedPrompt::eColour, "invalid", "", "#ff0000"},
            // The answer works on the plugin's own dialog.
            {"modal",
             [](tcScriptedPrompt& arPrompt)
             {
                 arPrompt.AnswerModal(
                     [](QDialog& arDialog)
                     {
                         arDialog.findChild<QLineEdit*>(QLatin1String(kPromptDialogEdit))
                             ->setText(QStringLiteral("filled"));
                         return int(QDialog::Accepted);
                     });
             },
             tcScriptedPrompt::eModal, "result:1:filled", kPromptDialogName, "QDialog"},
            {"modal", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerModal(QDialog::Rejected); },
             tcScriptedPrompt::eModal, "result:0:", kPromptDialogName, "QDialog"},
            {"print", [&](tcScriptedPrompt& arPrompt) { arPrompt.AnswerPrint(true, lcPdf); },
             tcScriptedPrompt::ePrint, "printed", "", ""},
            {"print", [](tcScriptedPrompt& arPrompt) { arPrompt.AnswerPrint(false); },
             tcScriptedPrompt::ePrint, "cancelled", "", ""},
        };
        for (const auto& lrCase : kCases)
        {
            mpPrompt->ClearRecords();
            lrCase.Script(*mpPrompt);
            const QString lcCase =
                QString::fromLatin1(lrCase.Kind) + QLatin1Char('/') + QString::fromLatin1(lrCase.Answer);
            QCOMPARE(Raise(mpWidget, lrCase.Kind), QString::fromLatin1(lrCase.Answer));
            QCOMPARE(mpPrompt->Prompts().size(), 1);
            const tcScriptedPrompt::tsPrompt lsPrompt = mpPrompt->Prompts().at(0);
            QVERIFY2(lsPrompt.Kind == lrCase.Expected, qPrintable(lcCase));
            QVERIFY2(lsPrompt.Title == QLatin1String(kPromptTitle), qPrintable(lcCase));
            QVERIFY2(lsPrompt.Parent == mpWidget, qPrintable(lcCase));
            QVERIFY2(lsPrompt.Text == QLatin1String(lrCase.Text ? lrCase.Text : kPromptText),
                     qPrintable(lcCase));
            QVERIFY2(lsPrompt.Detail == QLatin1String(lrCase.Detail), qPrintable(lcCase));
        }
        QVERIFY(mpPrompt->Errors().isEmpty());
        QCOMPARE(mpPrompt->UnusedAnswers(), 0);
    }

    // A prompt of the plugin that the script did not foresee fails the test, names the prompt,
    // and is answered as cancelled.
    void AnUnscriptedPromptFailsTheTest()
    {
        QEXPECT_FAIL("", "the plugin's question was not scripted", Continue);
        QCOMPARE(Raise(mpWidget, "question"), QStringLiteral("no"));
        QCOMPARE(mpPrompt->Errors(),
                 QStringList{
                     QStringLiteral("Unscripted Question prompt \"Test Plugin\": Raised inside the plugin")});
    }

private:
    QTemporaryDir mTemp;
    QString mcPluginFile;
    std::unique_ptr<tcScriptedPrompt> mpPrompt;
    std::unique_ptr<tcMainGuiWindow> mpWindow;
    QWidget* mpWidget = nullptr;
};

VX_TEST_PLUGIN_MAIN(tcPluginPromptsTest)

#include "plugin_prompts_test.moc"
