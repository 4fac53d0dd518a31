// Reads the camera never answers, each waited out for the library's whole time limit (10 s for the
// hardware record, 20 s for a register): a record that cannot be read touches no register, and a
// register that cannot be read while saving leaves its line out of the file.
#include "CmvCalibrationRig.h"

#include <QFile>
#include <QSpinBox>

class tcSlowReadsTest : public QObject
{
    Q_OBJECT

private slots:
    void ARecordNotAnsweredTouchesNoRegister()
    {
        tcRig lcRig(kCmv2000);
        lcRig.Change([](tsSimState& arState) { arState.Registers[117] = 0xC5; });
        lcRig.Sync();
        lcRig.Forget();
        lcRig.mpServer->Camera().AddReplyFault(tsSimReplyFault{teSimReplyFault::Drop, kSimGetHardwareInfo, 1, 0});
        lcRig.Load();
        QVERIFY(lcRig.Log().contains("Calling VXGetCameraHardwareInfo() : -2"));
        QCOMPARE(lcRig.SentCount(kSimRead32Data), 0);
        lcRig.Find<QSpinBox>("adcGainSB")->setValue(9);
        lcRig.Find<QSpinBox>("topOffsetSB")->setValue(-5);
        QCOMPARE(lcRig.SentCount(kSimWrite32Data), 0);
        QCOMPARE(lcRig.State().Registers.at(117), 0xC5u);
    }

    void ARegisterNotAnsweredLeavesAGap()
    {
        tcRig lcRig(kCmv2000);
        lcRig.Change([](tsSimState& arState) { arState.Registers[1] = 0x11; });
        lcRig.LoadAndForget();
        const QString lcPath = lcRig.mcDir.filePath(QStringLiteral("regs.txt"));
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.mpServer->Camera().AddReplyFault(tsSimReplyFault{teSimReplyFault::Drop, kSimRead32Data, 1, 0});
        lcRig.Click("saveRegsPB");
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> lcLines = lcFile.readAll().split('\n');
        QCOMPARE(lcLines.size(), 128); // 127 lines and the empty rest after the last line end
        QCOMPARE(lcLines.first(), QByteArray("1\t11"));
        QCOMPARE(lcRig.Log().first(), QStringLiteral("Peek Failed (0, 0) : -2"));
        QVERIFY(lcRig.Warnings().isEmpty());
    }
};

QTEST_MAIN(tcSlowReadsTest)
#include "slow_reads_test.moc"
