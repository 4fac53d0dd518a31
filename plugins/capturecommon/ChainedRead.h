// ChainedRead.h - a read started from the image slot of the read before it. The library marks that
// read finished only once its image callback has returned, so the new read may be refused (-1) for
// a moment; it is tried again from a timer, never by sleeping on the window's thread, for a bounded
// time, and its result then handed on.
#pragma once

#include <QObject>

#include <functional>

class QTimer;

// The bound of the retries: the previous read finishes microseconds after its callback returned;
// 40 tries 5 ms apart (200 ms) are far beyond that without letting a read that really runs stall
// the chain.
constexpr int kChainedReadTries = 40;
constexpr int kChainedReadPauseMs = 5;

class tcChainedRead : public QObject
{
    Q_OBJECT

public:
    // afRequest starts the read and returns the library's result; afDone gets the final result.
    using tfRequest = std::function<int()>;
    using tfDone = std::function<void(int)>;

    explicit tcChainedRead(QObject* apParent);

    // Requests at once; a refusal is retried from the timer. A start while one is pending replaces
    // it. afDone runs once, at once when the first request settles it.
    void Start(tfRequest afRequest, tfDone afDone);
    // Drops a pending retry (stop, new camera); its afDone does not run.
    void Cancel();
    bool Pending() const;

private:
    // GUI thread, from the retry timer.
    void Retry();
    void Finish(int anResult);

    QTimer* mpTimer;
    tfRequest mfRequest;
    tfDone mfDone;
    int mnTries = 0;
};
