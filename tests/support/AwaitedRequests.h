// AwaitedRequests.h - a sequence of requests a test expects the simulated camera to receive, and
// the comparison of what it received against that sequence, with a message that names the first
// request that is missing, out of place or one too many.
#pragma once

#include "SimReceivedFrame.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// One awaited request: its message id and the name a failure message gives it.
struct tsAwaitedRequest
{
    uint32_t MsgId = 0;
    const char* Name = "";
};

// An awaited request named by its constant, for example SIM_REQUEST(kSimSetExposure).
#define SIM_REQUEST(anMsgId) (tsAwaitedRequest{(anMsgId), #anMsgId})

class tcAwaitedRequests
{
public:
    enum teState
    {
        eComplete, // exactly the awaited requests came, in order
        ePending,  // those that came so far begin the sequence; more are awaited
        eWrong     // a request came out of place or one too many
    };

    explicit tcAwaitedRequests(const QList<tsAwaitedRequest>& acAwaited);

    // Compares the received frames of the awaited kinds (the ids the sequence holds; other frames
    // are ignored) with the sequence.
    teState Compare(const std::vector<tsSimReceivedFrame>& acReceived);
    // What is wrong after eWrong, or what is missing after ePending when no more will come (a
    // time-out of anLimitMs); empty after eComplete.
    QString Failure(int anLimitMs) const;

private:
    QString NameOf(uint32_t anMsgId) const;
    // The received requests of the awaited kinds, by name.
    QString ReceivedText() const;

    QList<tsAwaitedRequest> mcAwaited;
    std::vector<uint32_t> mcReceived; // of the awaited kinds, from the last comparison
    teState meState = ePending;
};
