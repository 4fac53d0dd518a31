// The dialog seam's progress window: the real one shows as a window-modal progress dialog with the
// label, cancel text and range, follows its value, and reports the operator's cancel; the scripted
// one records it and cancels from the value a test names.
#include "DialogPrompt.h"
#include "ScriptedPrompt.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

class tcPromptProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void TheRealWindowReportsACancel()
    {
        QWidget lcParent;
        lcParent.show();
        tcDialogPrompt lcPrompt;
        auto lpProgress = lcPrompt.Progress(&lcParent, QStringLiteral("Reading..."), QStringLiteral("Abort"), 0, 10);
        auto* lpDialog = lcParent.findChild<QProgressDialog*>();
        QVERIFY(lpDialog);
        QCOMPARE(lpDialog->labelText(), QStringLiteral("Reading..."));
        QCOMPARE(lpDialog->maximum(), 10);
        QCOMPARE(lpDialog->windowModality(), Qt::WindowModal);
        lpProgress->SetValue(4);
        QCOMPARE(lpDialog->value(), 4);
        QVERIFY(!lpProgress->WasCancelled());
        QPushButton* lpCancel = lpDialog->findChild<QPushButton*>();
        QVERIFY(lpCancel);
        QCOMPARE(lpCancel->text(), QStringLiteral("Abort"));
        lpCancel->click();
        QVERIFY(lpProgress->WasCancelled());
        lpProgress.reset();
        QVERIFY(!lcParent.findChild<QProgressDialog*>());
    }

    void TheScriptedWindowCancelsWhereTold()
    {
        tcScriptedPrompt lcPrompt;
        lcPrompt.CancelProgressAt(3);
        auto lpProgress = tcDialogPrompt::Current().Progress(nullptr, QStringLiteral("L"), QStringLiteral("C"), 0, 5);
        QList<bool> lcCancelled;
        for (int i = 0; i <= 5; ++i)
        {
            lpProgress->SetValue(i);
            lcCancelled << lpProgress->WasCancelled();
        }
        QCOMPARE(lcCancelled, (QList<bool>{false, false, false, true, true, true}));
        QCOMPARE(lcPrompt.ProgressValues(), (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eProgress), QStringList{"L|C"});
        QCOMPARE(lcPrompt.UnusedAnswers(), 0);
        // Without a scripted cancel it runs to its end and needs no answer.
        auto lpSecond = tcDialogPrompt::Current().Progress(nullptr, QStringLiteral("L"), QStringLiteral("C"), 0, 5);
        lpSecond->SetValue(5);
        QVERIFY(!lpSecond->WasCancelled());
        QVERIFY(lcPrompt.Errors().isEmpty());
    }
};

QTEST_MAIN(tcPromptProgressTest)
#include "prompt_progress_test.moc"
