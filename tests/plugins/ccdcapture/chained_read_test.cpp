// A chained read retried from a timer: a read the library takes at once settles at once; one that
// is refused while the previous read finishes is tried again later, the window's thread free in
// between; the tries are bounded; a cancel drops the pending read and its result.
#include "ChainedRead.h"

#include "SnapshotTestConstants.h"
#include "vxtypes.h"

#include <QtTest>

namespace
{
} // namespace

class tcChainedReadTest : public QObject
{
    Q_OBJECT

private slots:
    void RetriesUntilTakenOrBounded_data()
    {
        QTest::addColumn<int>("refusals"); // the library refuses this many requests first
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("result");
        QTest::newRow("taken at once") << 0 << 1 << int(VXRC_OK);
        QTest::newRow("taken on the third try") << 2 << 3 << int(VXRC_OK);
        QTest::newRow("refused throughout") << 1000 << kChainedReadTries << int(VXRC_FAILED);
    }
    void RetriesUntilTakenOrBounded()
    {
        QFETCH(int, refusals);
        QFETCH(int, requests);
        QFETCH(int, result);
        tcChainedRead lcRead(nullptr);
        int lnRequests = 0;
        QList<int> lcResults;
        lcRead.Start(
            [&]()
            {
                ++lnRequests;
                return lnRequests <= refusals ? int(VXRC_FAILED) : int(VXRC_OK);
            },
            [&](int anResult) { lcResults.append(anResult); });
        // A refused read leaves Start at once; the retries come from the event loop.
        QCOMPARE(lcRead.Pending(), refusals > 0);
        QCOMPARE(lnRequests, 1);
        QTRY_COMPARE_WITH_TIMEOUT(lcResults.size(), 1, kWaitMs);
        QCOMPARE(lcResults.first(), result);
        QCOMPARE(lnRequests, requests);
        QVERIFY(!lcRead.Pending());
    }

    void OtherFailuresAreNotRetried()
    {
        tcChainedRead lcRead(nullptr);
        int lnRequests = 0;
        int lnResult = 0;
        lcRead.Start(
            [&]()
            {
                ++lnRequests;
                return int(VXRC_BAD_HANDLE);
            },
            [&](int anResult) { lnResult = anResult; });
        QCOMPARE(lnRequests, 1);
        QCOMPARE(lnResult, int(VXRC_BAD_HANDLE));
    }

    void CancelDropsThePendingRead()
    {
        tcChainedRead lcRead(nullptr);
        int lnRequests = 0;
        bool lbDone = false;
        lcRead.Start(
            [&]()
            {
                ++lnRequests;
                return int(VXRC_FAILED);
            },
            [&](int) { lbDone = true; });
        QVERIFY(lcRead.Pending());
        lcRead.Cancel();
        QTest::qWait(10 * kChainedReadPauseMs);
        QCOMPARE(lnRequests, 1);
        QVERIFY(!lbDone);

        // A new start replaces a pending one, whose result never comes.
        int lnFirst = 0;
        int lnSecond = 0;
        lcRead.Start([]() { return int(VXRC_FAILED); }, [&](int) { ++lnFirst; });
        lcRead.Start([]() { return int(VXRC_OK); }, [&](int) { ++lnSecond; });
        QTest::qWait(10 * kChainedReadPauseMs);
        QCOMPARE(lnFirst, 0);
        QCOMPARE(lnSecond, 1);
    }
};

QTEST_GUILESS_MAIN(tcChainedReadTest)
#include "chained_read_test.moc"
