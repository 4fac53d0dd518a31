// Heartbeat log files: the folder, the file name built from camera data, the header and line
// texts, the log period on the dock's clock, and rotation with the failures that must keep the
// log whole.
#include "BadFiles.h"
#include "ConnectTestRig.h"
#include "HangGuard.h"
#include "HBLogFile.h"
#include "HeartBeatRecords.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QByteArray kColumnLine =
    "time,errorByte,cameraFlags,boardTemp,CCDTemp,offsetSetting,substrateSetting,computedMean,coolingUsed\n";
constexpr qint64 kMsPerSecond = 1000;

QByteArray ReadAll(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return QByteArray();
    return lcFile.readAll();
}

QList<QByteArray> Lines(const QString& acPath)
{
    QList<QByteArray> lcLines = ReadAll(acPath).split('\n');
    if (!lcLines.isEmpty() && lcLines.last().isEmpty()) lcLines.removeLast();
    return lcLines;
}

// A dock whose log period runs on a clock the test moves, connected to a camera of its own name;
// the log files it made go with it.
struct tsLogRig
{
    explicit tsLogRig(const char* acModel, int anPeriodSec)
    {
        Rig.Dock->SetLogClock([this] { return NowMs; });
        Rig.Child<QSpinBox>("mbLogPeriod")->setValue(anPeriodSec);
        emit Rig.Host.CameraConnected(MakeHardware(acModel, kSerial));
        Path = Rig.Dock->LogPath();
    }
    ~tsLogRig()
    {
        QFile::remove(Path);
        QFile::remove(RotatedHBLogPath(Path));
    }
    void Beat(int16_t anBoardTenths = 235)
    {
        tsHeartBeatData lsData = MakeHeartBeat(anBoardTenths, -105, 0.5f);
        emit Rig.Host.HeartBeatReceived(&lsData);
    }

    static constexpr uint16_t kSerial = 4321;
    tsDockRig Rig;
    qint64 NowMs = 1000000;
    QString Path;
};
} // namespace

class tcHbLogFileTest : public QObject
{
    Q_OBJECT

private slots:
    void Header()
    {
        const QByteArray lcHeader = HBLogHeader(MakeHardware("SIM-1024", 17));
        QCOMPARE(lcHeader, "# PRAVIX Camera Heartbeat info for SIM-1024 serial number 17\n" + kColumnLine);
        // A line end inside the model would split line 1.
        QCOMPARE(HBLogHeader(MakeHardware("A\nB\r\tC", 1)).split('\n').first(),
                 QByteArray("# PRAVIX Camera Heartbeat info for ABC serial number 1"));
    }

