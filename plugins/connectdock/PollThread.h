// PollThread.h - camera discovery off the GUI thread. Each pass asks the camera library for the
// Ethernet cameras, then the high-speed USB cameras, and hands each result to its owner with a
// signal that the owner connects as a blocking queued connection: the thread waits until the
// owner's slot has read the records, and only then reuses its buffers.
#pragma once

#include "vxtypes.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Records each buffer holds, and the most one discovery call may report.
constexpr int kPollMaxRecords = 25;
// With more than one pass, a pass every this many ticks of kPollTickMs.
constexpr int kPollTicksPerPass = 50;
constexpr int kPollTickMs = 100;
// How long destruction waits for the thread before it waits for the library call to return.
constexpr unsigned long kPollStopWaitMs = 200;

class tcPollThread : public QThread
{
    Q_OBJECT

public:
    // anCount: the passes to run; above 0 that many, 0 one, below 0 until stopped.
    tcPollThread(int anCount, QObject* apParent);
    // Blocks the signals, stops the thread and waits for it: the buffers are freed only once no
    // library call can write them. The owner must first release a hand-over the thread may be
    // waiting in (see the connection dock).
    ~tcPollThread() override;

    // Clears the stop flag, unblocks the signals and starts the thread. Both are done here, on the
    // owner's thread, so that a stop the owner asks for is never undone by the thread itself.
    // Nothing while the thread runs.
    void StartPasses(QThread::Priority aePriority = QThread::InheritPriority);
    // Blocks the signals, so that no further records are handed over, then sets the stop flag. The
    // thread ends after the library call it is in.
    void RequestStop();
    bool StopRequested() const { return mbStop.load(); }

signals:
    void NewEnetDevices(tsEnetData* apList, int anCount);
    void NewUSBDevices(tsUSBData* apList, int anCount);

public slots:
    // One pass: Ethernet, then high-speed USB, each unless stopped by then. The thread itself
    // calls it, from run().
    void RunPoll();

protected:
    void run() override;

private:
    // Sleeps one tick, or less when the stop flag is set meanwhile.
    void SleepTick();

    std::atomic<bool> mbStop{false};
    int mnPassCount;
    std::unique_ptr<tsEnetData[]> mpEnetBuffer;
    std::unique_ptr<tsUSBData[]> mpUsbBuffer;
    std::mutex mTickLock;
    std::condition_variable mTickWake;
};
