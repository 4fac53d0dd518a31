// The dock's heartbeat history as a plot source: the cap, the points of each kind over the most
// recent entries, plot ids, the status plot chooser and the forwarding of heartbeats to the
// information window.
#include "ConnectTestRig.h"
#include "HeartBeatRecords.h"
#include "StatusPlotChooser.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{
// Emits anCount heartbeats through the host's HeartBeatReceived signal. Entry n carries board
// 200+n and CCD -100-n in tenths of a degree, with a drive of 0.25, so the plots read board 20.0,
// 20.1, ... and CCD -10.0, -10.1, ...; the tests below rely on those numbers.
void Feed(tsDockRig& arRig, int anCount)
{
    for (int lnIndex = 0; lnIndex < anCount; ++lnIndex)
    {
        tsHeartBeatData lsData = MakeHeartBeat(int16_t(200 + lnIndex), int16_t(-100 - lnIndex), 0.25f);
        emit arRig.Host.HeartBeatReceived(&lsData);
    }
}

// Matches the class name through the meta-object, so the information window is found without
// including its header; returns nullptr when no child inherits it.
QWidget* CameraInfoWindow(tcConnectionDock* apDock)
{
    for (QWidget* lpChild : apDock->findChildren<QWidget*>())
        if (lpChild->inherits("tcCameraInfo")) return lpChild;
    return nullptr;
}
} // namespace

class tcHbPlotsTest : public QObject
{
    Q_OBJECT

private slots:
    // kHistoryCap+1 heartbeats: the first (board 200) is dropped, so the oldest left is the second
    // (201).
    void HistoryKeepsItsCap()
    {
        tsDockRig lsRig;
        QSignalSpy lcReady(lsRig.Dock, SIGNAL(PlotReady(PravixWidget*, int)));
        Feed(lsRig, kHistoryCap + 1);
        QCOMPARE(lsRig.Dock->History().size(), kHistoryCap);
        // The oldest went.
        QCOMPARE(lsRig.Dock->History().first().BoardTemp, int16_t(201));
        // PlotReady is emitted once per heartbeat, including the one that pushed the oldest entry
        // out, and it carries kNoPlotId rather than a plot id.
        QCOMPARE(lcReady.size(), kHistoryCap + 1);
        QCOMPARE(lcReady.last().at(1).toInt(), kNoPlotId);
        QCOMPARE(lsRig.Dock->GetHistoryMax(), kHistoryCap);
    }

