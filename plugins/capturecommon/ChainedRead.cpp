// ChainedRead.cpp - retrying a chained read from a timer.
#include "ChainedRead.h"

#include "vxtypes.h"

#include <QTimer>

#include <utility>

tcChainedRead::tcChainedRead(QObject* apParent) : QObject(apParent), mpTimer(new QTimer(this))
{
    // The retries run 5 ms apart.
    mpTimer->setInterval(kChainedReadPauseMs);
    connect(mpTimer, &QTimer::timeout, this, &tcChainedRead::Retry);
}

void tcChainedRead::Start(tfRequest afRequest, tfDone afDone)
{
    // A pending request is dropped first, and its afDone never runs.
    Cancel();
    mfRequest = std::move(afRequest);
    mfDone = std::move(afDone);
    // The first request counts as try 1, so at most 40 requests are made: 39 come from the timer,
    // about 195 ms.
    mnTries = 1;
    const int lnResult = mfRequest();
    // Only VXRC_FAILED is retried; any other result, success or another error, finishes at once.
    if (lnResult == VXRC_FAILED && mnTries < kChainedReadTries)
        mpTimer->start();
    else
        Finish(lnResult);
}

void tcChainedRead::Cancel()
{
    mpTimer->stop();
    mfRequest = nullptr;
    mfDone = nullptr;
}

bool tcChainedRead::Pending() const
{
    return mpTimer->isActive();
}

void tcChainedRead::Retry()
{
    // A timeout that arrives after Cancel finds no request and simply stops the timer.
    if (!mfRequest)
    {
        mpTimer->stop();
        return;
    }
    ++mnTries;
    const int lnResult = mfRequest();
    // The timer keeps running, so the next timeout tries again.
    if (lnResult == VXRC_FAILED && mnTries < kChainedReadTries) return;
    Finish(lnResult);
}

void tcChainedRead::Finish(int anResult)
{
    mpTimer->stop();
    // Taken first: afDone may start the next chained read.
    tfDone lfDone = std::move(mfDone);
    // Cleared before the callback, so a read started inside lfDone keeps its own request.
    mfRequest = nullptr;
    mfDone = nullptr;
    if (lfDone) lfDone(anResult);
}
