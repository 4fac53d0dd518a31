// The replay thread and the GUI thread that commands it, also run under ThreadSanitizer: play,
// pause and resume, stop during a 3 s wait, and destruction while the replay sleeps. The frames
// are taken on the replay thread itself (direct connections) into a collector guarded by a
// std::mutex, and the test waits on its condition variable, so every hand-off the test relies on
// is one the sanitizer sees; the thread's own end is awaited the same way by its destructor.
#include "PlaybackPacing.h"
#include "PlaybackThread.h"
#include "RecordingFixture.h"
#include "TsanQtModules.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Long enough for a replay of three frames at the floor pace, even under a sanitizer.
constexpr int kSanitizedReplayDoneMs = 10000;
constexpr int kSlowGapMs = 10000;
constexpr int kFastGapMs = 40;
constexpr int kFrames = 3;

using tcClock = std::chrono::steady_clock;

// What the replay thread emitted and whether it ended, written on that thread.
class tcReplayWatch
{
public:
    explicit tcReplayWatch(tcPlaybackThread& arThread)
    {
        QObject::connect(
            &arThread, &tcPlaybackThread::NewImage, &arThread,
            [this](const tcIntCamImage& acImage)
            {
                {
                    std::lock_guard<std::mutex> lcGuard(mLock);
                    mcImageNos.push_back(int(acImage.ImageNo));
                }
                mChanged.notify_all();
            },
            Qt::DirectConnection);
        QObject::connect(
            &arThread, &QThread::finished, &arThread,
            [this]
            {
                {
                    std::lock_guard<std::mutex> lcGuard(mLock);
                    mbFinished = true;
                }
                mChanged.notify_all();
            },
            Qt::DirectConnection);
    }

    bool WaitForImages(size_t anCount, int anLimitMs)
    {
        std::unique_lock<std::mutex> lcLock(mLock);
        return mChanged.wait_for(lcLock, std::chrono::milliseconds(anLimitMs),
                                 [&] { return mcImageNos.size() >= anCount; });
    }

    bool WaitForFinish(int anLimitMs)
    {
        std::unique_lock<std::mutex> lcLock(mLock);
        return mChanged.wait_for(lcLock, std::chrono::milliseconds(anLimitMs), [&] { return mbFinished; });
    }

    std::vector<int> ImageNos() const
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        return mcImageNos;
    }

private:
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<int> mcImageNos;
    bool mbFinished = false;
};

int ElapsedMs(tcClock::time_point acSince)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(tcClock::now() - acSince).count());
}
} // namespace

class tcPlaybackConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterImageMetaType();
        RegisterPlaybackCmdMetaType();
        QVERIFY(mcFolder.isValid());
        mcFast = MakeRecording(mcFolder.path(), "fast.rec", "pvi", SpacedFrames(kFrames, kFastGapMs));
        mcSlow = MakeRecording(mcFolder.path(), "slow.rec", "pvi", SpacedFrames(kFrames, kSlowGapMs));
    }

    // Played to its end: each frame once, in order; the thread is destroyed once it finished.
    void PlayedToTheEnd()
    {
        auto lpThread = std::make_unique<tcPlaybackThread>(mcFast, nullptr);
        tcReplayWatch lcWatch(*lpThread);
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcWatch.WaitForFinish(kSanitizedReplayDoneMs));
        lpThread.reset();
        QCOMPARE(lcWatch.ImageNos(), (std::vector<int>{1, 2, 3}));
    }

    // Paused after the first frame: at most the frame due at that moment comes, then nothing
    // until play, which resumes with the next frame.
    void PausedAndResumed()
    {
        auto lpThread = std::make_unique<tcPlaybackThread>(mcFast, nullptr);
        tcReplayWatch lcWatch(*lpThread);
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcWatch.WaitForImages(1, kSanitizedReplayDoneMs));
        lpThread->PlaybackControl(PLAYBACK_PAUSED);
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * kPlaybackMinDelayMs));
        const size_t lnHeld = lcWatch.ImageNos().size();
        QVERIFY(lnHeld <= 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * kPlaybackMinDelayMs));
        QCOMPARE(lcWatch.ImageNos().size(), lnHeld);
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcWatch.WaitForFinish(kSanitizedReplayDoneMs));
        QCOMPARE(lcWatch.ImageNos(), (std::vector<int>{1, 2, 3}));
    }

    // Inside the 3 s sleep before the second frame: a stop ends the replay at once, destroying
    // the thread too (its destructor stops, wakes and waits); nothing comes after the first frame.
    // Also while paused, where the replay waits for play or stop.
    void EndedDuringTheLongWait_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::addColumn<bool>("paused");
        QTest::newRow("stop") << false << false;
        QTest::newRow("destroyed while sleeping") << true << false;
        QTest::newRow("stop while paused") << false << true;
        QTest::newRow("destroyed while paused") << true << true;
    }

    void EndedDuringTheLongWait()
    {
        QFETCH(bool, destroy);
        QFETCH(bool, paused);
        auto lpThread = std::make_unique<tcPlaybackThread>(mcSlow, nullptr);
        tcReplayWatch lcWatch(*lpThread);
        const tcClock::time_point lcPlayed = tcClock::now();
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcWatch.WaitForImages(1, kSanitizedReplayDoneMs));
        if (paused) lpThread->PlaybackControl(PLAYBACK_PAUSED);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlaybackMinDelayMs)); // now asleep
        if (destroy)
        {
            lpThread.reset();
        }
        else
        {
            lpThread->PlaybackControl(PLAYBACK_STOP);
            QVERIFY(lcWatch.WaitForFinish(kSanitizedReplayDoneMs));
        }
        // The 3 s sleep began after the first frame, so a replay that sat it out ends at least 3 s
        // after play; an end before then was woken, however loaded the machine.
        const int lnEndMs = ElapsedMs(lcPlayed);
        QVERIFY2(lnEndMs < kPlaybackMaxDelayMs, qPrintable(QString::number(lnEndMs)));
        lpThread.reset();
        QCOMPARE(lcWatch.ImageNos(), std::vector<int>{1});
    }

private:
    QTemporaryDir mcFolder;
    QString mcFast;
    QString mcSlow;
};

QTEST_MAIN(tcPlaybackConcurrencyTest)
#include "playback_concurrency_test.moc"