    void LineFields_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("ccd");
        QTest::addColumn<float>("cooling");
        QTest::addColumn<int>("mean");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("room") << 235 << 221 << 0.0f << 512 << QByteArray("1000,3,1,23.5,22.1,7,9,512,0\n");
        QTest::newRow("negative") << -5 << -102 << 0.5f << 0 << QByteArray("1000,3,1,-0.5,-10.2,7,9,0,0.5\n");
        QTest::newRow("full drive") << 0 << -400 << 1.0f << 65535 << QByteArray("1000,3,1,0,-40,7,9,65535,1\n");
        QTest::newRow("extremes") << -32768 << 32767 << 1234567.0f << 1
                                  << QByteArray("1000,3,1,-3276.8,3276.7,7,9,1,1.23457e+06\n");
    }

    void LineFields()
    {
        QFETCH(int, board);
        QFETCH(int, ccd);
        QFETCH(float, cooling);
        QFETCH(int, mean);
        QFETCH(QByteArray, line);
        tsHeartBeatData lsData = MakeHeartBeat(int16_t(board), int16_t(ccd), cooling);
        lsData.errorByte = 3;
        lsData.cameraFlags = 1;
        lsData.offsetSetting = 7;
        lsData.substrateSetting = 9;
        lsData.computedMean = uint16_t(mean);
        QCOMPARE(HBLogLine(1000, lsData), line);
        // The system's locale changes nothing.
        const QLocale lcBefore;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QByteArray lcGerman = HBLogLine(1000, lsData);
        QLocale::setDefault(lcBefore);
        QCOMPARE(lcGerman, line);
        // And the line reads back.
        HistoryEntry lsEntry;
        QVERIFY(ParseHBLogFields(SplitHBLogLine(line), lsEntry));
        QCOMPARE(int(lsEntry.BoardTemp), board);
        QCOMPARE(int(lsEntry.CCDTemp), ccd);
    }

    void FileNames_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("ordinary") << QByteArray("SIM-1024") << "SIM-1024_4321.csv";
        QTest::newRow("parent path") << QByteArray("../../x") << "_._.._x_4321.csv";
        QTest::newRow("slash") << QByteArray("a/b") << "a_b_4321.csv";
        QTest::newRow("16 bytes, no NUL") << QByteArray("ABCDEFGHIJKLMNOP") << "ABCDEFGHIJKLMNOP_4321.csv";
        QTest::newRow("empty") << QByteArray("") << "_4321.csv";
        QTest::newRow("line end") << QByteArray("K\nL") << "K_L_4321.csv";
    }

    void FileNames()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, name);
        QCOMPARE(HBLogFileName(MakeHardware(model.constData(), 4321)), name);
    }

    void Folder()
    {
        QTemporaryDir lcDir;
        const QString lcBase = lcDir.path();
        const QString lcFallback = lcBase + QStringLiteral("/appdata");
        // An installation's "bin": beside it.
        QDir().mkpath(lcBase + QStringLiteral("/inst/bin"));
        QCOMPARE(HBLogFolder(lcBase + QStringLiteral("/inst/bin"), lcFallback, true),
                 lcBase + QStringLiteral("/inst/hblogs"));
        QVERIFY(QFileInfo(lcBase + QStringLiteral("/inst/hblogs")).isDir());
        // Case-sensitive.
        QDir().mkpath(lcBase + QStringLiteral("/other/Bin"));
        QCOMPARE(HBLogFolder(lcBase + QStringLiteral("/other/Bin"), lcFallback, true),
                 lcBase + QStringLiteral("/other/Bin/hblogs"));
        // A file where the folder goes (holds for root too): the application data folder.
        QDir().mkpath(lcBase + QStringLiteral("/blocked"));
        QFile lcBlock(lcBase + QStringLiteral("/blocked/hblogs"));
        QVERIFY(lcBlock.open(QIODevice::WriteOnly));
        lcBlock.close();
        QCOMPARE(HBLogFolder(lcBase + QStringLiteral("/blocked"), lcFallback, true),
                 lcFallback + QStringLiteral("/hblogs"));
        // Looking without creating finds what exists.
        QCOMPARE(HBLogFolder(lcBase + QStringLiteral("/blocked"), lcFallback, false),
                 lcFallback + QStringLiteral("/hblogs"));
        QCOMPARE(HBLogFolder(lcBase + QStringLiteral("/none"), lcBase + QStringLiteral("/nada"), false),
                 lcBase + QStringLiteral("/none/hblogs"));
    }

    void PeriodOffWritesHeaderOnly()
    {
        tsLogRig lsLog("HBOFF-1", 0);
        QVERIFY(!lsLog.Path.isEmpty());
        QVERIFY(lsLog.Rig.Host.StatusTexts().join('\n').contains(QStringLiteral("Created Log file ") + lsLog.Path));
        lsLog.Beat();
        lsLog.NowMs += 100 * kMsPerSecond;
        lsLog.Beat();
        QCOMPARE(ReadAll(lsLog.Path),
                 "# PRAVIX Camera Heartbeat info for HBOFF-1 serial number 4321\n" + kColumnLine);
    }

    void PeriodFive()
    {
        tsLogRig lsLog("HBFIVE-1", 5);
        // The first heartbeat after the connect at once, then one per 5 s or more.
        const qint64 lcSteps[] = {0, 1000, 3999, 1, 4000, 5000, 86400000};
        const int lcExpected[] = {1, 1, 1, 2, 2, 3, 4};
        for (int lnStep = 0; lnStep < 7; ++lnStep)
        {
            lsLog.NowMs += lcSteps[lnStep];
            lsLog.Beat();
            QCOMPARE(Lines(lsLog.Path).size() - 2, lcExpected[lnStep]);
        }
        const QList<QByteArray> lcFields = Lines(lsLog.Path).at(2).split(',');
        QCOMPARE(lcFields.size(), kHBLogFieldCount);
        QCOMPARE(lcFields.at(3), QByteArray("23.5"));
        QCOMPARE(lcFields.at(4), QByteArray("-10.5"));
        QCOMPARE(lcFields.at(8), QByteArray("0.5"));
    }

    void ReconnectAtStartUpLogsAPeriodLater()
    {
        // The reconnect runs while the settings load, before the period is set.
        tsLogRig lsLog("HBSTART-1", 0);
        lsLog.Rig.Child<QSpinBox>("mbLogPeriod")->setValue(5);
        lsLog.Beat();
        QCOMPARE(Lines(lsLog.Path).size(), 2);
        lsLog.NowMs += 5 * kMsPerSecond;
        lsLog.Beat();
        QCOMPARE(Lines(lsLog.Path).size(), 3);
    }

    void NothingBeforeAConnect()
    {
        tsDockRig lsRig;
        lsRig.Child<QSpinBox>("mbLogPeriod")->setValue(1);
        tsHeartBeatData lsData = MakeHeartBeat(1, 2, 0.0f);
        emit lsRig.Host.HeartBeatReceived(&lsData);
        QVERIFY(lsRig.Dock->LogPath().isEmpty());
    }

    void Rotation_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("at the limit") << kHBLogSizeLimitBytes << false;
        QTest::newRow("one byte beyond") << kHBLogSizeLimitBytes + 1 << true;
    }

    void Rotation()
    {
        QFETCH(qint64, size);
        QFETCH(bool, rotated);
        tsLogRig lsLog("HBROT-1", 1);
        const QByteArray lcHeader = ReadAll(lsLog.Path);
        {
            QFile lcFile(lsLog.Path);
            QVERIFY(lcFile.open(QIODevice::Append));
            lcFile.write(QByteArray(int(size - lcHeader.size()), 'x'));
        }
        const QString lcRotated = RotatedHBLogPath(lsLog.Path);
        {
            QFile lcOld(lcRotated);
            QVERIFY(lcOld.open(QIODevice::WriteOnly));
            lcOld.write("old rotated file\n");
        }
        lsLog.Beat(111);
        if (!rotated)
        {
            QCOMPARE(QFileInfo(lsLog.Path).size() > size, true);
            QCOMPARE(ReadAll(lcRotated), QByteArray("old rotated file\n"));
            return;
        }
        // The old rotated file was replaced by the full log; the new one has its header and the line.
        QCOMPARE(QFileInfo(lcRotated).size(), size);
        const QList<QByteArray> lcLines = Lines(lsLog.Path);
        QCOMPARE(lcLines.size(), 3);
        QCOMPARE(lcLines.at(0) + '\n' + lcLines.at(1) + '\n', lcHeader);
        QCOMPARE(lcLines.at(2).split(',').at(3), QByteArray("11.1"));
        QVERIFY(lsLog.Rig.Host.StatusTexts().join('\n').contains(
            QStringLiteral("Rotated Log file %1 to %2").arg(lsLog.Path, lcRotated)));
    }

    void FailedRotationKeepsTheLog()
    {
        tsLogRig lsLog("HBFAIL-1", 1);
        const qint64 lnSize = kHBLogSizeLimitBytes + 1;
        {
            QFile lcFile(lsLog.Path);
            QVERIFY(lcFile.open(QIODevice::Append));
            lcFile.write(QByteArray(int(lnSize - QFileInfo(lsLog.Path).size()), 'x'));
        }
        // A folder (not empty) at the rotated path cannot be removed as a file, also by root.
        const QString lcRotated = RotatedHBLogPath(lsLog.Path);
        QVERIFY(QDir().mkpath(lcRotated + QStringLiteral("/keep")));
        lsLog.Beat(111);
        QDir(lcRotated).removeRecursively();
        QVERIFY(QFileInfo(lsLog.Path).size() > lnSize);
        QVERIFY(ReadAll(lsLog.Path).endsWith(",11.1,-10.5,0,0,0,0.5\n"));
        QVERIFY(lsLog.Rig.Host.StatusTexts().join('\n').contains(QStringLiteral("Could not rotate Log file")));
    }

    // Whatever stands at the log's path when it is rotated is read once, bounded: a file no reader
    // may take is moved aside without blocking the dock, the status says why, and the next line
    // starts a new file.
    void RotationRefusesBadFiles_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void RotationRefusesBadFiles()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        tsLogRig lsLog("HBBAD-1", 1);
        // Every file is beyond the limit, also a FIFO or an endless file that reports no size.
        lsLog.Rig.Dock->SetLogSizeLimit(-1);
        const QByteArray lcHeader = ReadAll(lsLog.Path);
        tcBadFile lcBad(teBadFile(Kind), lsLog.Path, lcHeader, kHBLogLoadLimitBytes + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst())
        {
            lsLog.Beat();
            QCOMPARE(ReadAll(lsLog.Path).left(lcHeader.size()), lcHeader);
            QVERIFY(lcBad.Swap());
            lsLog.NowMs += kMsPerSecond;
        }
        {
            const tcHangGuard lcGuard("rotating the heartbeat log");
            lsLog.Beat(111);
        }
        const QString lcStatus = lsLog.Rig.Host.StatusTexts().last();
        QVERIFY2(lcStatus.contains(Reason) && lcStatus.contains(RotatedHBLogPath(lsLog.Path)), qPrintable(lcStatus));
        const QList<QByteArray> lcLines = Lines(lsLog.Path);
        QCOMPARE(lcLines.size(), 1);
        QCOMPARE(lcLines.at(0).split(',').at(3), QByteArray("11.1"));
        const QString lcRotated = RotatedHBLogPath(lsLog.Path);
        if (QFileInfo(lcRotated).isDir()) QDir(lcRotated).removeRecursively();
    }
};

QTEST_MAIN(tcHbLogFileTest)
#include "hb_logfile_test.moc"
