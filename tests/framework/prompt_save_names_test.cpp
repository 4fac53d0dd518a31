// The dialog seam's save names: a name typed without an extension gets the chosen filter's first
// extension, so the file written is the kind chosen and the open dialogs' filters show it; a name
// with an extension of its own is kept. The rule runs for the real dialog and for the scripted one.
#include "DialogPrompt.h"
#include "ScriptedPrompt.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
constexpr int kSaveDialogPollMs = 10;
const QString kImageFilters = QStringLiteral("Binary Files (*.pvi);;TIFF Files (*.tif *.tiff);;CSV Files (*.csv)");
} // namespace

class tcPromptSaveNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void TheRuleCompletesOnlyANameWithoutExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        const QString lcPvi = QStringLiteral("Binary Files (*.pvi)");
        QTest::newRow("bare name") << "/d/img1" << lcPvi << "/d/img1.pvi";
        QTest::newRow("relative bare name") << "img1" << lcPvi << "img1.pvi";
        QTest::newRow("own extension kept") << "/d/img1.tif" << lcPvi << "/d/img1.tif";
        QTest::newRow("dotted folder is no extension") << "/d/run.2/img1" << lcPvi << "/d/run.2/img1.pvi";
        QTest::newRow("dotted folder, own extension") << "/d/run.2/img1.csv" << lcPvi << "/d/run.2/img1.csv";
        QTest::newRow("leading dot is no extension") << "/d/.hidden" << lcPvi << "/d/.hidden.pvi";
        QTest::newRow("trailing dot takes the extension") << "/d/img1." << lcPvi << "/d/img1.pvi";
        QTest::newRow("first of several patterns") << "/d/a" << "TIFF Files (*.tif *.tiff)" << "/d/a.tif";
        QTest::newRow("first entry of a list") << "/d/a" << kImageFilters << "/d/a.pvi";
        QTest::newRow("entry without description") << "/d/a" << "*.csv" << "/d/a.csv";
        QTest::newRow("double extension") << "/d/a" << "Archives (*.tar.gz)" << "/d/a.tar.gz";
        QTest::newRow("wildcard filter adds nothing") << "/d/a" << "All Files (*)" << "/d/a";
        QTest::newRow("star-dot-star adds nothing") << "/d/a" << "All Files (*.*)" << "/d/a";
        QTest::newRow("skips a wildcard pattern") << "/d/a" << "Logs (*.* *.log)" << "/d/a.log";
        QTest::newRow("empty filter adds nothing") << "/d/a" << "" << "/d/a";
        QTest::newRow("folder path left alone") << "/d/" << lcPvi << "/d/";
        QTest::newRow("cancelled stays empty") << "" << lcPvi << "";
    }
    void TheRuleCompletesOnlyANameWithoutExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(tcDialogPrompt::WithFilterExtension(path, filter), expected);
    }

    // The scripted dialog says which filter was left chosen; the seam completes the name from it,
    // from the first entry when none is named, for both kinds of save dialog.
    void TheSeamCompletesWithTheChosenFilter_data()
    {
        QTest::addColumn<bool>("newFile");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        for (const bool lbNew : {false, true})
        {
            const QByteArray lcKind = lbNew ? "new file, " : "save file, ";
            QTest::newRow(lcKind + "first filter") << lbNew << "/d/img1" << "" << "/d/img1.pvi";
            QTest::newRow(lcKind + "chosen filter") << lbNew << "/d/img1" << "CSV Files (*.csv)" << "/d/img1.csv";
            QTest::newRow(lcKind + "own extension") << lbNew << "/d/img1.tiff" << "CSV Files (*.csv)"
                                                    << "/d/img1.tiff";
            QTest::newRow(lcKind + "cancelled") << lbNew << "" << "CSV Files (*.csv)" << "";
        }
    }
    void TheSeamCompletesWithTheChosenFilter()
    {
        QFETCH(bool, newFile);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(typed, chosen);
        tcDialogPrompt& lrSeam = tcDialogPrompt::Current();
        const QString lcPath = newFile ? lrSeam.NewFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters)
                                       : lrSeam.SaveFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters);
        QCOMPARE(lcPath, expected);
        const auto leKind = newFile ? tcScriptedPrompt::eNewFile : tcScriptedPrompt::eSaveFile;
        QCOMPARE(lcPrompt.Count(leKind), 1);
        QCOMPARE(lcPrompt.Prompts(leKind).at(0).Detail, kImageFilters);
        QVERIFY(lcPrompt.Errors().isEmpty());
    }

    // The dialog asked about the name as typed, not the completed one: a file already there under
    // the completed name is asked about before it is replaced (NewFileName's callers ask themselves).
    void AnExistingCompletedNameIsAskedAbout()
    {
        QTemporaryDir lcDir;
        QVERIFY(lcDir.isValid());
        const QString lcTyped = lcDir.filePath(QStringLiteral("img1"));
        QFile lcExisting(lcTyped + QStringLiteral(".pvi"));
        QVERIFY(lcExisting.open(QIODevice::WriteOnly));
        lcExisting.close();

        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcTyped);
        lcPrompt.AnswerQuestion(false);
        QCOMPARE(tcDialogPrompt::Current().SaveFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                 QString());
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eQuestion), 1);
        QVERIFY(lcPrompt.Prompts(tcScriptedPrompt::eQuestion).at(0).Text.contains(lcTyped + QStringLiteral(".pvi")));

        lcPrompt.AnswerSaveFile(lcTyped);
        lcPrompt.AnswerQuestion(true);
        QCOMPARE(tcDialogPrompt::Current().SaveFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                 lcTyped + QStringLiteral(".pvi"));

        lcPrompt.AnswerSaveFile(lcTyped);
        QCOMPARE(tcDialogPrompt::Current().NewFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                 lcTyped + QStringLiteral(".pvi"));
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eQuestion), 2);
        QVERIFY(lcPrompt.Errors().isEmpty());
    }

    // An existing file without an extension, chosen as it is, is the file the operator means to
    // replace: its name is kept.
    void AnExistingBareFileKeepsItsName()
    {
        QTemporaryDir lcDir;
        QVERIFY(lcDir.isValid());
        const QString lcExisting = lcDir.filePath(QStringLiteral("hist"));
        QFile lcFile(lcExisting);
        QVERIFY(lcFile.open(QIODevice::WriteOnly));
        lcFile.close();
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcExisting, QStringLiteral("CSV Files (*.csv)"));
        lcPrompt.AnswerSaveFile(lcExisting);
        QCOMPARE(tcDialogPrompt::Current().SaveFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                 lcExisting);
        QCOMPARE(tcDialogPrompt::Current().NewFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                 lcExisting);
        // A device is left to the writer to refuse, never turned into a new file beside it.
        const QString lcDevice = QStringLiteral("/dev/full");
        if (QFileInfo::exists(lcDevice))
        {
            lcPrompt.AnswerSaveFile(lcDevice);
            QCOMPARE(tcDialogPrompt::Current().SaveFileName(nullptr, QStringLiteral("Save"), QString(), kImageFilters),
                     lcDevice);
        }
        QVERIFY(lcPrompt.Errors().isEmpty());
    }

    // The real dialog: the operator picks another filter and types a bare name; the name comes back
    // with that filter's extension.
    void TheRealDialogCompletesWithTheFilterPicked()
    {
        QTemporaryDir lcDir;
        QVERIFY(lcDir.isValid());
        bool lbAnswered = false;
        QTimer lcPoll;
        lcPoll.setInterval(kSaveDialogPollMs);
        QObject::connect(&lcPoll, &QTimer::timeout, [&] {
            auto* lpDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!lpDialog || lbAnswered) return;
            lbAnswered = true;
            auto* lpTypes = lpDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* lpName = lpDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!lpTypes || !lpName)
            {
                lpDialog->reject();
                return;
            }
            // As the operator picks it: the keys step the closed list.
            QTest::keyClick(lpTypes, Qt::Key_Down);
            QTest::keyClick(lpTypes, Qt::Key_Down);
            lpName->setText(QStringLiteral("hist"));
            QMetaObject::invokeMethod(lpDialog, "accept", Qt::QueuedConnection);
        });
        lcPoll.start();
        tcDialogPrompt lcReal;
        const QString lcPath = lcReal.SaveFileName(nullptr, QStringLiteral("Save"), lcDir.path(), kImageFilters);
        lcPoll.stop();
        QVERIFY(lbAnswered);
        QCOMPARE(lcPath, lcDir.filePath(QStringLiteral("hist.csv")));
    }
};

QTEST_MAIN(tcPromptSaveNamesTest)
#include "prompt_save_names_test.moc"