    // Kind 1 is board, 2 is CCD and 3 is the cooling drive, over three fed entries. "ccd, last
    // two" starts at the second-newest entry, -101 tenths, which is -10.1. A count of 50 is above
    // the history size and yields all three points; a zero or negative count and kind 4 fail with
    // no points.
    void PlotData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("firstY");
        QTest::newRow("board, all") << 1 << 3 << true << 3 << 20.0;
        QTest::newRow("ccd, last two") << 2 << 2 << true << 2 << -10.1;
        QTest::newRow("cooling, above size") << 3 << 50 << true << 3 << 0.25;
        QTest::newRow("index 0") << 1 << 0 << false << 0 << 0.0;
        QTest::newRow("negative count") << 1 << -5 << false << 0 << 0.0;
        QTest::newRow("unknown kind") << 4 << 3 << false << 0 << 0.0;
    }

    void PlotData()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(bool, result);
        QFETCH(int, points);
        QFETCH(double, firstY);
        tsDockRig lsRig;
        Feed(lsRig, 3);
        tmPoints lcX;
        tmPoints lcY;
        // Built directly: ids with a negative index cannot come from EncodePlotId.
        const int lnId = int(unsigned(count) << kPlotKindBits) | kind;
        QCOMPARE(lsRig.Dock->GetPlotData(lnId, lcX, lcY), result);
        QCOMPARE(lcX.size(), points);
        QCOMPARE(lcY.size(), points);
        // Only rows with points compare firstY, and none of those rows has a firstY of 0.0, which
        // qFuzzyCompare cannot match.
        if (points > 0) QVERIFY(qFuzzyCompare(lcY.first(), firstY));
    }

    // The log's first line is the header and its second is the column names, followed by three
    // rows with times 100, 110 and 120. The X values count seconds from the oldest entry in the
    // history, so the last two entries give 10 and 20, not 0 and 10.
    void XStartsAtTheOldestEntry()
    {
        tsDockRig lsRig;
        // Three entries 10 s apart, through a loaded log.
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("x.csv"));
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::WriteOnly));
        lcFile.write("# PRAVIX Camera Heartbeat info for X serial number 1\na,b,c,d,e,f,g,h,i\n"
                     "100,0,0,1,2,0,0,0,0\n110,0,0,1,2,0,0,0,0\n120,0,0,1,2,0,0,0,0\n");
        lcFile.close();
        QVERIFY(lsRig.Dock->LoadHBData(lcPath));
        tmPoints lcX;
        tmPoints lcY;
        // Kind 1 (board) over the two most recent entries.
        QVERIFY(lsRig.Dock->GetPlotData((2 << kPlotKindBits) | 1, lcX, lcY));
        QCOMPARE(lcX.size(), 2);
        QCOMPARE(lcX.at(0), 10.0);
        QCOMPARE(lcX.at(1), 20.0);
    }

    // On an empty history the call fails and leaves the caller's arrays as they were, one point
    // each.
    void EmptyHistoryLeavesArrays()
    {
        tsDockRig lsRig;
        tmPoints lcX{7.0};
        tmPoints lcY{8.0};
        QVERIFY(!lsRig.Dock->GetPlotData((5 << kPlotKindBits) | 1, lcX, lcY));
        QCOMPARE(lcX.size(), 1);
        QCOMPARE(lcY.size(), 1);
    }

    // An id is index << 8 | kind, for example {3, 2} gives 2*256+3 = 515. Index 0x7FFFFF is the
    // largest accepted and 0x800000 gives -1. Kind 4 still gets an id, but with an empty title.
    // Any parameter count other than two gives -1.
    void EncodeAndDecode_data()
    {
        QTest::addColumn<QVector<int>>("params");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("cooling") << QVector<int>{3, 2} << 515 << "TE Cooling";
        QTest::newRow("board") << QVector<int>{1, 2} << 513 << "Board Temp";
        QTest::newRow("ccd") << QVector<int>{2, 10000} << (10000 << 8 | 2) << "CCD Temp";
        QTest::newRow("unknown kind") << QVector<int>{4, 2} << 516 << "";
        QTest::newRow("one parameter") << QVector<int>{1} << -1 << "";
        QTest::newRow("none") << QVector<int>{} << -1 << "";
        QTest::newRow("three") << QVector<int>{1, 2, 3} << -1 << "";
        QTest::newRow("largest index") << QVector<int>{2, 0x7FFFFF} << (0x7FFFFF << 8 | 2) << "CCD Temp";
        QTest::newRow("index too large") << QVector<int>{2, 0x800000} << -1 << "";
        QTest::newRow("negative index") << QVector<int>{2, -1} << -1 << "";
    }

    void EncodeAndDecode()
    {
        QFETCH(QVector<int>, params);
        QFETCH(int, id);
        QFETCH(QString, title);
        tsDockRig lsRig;
        tmStringMap lcMeta;
        QCOMPARE(lsRig.Dock->EncodePlotId(params, lcMeta), id);
        QCOMPARE(lcMeta.value(QStringLiteral("title")), title);
        // The meta map is filled only for known kinds, with a title and the x-label "Time (s)".
        if (title.isEmpty())
            QVERIFY(lcMeta.isEmpty());
        else
            QCOMPARE(lcMeta.value(QStringLiteral("x-label")), QStringLiteral("Time (s)"));
        // Decoding gives back the two parameters as decimal strings.
        if (id != -1)
            QCOMPARE(lsRig.Dock->DecodePlotId(id),
                     (QStringList{QString::number(params.at(0)), QString::number(params.at(1))}));
    }

    // The chooser is created with no camera handle and kNoPlotId. It starts on the CCD entry with
    // the spin box at the cap, so its id is cap << 8 | 2.
    void ChooserStart()
    {
        tsDockRig lsRig;
        Feed(lsRig, 3);
        std::unique_ptr<PlotChooserWidget> lpChooser(lsRig.Dock->CreatePlotChooser(kNoPlotId));
        auto* lpCombo = lpChooser->findChild<QComboBox*>();
        QCOMPARE(lpCombo->count(), 3);
        QCOMPARE(lpCombo->itemText(0), QStringLiteral("CCD Temperature"));
        QCOMPARE(lpCombo->itemText(1), QStringLiteral("Board Temperature"));
        QCOMPARE(lpCombo->itemText(2), QStringLiteral("TE Cooling Rate"));
        QCOMPARE(lpCombo->currentIndex(), 0);
        auto* lpSpin = lpChooser->findChildren<QSpinBox*>().value(0);
        QCOMPARE(lpSpin->maximum(), kHistoryCap);
        QCOMPARE(lpSpin->value(), kHistoryCap);
        bool lbLabel = false;
        for (QLabel* lpLabel : lpChooser->findChildren<QLabel*>())
            lbLabel = lbLabel || (lpLabel->text() == QStringLiteral("Max History to Plot:") && !lpLabel->isHidden());
        QVERIFY(lbLabel);
        tmStringMap lcMeta;
        QCOMPARE(lpChooser->GetPlotId(lcMeta), (kHistoryCap << 8) | 2);
        QCOMPARE(lcMeta.value(QStringLiteral("title")), QStringLiteral("CCD Temp"));
        // Not connected: the file button.
        QVERIFY(lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton")));
        QCOMPARE(lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton"))->text(),
                 QStringLiteral("Load File..."));
    }

    // With a handle set, the preset id is read back unchanged and there is no file button.
    void ChooserPresetAndSetPlotId()
    {
        tsDockRig lsRig;
        lsRig.Host.SetCameraHandle(kFakeHandle);
        std::unique_ptr<PlotChooserWidget> lpChooser(lsRig.Dock->CreatePlotChooser((40 << 8) | 3));
        // Connected: no file button.
        QVERIFY(!lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton")));
        tmStringMap lcMeta;
        QCOMPARE(lpChooser->GetPlotId(lcMeta), (40 << 8) | 3);
        auto* lpStatus = static_cast<tcStatusPlotChooser*>(lpChooser.get());
        QSignalSpy lcChanged(lpChooser.get(), SIGNAL(Changed()));
        // SetPlotId updates the controls and emits Changed.
        lpStatus->SetPlotId((7 << 8) | 1);
        QCOMPARE(lpChooser->GetPlotId(lcMeta), (7 << 8) | 1);
        QVERIFY(!lcChanged.isEmpty());
        // kNoPlotId puts the count back to the cap; the kind reads back as board, the kind set
        // just before.
        lpStatus->SetPlotId(kNoPlotId);
        QCOMPARE(lpChooser->GetPlotId(lcMeta), (kHistoryCap << 8) | 1);
    }

    // The chooser has to keep answering after the dock and its rig are gone.
    void ChooserOutlivesDock()
    {
        std::unique_ptr<PlotChooserWidget> lpChooser;
        {
            tsDockRig lsRig;
            lpChooser.reset(lsRig.Dock->CreatePlotChooser(kNoPlotId));
            // Unparented, so destroying the dock does not delete the chooser; from here the
            // unique_ptr alone owns it.
            lpChooser->setParent(nullptr);
        }
        tmStringMap lcMeta;
        QCOMPARE(lpChooser->GetPlotId(lcMeta), kNoPlotId);
        static_cast<tcStatusPlotChooser*>(lpChooser.get())->SetPlotId(513);
    }

    // The information window counts only the heartbeats forwarded while it is shown. The dock's
    // history keeps all of them: 2 + 3 + 2 = 7.
    void ForwardsOnlyWhileInfoVisible()
    {
        tsDockRig lsRig;
        auto* lpInfo = CameraInfoWindow(lsRig.Dock);
        QVERIFY(lpInfo);
        auto* lpCount = lpInfo->findChild<QLabel*>(QStringLiteral("hbCountLabel"));
        Feed(lsRig, 2);
        // Two heartbeats arrived before the window was shown, and the label is still empty.
        QCOMPARE(lpCount->text(), QString());
        lsRig.Button("infoButton")->click();
        QVERIFY(lpInfo->isVisible());
        Feed(lsRig, 3);
        QCOMPARE(lpCount->text(), QStringLiteral("3"));
        lpInfo->hide();
        Feed(lsRig, 2);
        // The label stays at 3 after the two heartbeats sent while the window is hidden.
        QCOMPARE(lpCount->text(), QStringLiteral("3"));
        QCOMPARE(lsRig.Dock->History().size(), 7);
    }
};

// Expands to a main that creates the QApplication and runs each private slot as a test.
QTEST_MAIN(tcHbPlotsTest)
#include "hb_plots_test.moc"
