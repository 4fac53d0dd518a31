// The main window's file operations on the active MDI window: the Save submenu (activation,
// saveable updates, a widget that cannot save), the File menu's rule, Open File, Print of the whole
// window into a PDF, Copy, and the list of recently injected image files.
#include "AppGlobal.h"
#include "BadFiles.h"
#include "CallbackHandler.h"
#include "FlatImage.h"
#include "ImageFileRead.h"
#include "IntCamImage.h"
#include "MainGuiWindow.h"
#include "MainWindowRig.h"
#include "PravixWidget.h"
#include "ScriptedPrompt.h"
#include "Startup.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// A plugin widget that saves what it is told to and opens files of one filter.
class tcSaverWidget : public PravixWidget
{
public:
    explicit tcSaverWidget(bool abCanSave) : PravixWidget(nullptr), mbCanSave(abCanSave) {}
    bool CanSave() const override { return mbCanSave; }
    QStringList GetSaveNames() const override { return Names; }
    bool SaveItem(const QString& acName) override
    {
        Saved << acName;
        return true;
    }
    QStringList GetLoadFilters() const override { return {QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")}; }
    bool OpenFile(const QString& acPath) override
    {
        Opened << acPath;
        return true;
    }

    QStringList Names{QStringLiteral("Image"), QStringLiteral("Plot")};
    QStringList Saved;
    QStringList Opened;

private:
    bool mbCanSave;
};

// A plugin widget that opens image files as the image window does: by the name's ending, with the
// image file readers.
class tcImageOpenerWidget : public PravixWidget
{
public:
    tcImageOpenerWidget() : PravixWidget(nullptr) {}
    QStringList GetLoadFilters() const override { return {QStringLiteral("Images (*.pvi *.csv *.tif)")}; }
    bool OpenFile(const QString& acPath) override
    {
        const QCursor* lpCursor = QApplication::overrideCursor();
        CursorAtOpen = lpCursor ? int(lpCursor->shape()) : -1;
        tcIntCamImage lcImage;
        QString lcCause;
        if (ReadImageFile(acPath, lcImage, lcCause)) return true;
        SetOpenFileProblem(lcCause);
        return false;
    }

    // The override cursor's shape while the file was read (-1: none).
    int CursorAtOpen = -1;
};

// The value of every pixel of the image file that opens whole.
constexpr int kWholeImageValue = 5;

QStringList EntryTexts(const QMenu& arMenu)
{
    QStringList lcTexts;
    for (QAction* lpAction : arMenu.actions())
        if (lpAction->isVisible()) lcTexts << (lpAction->isSeparator() ? QStringLiteral("-") : lpAction->text());
    return lcTexts;
}
} // namespace

class tcMainWinFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        mcPluginFile = WritePluginListFile(mTemp, QByteArray());
        QVERIFY(!mcPluginFile.isEmpty());
    }

    void init()
    {
        mPrompt.ClearRecords();
        mpWindow = NewMainWindow(mcPluginFile);
    }

    void cleanup()
    {
        mpWindow->close();
        mpWindow.reset();
        QVERIFY2(mPrompt.Errors().isEmpty(), qPrintable(mPrompt.Errors().join('\n')));
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    // Open File and Save follow whether an MDI window is active; the Print text names the window.
    void FileMenuFollowsTheActiveWindow()
    {
        emit mpWindow->FileMenu()->aboutToShow();
        QVERIFY(!mpWindow->OpenFileAction()->isEnabled());
        QVERIFY(!mpWindow->SaveMenu()->isEnabled());
        QCOMPARE(mpWindow->PrintAction()->text(), QStringLiteral("Print main window"));

        auto* lpWidget = new tcSaverWidget(false);
        ShowInMdi(lpWidget);
        emit mpWindow->FileMenu()->aboutToShow();
        QVERIFY(mpWindow->OpenFileAction()->isEnabled());
        QVERIFY(mpWindow->SaveMenu()->isEnabled());
        QCOMPARE(mpWindow->PrintAction()->text(), QStringLiteral("Print active window"));
    }

    // Activation fills the Save submenu from a widget that can save; its entries save on the
    // active widget; one that cannot save disables the submenu without clearing it; a saveable
    // update of the active widget rebuilds it, of another widget does nothing.
    void SaveSubmenuFollowsActivationAndUpdates()
    {
        auto* lpSaver = new tcSaverWidget(true);
        QMdiSubWindow* lpSaverWindow = ShowInMdi(lpSaver);
        QCOMPARE(EntryTexts(*mpWindow->SaveMenu()), (QStringList{"Image", "Plot"}));
        QVERIFY(mpWindow->SaveMenu()->isEnabled());
        mpWindow->SaveMenu()->actions().at(1)->trigger();
        QCOMPARE(lpSaver->Saved, QStringList{"Plot"});

        auto* lpOther = new tcSaverWidget(false);
        ShowInMdi(lpOther);
        QVERIFY(!mpWindow->SaveMenu()->isEnabled());
        QCOMPARE(EntryTexts(*mpWindow->SaveMenu()), (QStringList{"Image", "Plot"}));
        lpSaver->Names = QStringList{"Table"};
        mpWindow->onSaveableUpdate(lpSaver); // not the active one
        QCOMPARE(EntryTexts(*mpWindow->SaveMenu()), (QStringList{"Image", "Plot"}));

        mpWindow->MdiArea()->setActiveSubWindow(lpSaverWindow);
        QCOMPARE(EntryTexts(*mpWindow->SaveMenu()), QStringList{"Table"});
        lpSaver->Names = QStringList{"Table", "Curve"};
        mpWindow->onSaveableUpdate(lpSaver);
        QCOMPARE(EntryTexts(*mpWindow->SaveMenu()), (QStringList{"Table", "Curve"}));
        lpSaver->Names.clear();
        mpWindow->onSaveableUpdate(lpSaver);
        QVERIFY(!mpWindow->SaveMenu()->isEnabled());
        QVERIFY(EntryTexts(*mpWindow->SaveMenu()).isEmpty());
    }

    void OpenFileGoesToTheActiveWidget()
    {
        auto* lpWidget = new tcSaverWidget(false);
        ShowInMdi(lpWidget);
        mPrompt.AnswerOpenFile(mTemp.filePath("data.txt"));
        mpWindow->OpenFileAction()->trigger();
        QCOMPARE(lpWidget->Opened, QStringList{mTemp.filePath("data.txt")});
        QCOMPARE(mPrompt.Prompts(tcScriptedPrompt::eOpenFile).at(0).Detail, QStringLiteral("Text (*.txt);;All (*)"));
        mPrompt.AnswerOpenFile(QString());
        mpWindow->OpenFileAction()->trigger();
        QCOMPARE(lpWidget->Opened.size(), 1);
        // The folder of the last file is where the next dialog starts.
        QCOMPARE(mPrompt.Prompts(tcScriptedPrompt::eOpenFile).at(1).Text, mTemp.path());
    }

    // A file the window cannot open is named in a warning with the reason; a whole one opens quietly.
    void OpenFileWarnsWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written unless the case names no content
        QTest::addColumn<QString>("reason");     // empty: opens without a warning
        const QByteArray lcWhole = WholeImage();
        QTest::newRow("whole image") << "whole.pvi" << lcWhole << QString();
        QTest::newRow("missing") << "missing.pvi" << QByteArray() << "the file does not exist";
        QTest::newRow("folder") << "folder.pvi" << QByteArray() << "it is a folder, not a regular file";
        QTest::newRow("empty") << "empty.pvi" << QByteArray("") << "the file is empty";
        // Where the reader stopped is named: past the head's 80 bytes for a cut pixel block.
        QTest::newRow("cut short") << "short.pvi" << lcWhole.left(lcWhole.size() / 2)
                                   << "its contents are damaged or not an image of the kind its name says (at byte 80)";
        QTest::newRow("not an image") << "text.pvi" << QByteArray("hello, not an image\n")
                                      << "its contents are damaged or not an image of the kind its name says (at byte 4)";
        QTest::newRow("damaged csv") << "bad.csv" << QByteArray("#PRAVIX Image\nrows,x\n")
                                     << "its contents are damaged or not an image of the kind its name says (at byte 21)";
        QTest::newRow("damaged tiff") << "bad.tif" << QByteArray("II*\0garbage")
                                      << "its contents are damaged or not a 16-bit grey TIFF image";
    }
    void OpenFileWarnsWithTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString lcPath = mTemp.filePath(name);
        if (name.startsWith(QLatin1String("folder")))
            QVERIFY(QDir(mTemp.path()).mkpath(name));
        else if (!name.startsWith(QLatin1String("missing")))
        {
            QFile lcFile(lcPath);
            QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lcFile.write(content);
        }
        auto* lpOpener = new tcImageOpenerWidget;
        ShowInMdi(lpOpener);
        mPrompt.AnswerOpenFile(lcPath);
        mpWindow->OpenFileAction()->trigger();
        // The busy cursor while the file is read, gone once it has opened or failed.
        QCOMPARE(lpOpener->CursorAtOpen, int(Qt::WaitCursor));
        QVERIFY(!QApplication::overrideCursor());
        const QStringList lcWarnings = mPrompt.Lines(tcScriptedPrompt::eWarning);
        if (reason.isEmpty())
        {
            QCOMPARE(lcWarnings, QStringList());
            return;
        }
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.at(0), QStringLiteral("Open File|The file\n%1\ncould not be opened: %2.")
                                       .arg(QDir::toNativeSeparators(lcPath), reason));
    }

    // A file no reader may take is refused by the reader at once, and its cause is the warning's
    // reason: the window never opens the file a second time to find one.
    void OpenFileWarnsForBadFiles_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void OpenFileWarnsForBadFiles()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        const QString lcPath = mTemp.filePath(QStringLiteral("bad%1.pvi").arg(Kind));
        tcBadFile lcBad(teBadFile(Kind), lcPath, WholeImage(), LargestImageFileBytes(lcPath) + 1);
        QVERIFY(lcBad.IsMade());
        auto* lpOpener = new tcImageOpenerWidget;
        ShowInMdi(lpOpener);
        if (lcBad.ReadsGoodFirst())
        {
            mPrompt.AnswerOpenFile(lcPath);
            mpWindow->OpenFileAction()->trigger();
            QCOMPARE(mPrompt.Count(tcScriptedPrompt::eWarning), 0);
            QVERIFY(lcBad.Swap());
        }
        mPrompt.AnswerOpenFile(lcPath);
        mpWindow->OpenFileAction()->trigger();
        const QStringList lcWarnings = mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.at(0).startsWith(QStringLiteral("Open File|The file\n%1\ncould not be opened: it ")
                                                 .arg(QDir::toNativeSeparators(lcPath))) &&
                     lcWarnings.at(0).contains(Reason),
                 qPrintable(lcWarnings.at(0)));
    }

    // Without an MDI window Print prints the whole window; Copy of a non-plugin widget does nothing.
    void PrintWholeWindowAndCopy()
    {
        const QString lcPdf = mTemp.filePath("window.pdf");
        mpWindow->resize(600, 400);
        mPrompt.AnswerPrint(true, lcPdf);
        mpWindow->PrintAction()->trigger();
        QVERIFY(QFileInfo(lcPdf).size() > 0);

        mpWindow->CopyAction()->trigger();
        QCOMPARE(QApplication::clipboard()->pixmap().size(), mpWindow->size());
        QApplication::clipboard()->clear();
        ShowInMdi(new QLabel(QStringLiteral("plain")));
        mpWindow->CopyAction()->trigger();
        QVERIFY(QApplication::clipboard()->pixmap().isNull());
    }

    // The same file twice is one entry at the front; the eleventh drops the oldest; the menu
    // shows the plain entry while the list is empty, the submenu afterwards.
    void RecentInjectFiles()
    {
        QVERIFY(mpWindow->RecentInjectFiles().isEmpty());
        const QStringList lcFileMenu = EntryTexts(*mpWindow->FileMenu());
        QVERIFY(lcFileMenu.contains(QStringLiteral("&Inject Image File...")));
        QVERIFY(!lcFileMenu.contains(QStringLiteral("&Inject Image File")));

        const QString lcFirst = mTemp.filePath("f1.pvi");
        mPrompt.AnswerOpenFile(lcFirst);
        mpWindow->InjectActions().at(0)->trigger(); // "&Inject Image File..."
        QCOMPARE(mpWindow->RecentInjectFiles(), QStringList{lcFirst});
        QMenu* lpInject = nullptr;
        for (QAction* lpAction : mpWindow->FileMenu()->actions())
            if (lpAction->menu() && lpAction->text() == QLatin1String("&Inject Image File")) lpInject = lpAction->menu();
        QVERIFY(lpInject && lpInject->menuAction()->isVisible());
        QCOMPARE(EntryTexts(*lpInject), (QStringList{"&Browse...", "-", "&1 f1.pvi"}));

        for (int i = 2; i <= 11; ++i)
            mpWindow->AddRecentInjectFile(mTemp.filePath(QStringLiteral("f%1.pvi").arg(i)));
        mpWindow->AddRecentInjectFile(mTemp.filePath("f11.pvi"));
        const QStringList lcRecent = mpWindow->RecentInjectFiles();
        QCOMPARE(lcRecent.size(), 10);
        QCOMPARE(lcRecent.first(), mTemp.filePath("f11.pvi"));
        QCOMPARE(lcRecent.last(), mTemp.filePath("f2.pvi"));
        QCOMPARE(EntryTexts(*lpInject).at(2), QStringLiteral("&1 f11.pvi"));
        QCOMPARE(EntryTexts(*lpInject).last(), QStringLiteral("&10 f2.pvi"));
        QCOMPARE(tcAppGlobal::Instance().GetSettings()->value("MRUInjectFiles").toStringList(), lcRecent);

        // A recent entry injects its file again, which moves it to the front.
        QAction* lpLast = lpInject->actions().last();
        lpLast->trigger();
        QCOMPARE(mpWindow->RecentInjectFiles().first(), mTemp.filePath("f2.pvi"));
    }

private:
    static QByteArray WholeImage()
    {
        QBuffer lcBuffer;
        lcBuffer.open(QIODevice::WriteOnly);
        FlatImage(VX_IMAGE_TYPE_AREA, kWholeImageValue).WriteBinary(&lcBuffer);
        return lcBuffer.data();
    }

    QMdiSubWindow* ShowInMdi(QWidget* apWidget)
    {
        QMdiSubWindow* lpWindow = mpWindow->MdiArea()->addSubWindow(apWidget);
        lpWindow->show();
        mpWindow->MdiArea()->setActiveSubWindow(lpWindow);
        return lpWindow;
    }

    tcScriptedPrompt mPrompt;
    QTemporaryDir mTemp;
    QString mcPluginFile;
    std::unique_ptr<tcMainGuiWindow> mpWindow;
};

QTEST_MAIN(tcMainWinFilesTest)
#include "mainwin_files_test.moc"
