// bounded_file_test.cpp - the one read every reader uses: a regular file comes back whole, every
// file no reader may take is refused at once with its cause named, and a file that gives more
// than the size it reported at open is refused as growing.
#include "BadFiles.h"
#include "BoundedFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr qint64 kLimitBytes = 4096;
const QByteArray kGood = QByteArrayLiteral("a=1\nb=2\n");
} // namespace

class tcBoundedFileTest : public QObject
{
    Q_OBJECT

private slots:
    void ReadsRegularFilesWhole_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("small") << kGood;
        QTest::newRow("exactly the limit") << QByteArray(int(kLimitBytes), 'x');
    }
    void ReadsRegularFilesWhole()
    {
        QFETCH(QByteArray, Bytes);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("f"));
        QVERIFY(WriteTestFile(lcPath, Bytes));
        const tsFileBytes lsRead = ReadBoundedFile(lcPath, kLimitBytes);
        QVERIFY2(lsRead.Ok(), qPrintable(lsRead.Reason));
        QCOMPARE(lsRead.Bytes, Bytes);
        QVERIFY(lsRead.Reason.isEmpty());
        // A link to a regular file is that file.
        const QString lcLink = lcDir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(lcPath, lcLink));
        QCOMPARE(ReadBoundedFile(lcLink, kLimitBytes).Bytes, Bytes);
    }

    void RefusesBadFiles_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void RefusesBadFiles()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.ini"));
        tcBadFile lcBad(teBadFile(Kind), lcPath, kGood, kLimitBytes + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst())
        {
            QCOMPARE(ReadBoundedFile(lcPath, kLimitBytes).Bytes, kGood);
            QVERIFY(lcBad.Swap());
        }
        const tsFileBytes lsRead = ReadBoundedFile(lcPath, kLimitBytes);
        QVERIFY(!lsRead.Ok());
        QVERIFY(lsRead.Bytes.isEmpty());
        QVERIFY2(lsRead.Reason.contains(Reason) && lsRead.Reason.contains(lcPath), qPrintable(lsRead.Reason));
        if (Reason.contains(QLatin1String("larger")))
            QVERIFY(lsRead.Reason.contains(QString::number(kLimitBytes)));
    }

    void NamesOtherCauses()
    {
        QTemporaryDir lcDir;
        const tsFileBytes lsMissing = ReadBoundedFile(lcDir.filePath(QStringLiteral("missing")), kLimitBytes);
        QCOMPARE(int(lsMissing.Refusal), int(eFileMissing));
        QVERIFY(lsMissing.Reason.contains(QLatin1String("does not exist")));
        // A dangling link is a missing file.
        const QString lcDangling = lcDir.filePath(QStringLiteral("dangling"));
        QVERIFY(QFile::link(lcDir.filePath(QStringLiteral("gone")), lcDangling));
        QCOMPARE(int(ReadBoundedFile(lcDangling, kLimitBytes).Refusal), int(eFileMissing));
        // A socket is named as one.
        const QString lcSocket = lcDir.filePath(QStringLiteral("s"));
        const int lnSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un lsAddress{};
        lsAddress.sun_family = AF_UNIX;
        qstrncpy(lsAddress.sun_path, QFile::encodeName(lcSocket).constData(), sizeof lsAddress.sun_path);
        QCOMPARE(::bind(lnSocket, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress), 0);
        const tsFileBytes lsSocket = ReadBoundedFile(lcSocket, kLimitBytes);
        ::close(lnSocket);
        QCOMPARE(int(lsSocket.Refusal), int(eFileNotRegular));
        QVERIFY2(lsSocket.Reason.contains(QLatin1String("socket")),
                 qPrintable(lsSocket.Reason));
    }

    void RefusesUnreadableFile()
    {
        QTemporaryDir lcDir;
        const QString lcLocked = lcDir.filePath(QStringLiteral("locked.ini"));
        QVERIFY(WriteTestFile(lcLocked, kGood));
        QFile::setPermissions(lcLocked, QFileDevice::Permissions());
        if (QFile(lcLocked).open(QIODevice::ReadOnly)) QSKIP("running with rights that read any file");
        const tsFileBytes lsRead = ReadBoundedFile(lcLocked, kLimitBytes);
        QCOMPARE(int(lsRead.Refusal), int(eFileUnreadable));
        QVERIFY(lsRead.Reason.contains(QLatin1String("cannot be opened")));
    }

    // /proc files report size 0 whatever they hold: one that gives more than it reported is
    // growing or endless and is refused after the first chunk, whatever the reader's limit (the
    // largest limit would take a second to read to its end).
    void RefusesFileGivingMoreThanItReported_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<qint64>("Limit");
        QTest::newRow("finite, small limit") << QStringLiteral("/proc/self/maps") << qint64(16);
        QTest::newRow("finite, room enough") << QStringLiteral("/proc/self/maps") << qint64(1 << 20);
        QTest::newRow("endless, room enough") << QStringLiteral("/proc/self/pagemap") << qint64(1 << 30);
    }
    void RefusesFileGivingMoreThanItReported()
    {
        QFETCH(QString, Path);
        QFETCH(qint64, Limit);
        const tsFileBytes lsRead = ReadBoundedFile(Path, Limit);
        QCOMPARE(int(lsRead.Refusal), int(eFileGrowing));
        QVERIFY(lsRead.Bytes.isEmpty());
        QVERIFY2(lsRead.Reason.contains(QLatin1String("growing or endless")) && lsRead.Reason.contains(Path),
                 qPrintable(lsRead.Reason));
    }
};

QTEST_GUILESS_MAIN(tcBoundedFileTest)
#include "bounded_file_test.moc"
