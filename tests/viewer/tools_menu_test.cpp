// The Tools menu: adding a program, removing one by its context menu, the settings round trip, a
// program that is gone, and starting a program whose path has blanks and a quote without a shell.
#include "ScriptedPrompt.h"
#include "ToolsMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace
{
// A start takes a moment: the marker a started script writes is awaited this long.
constexpr int kMarkerWaitMs = 5000;

QString WriteScript(const QString& acPath, const QString& acMarker)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly)) return QString();
    lcFile.write("#!/bin/sh\necho started > '" + acMarker.toUtf8() + "'\n");
    lcFile.close();
    lcFile.setPermissions(lcFile.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return acPath;
}

QStringList ToolNames(const QMenu& arMenu)
{
    QStringList lcNames;
    for (QAction* lpAction : arMenu.actions())
        if (!lpAction->data().toString().isEmpty()) lcNames << lpAction->text();
    return lcNames;
}
} // namespace

class tcToolsMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpFolder = std::make_unique<QTemporaryDir>();
        mpSettings = std::make_unique<QSettings>(mpFolder->filePath("viewer.ini"), QSettings::IniFormat);
        mpWindow = std::make_unique<QWidget>();
        mpMenu = new QMenu(mpWindow.get());
        mpTools = new tcToolsMenu(mpMenu, mpWindow.get());
        mpPrompt = std::make_unique<tcScriptedPrompt>();
    }

    void cleanup()
    {
        QVERIFY2(mpPrompt->Errors().isEmpty(), qPrintable(mpPrompt->Errors().join('\n')));
        mpPrompt.reset();
        mpWindow.reset();
        mpSettings.reset();
        mpFolder.reset();
    }

    // Added tools are stored at the end, removed ones are gone; the names, paths and order
    // survive the round trip.
    void AddRemoveAndStoreRoundTrip()
    {
        const QString lcFirst = WriteScript(mpFolder->filePath("first.sh"), mpFolder->filePath("m1"));
        const QString lcSecond = WriteScript(mpFolder->filePath("second.sh"), mpFolder->filePath("m2"));
        mpTools->Build(*mpSettings);
        QCOMPARE(mpMenu->actions().first()->text(), QStringLiteral("Add tool..."));

        mpPrompt->AnswerOpenFile(lcFirst);
        mpPrompt->AnswerText("First");
        mpTools->AddToolAction()->trigger();
        mpPrompt->AnswerOpenFile(lcSecond);
        mpPrompt->AnswerText("Second");
        mpTools->AddToolAction()->trigger();
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eText).size(), 2);
        QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::eText).at(0).Detail, QStringLiteral("first.sh"));
        QCOMPARE(ToolNames(*mpMenu), (QStringList{"First", "Second"}));
        QCOMPARE(mpMenu->actions().last()->toolTip(), lcSecond + " [OK]");

        // Cancelled dialogs add nothing.
        mpPrompt->AnswerOpenFile(QString());
        mpTools->AddToolAction()->trigger();
        mpPrompt->AnswerOpenFile(lcFirst);
        mpPrompt->CancelText();
        mpTools->AddToolAction()->trigger();
        QCOMPARE(ToolNames(*mpMenu).size(), 2);

        mpTools->Store(*mpSettings);
        Rebuild();
        QCOMPARE(ToolNames(*mpMenu), (QStringList{"First", "Second"}));
        QCOMPARE(ToolAction("Second")->data().toString(), lcSecond);

        // Remove "First" through its context menu.
        mpPrompt->AnswerPopup("Remove tool: First");
        ContextMenuOn(ToolAction("First"));
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::ePopup), QStringList{"Remove tool: First|"});
        QCOMPARE(ToolNames(*mpMenu), QStringList{"Second"});
        mpTools->Store(*mpSettings);
        Rebuild();
        QCOMPARE(ToolNames(*mpMenu), QStringList{"Second"});
    }

    // A stored tool whose program was deleted shows "??" and is dropped at the next store.
    void GoneProgramIsMarkedAndDropped()
    {
        const QString lcGone = mpFolder->filePath("gone.sh");
        const QString lcKept = WriteScript(mpFolder->filePath("kept.sh"), mpFolder->filePath("m"));
        mpSettings->beginWriteArray("tools");
        mpSettings->setArrayIndex(0);
        mpSettings->setValue("menu_name", "Gone");
        mpSettings->setValue("path", lcGone);
        mpSettings->setArrayIndex(1);
        mpSettings->setValue("menu_name", "Kept");
        mpSettings->setValue("path", lcKept);
        mpSettings->endArray();
        mpTools->Build(*mpSettings);
        QCOMPARE(ToolNames(*mpMenu), (QStringList{"Gone", "Kept"}));
        QCOMPARE(ToolAction("Gone")->toolTip(), lcGone + " [??]");
        QCOMPARE(ToolAction("Gone")->statusTip(), lcGone + " [??]");
        mpTools->Store(*mpSettings);
        Rebuild();
        QCOMPARE(ToolNames(*mpMenu), QStringList{"Kept"});
    }

    // No context menu on "Add tool..." or the separator; a dismissed one removes nothing.
    void NoContextMenuOffTheTools()
    {
        const QString lcTool = WriteScript(mpFolder->filePath("t.sh"), mpFolder->filePath("m"));
        mpTools->Build(*mpSettings);
        mpPrompt->AnswerOpenFile(lcTool);
        mpPrompt->AnswerText("T");
        mpTools->AddToolAction()->trigger();
        for (QAction* lpAction : mpMenu->actions().mid(0, 2))
            ContextMenuOn(lpAction);
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::ePopup), 0);
        mpPrompt->AnswerPopup(QString());
        ContextMenuOn(ToolAction("T"));
        QCOMPARE(ToolNames(*mpMenu), QStringList{"T"});
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::ePopup), 1);
    }

    // The path goes to the program as it is: blanks and a double quote need no shell quoting.
    void ProgramWithBlanksAndQuoteStarts()
    {
        const QString lcFolder = mpFolder->filePath("my \"tools\" dir");
        QVERIFY(QDir().mkpath(lcFolder));
        const QString lcMarker = mpFolder->filePath("marker");
        const QString lcScript = WriteScript(lcFolder + "/run me.sh", lcMarker);
        QVERIFY(!lcScript.isEmpty());
        mpTools->Build(*mpSettings);
        mpPrompt->AnswerOpenFile(lcScript);
        mpPrompt->AnswerText("Run");
        mpTools->AddToolAction()->trigger();
        ToolAction("Run")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lcMarker), kMarkerWaitMs);
    }

private:
    // The context menu request at the middle of the entry, as the open menu sends it.
    void ContextMenuOn(QAction* apAction)
    {
        mpMenu->adjustSize(); // the size the open menu has, which finding an entry needs
        mpTools->OnToolsMenuContextMenu(mpMenu->actionGeometry(apAction).center());
    }

    void Rebuild()
    {
        mpSettings->sync();
        mpSettings = std::make_unique<QSettings>(mpFolder->filePath("viewer.ini"), QSettings::IniFormat);
        mpTools->Build(*mpSettings);
    }

    QAction* ToolAction(const QString& acName) const
    {
        for (QAction* lpAction : mpMenu->actions())
            if (lpAction->text() == acName) return lpAction;
        qFatal("no tool %s", qPrintable(acName));
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> mpFolder;
    std::unique_ptr<QSettings> mpSettings;
    std::unique_ptr<QWidget> mpWindow;
    QMenu* mpMenu = nullptr;
    tcToolsMenu* mpTools = nullptr;
    std::unique_ptr<tcScriptedPrompt> mpPrompt;
};

QTEST_MAIN(tcToolsMenuTest)
#include "tools_menu_test.moc"
