// file_replace_test.cpp - the one way a file is saved: the new bytes replace the old file whole or
// not at all, the old file is never read, a target that is no regular file stays what it is, and
// every failure says why.
#include "BadTargets.h"
#include "FileReplace.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace
{
const QByteArray kOld = QByteArrayLiteral("[Old]\nValue=1\n");
const QByteArray kNew = QByteArrayLiteral("[New]\nValue=2\nMore=3\n");

QByteArray FileBytes(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

// Every entry of the folder but the target: a failed save leaves no new file behind.
QStringList Leftovers(const QString& acFolder, const QString& acTarget)
{
    QStringList lcNames = QDir(acFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    lcNames.removeAll(QFileInfo(acTarget).fileName());
    return lcNames;
}
} // namespace

class tcFileReplaceTest : public QObject
{
    Q_OBJECT

private slots:
    void SavesNewAndExistingFiles()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("a.ini"));
        QCOMPARE(ReplaceFileWith(lcPath, kOld), QString());
        QCOMPARE(FileBytes(lcPath), kOld);
        QVERIFY(QFile::setPermissions(lcPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReplaceFileWith(lcPath, kNew), QString());
        QCOMPARE(FileBytes(lcPath), kNew);
        // The rights the old file had stay.
        QCOMPARE(QFile::permissions(lcPath) & QFileDevice::Permissions(0x7777), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(Leftovers(lcDir.path(), lcPath), QStringList());
        // A link keeps being a link: the file it names is replaced.
        const QString lcLink = lcDir.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(lcPath, lcLink));
        QCOMPARE(ReplaceFileWith(lcLink, kOld), QString());
        QVERIFY(QFileInfo(lcLink).isSymLink());
        QCOMPARE(FileBytes(lcPath), kOld);
    }

    void BadTargets_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        AddBadTargetRows();
    }
    void BadTargets()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QTemporaryDir lcDir;
        QString lcError;
        QString lcPath;
        bool lbUnchanged = false;
        {
            tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("target.ini"), kOld);
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lcError = ReplaceFileWith(lcPath, kNew);
            lbUnchanged = lcTarget.Unchanged();
        }
        if (Saved)
        {
            QCOMPARE(lcError, QString());
            QCOMPARE(FileBytes(lcPath), kNew);
        }
        else
        {
            QVERIFY(lbUnchanged);
            QVERIFY2(lcError.contains(lcPath) && lcError.contains(QLatin1String("cannot be saved")), qPrintable(lcError));
        }
        if (lcPath.startsWith(lcDir.path())) QCOMPARE(Leftovers(lcDir.path(), lcPath), QStringList());
    }

    void NamesTheKindOfTarget_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<QString>("Kind");
        QTest::newRow("FIFO") << int(eTargetFifo) << QStringLiteral("FIFO");
        QTest::newRow("device") << int(eTargetDevice) << QStringLiteral("device");
    }
    void NamesTheKindOfTarget()
    {
        QFETCH(int, Target);
        QFETCH(QString, Kind);
        QTemporaryDir lcDir;
        tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("t"), kOld);
        QVERIFY(lcTarget.IsMade());
        QVERIFY(ReplaceFileWith(lcTarget.Path(), kNew).contains(Kind));
        // The fast path of recording frames refuses it the same way; a missing or regular one passes.
        QVERIFY(NonRegularTargetRefusal(lcTarget.Path()).contains(Kind));
        QCOMPARE(NonRegularTargetRefusal(lcDir.filePath(QStringLiteral("missing"))), QString());
        const QString lcRegular = lcDir.filePath(QStringLiteral("regular"));
        QCOMPARE(ReplaceFileWith(lcRegular, kOld), QString());
        QCOMPARE(NonRegularTargetRefusal(lcRegular), QString());
        const QString lcFolder = lcDir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(lcFolder));
        QVERIFY(ReplaceFileWith(lcFolder, kNew).contains(QLatin1String("folder")));
    }

    void StepsDiscardTheNewFileUntilCommitted()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("img.tif"));
        QCOMPARE(ReplaceFileWith(lcPath, kOld), QString());
        {
            tcFileReplacement lcSave(lcPath);
            QVERIFY(lcSave.Begin());
            QVERIFY(lcSave.Write(kNew));
            QVERIFY(QFileInfo::exists(lcSave.NewPath()));
            // Not committed: a writer that failed half-way.
        }
        QCOMPARE(FileBytes(lcPath), kOld);
        QCOMPARE(Leftovers(lcDir.path(), lcPath), QStringList());
        tcFileReplacement lcFailed(lcPath);
        QVERIFY(lcFailed.Begin());
        lcFailed.Fail(ENOSPC);
        QVERIFY(!lcFailed.Commit());
        QVERIFY(lcFailed.Error().contains(QString::fromLocal8Bit(strerror(ENOSPC))));
        QCOMPARE(FileBytes(lcPath), kOld);
    }
};

QTEST_GUILESS_MAIN(tcFileReplaceTest)
#include "file_replace_test.moc"
