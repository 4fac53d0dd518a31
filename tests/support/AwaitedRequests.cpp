// AwaitedRequests.cpp - comparing received requests with an awaited sequence.
#include "AwaitedRequests.h"

#include <QStringList>

#include <algorithm>

namespace
{
constexpr int kHexBase = 16;

// Formats an id as lowercase hex with a "0x" prefix and no padding, so 255 becomes "0xff".
QString Hex(uint32_t anMsgId)
{
    return QStringLiteral("0x%1").arg(anMsgId, 0, kHexBase);
}
} // namespace

tcAwaitedRequests::tcAwaitedRequests(const QList<tsAwaitedRequest>& acAwaited) : mcAwaited(acAwaited) {}

// Keeps only the frames whose id appears anywhere in the sequence, then checks that they form a
// prefix of it. With A, B, C awaited: A, X, B filters to A, B and gives ePending; A, C gives
// eWrong at index 1; A, B, C, A gives eWrong at index 3 as one too many.
tcAwaitedRequests::teState tcAwaitedRequests::Compare(const std::vector<tsSimReceivedFrame>& acReceived)
{
    // Cleared on each call, so acReceived must hold every frame so far, not just the new ones.
    mcReceived.clear();
    for (const tsSimReceivedFrame& lrFrame : acReceived)
        if (std::any_of(mcAwaited.begin(), mcAwaited.end(),
                        [&](const tsAwaitedRequest& arAwaited) { return arAwaited.MsgId == lrFrame.MsgId; }))
            mcReceived.push_back(lrFrame.MsgId);

    const size_t lnAwaited = static_cast<size_t>(mcAwaited.size());
    for (size_t i = 0; i < mcReceived.size(); ++i)
        if (i >= lnAwaited || mcReceived[i] != mcAwaited.at(static_cast<int>(i)).MsgId)
        {
            meState = eWrong;
            return meState;
        }
    meState = mcReceived.size() == lnAwaited ? eComplete : ePending;
    return meState;
}

// Reads meState and mcReceived as the last Compare left them.
QString tcAwaitedRequests::Failure(int anLimitMs) const
{
    const int lnAwaited = mcAwaited.size();
    switch (meState)
    {
    case eComplete:
        return QString();
    case ePending:
    {
        // In ePending fewer have come than are awaited, so this index is the first missing one.
        // With 3 awaited and 1 received, the text says "request 2 of 3".
        const tsAwaitedRequest& lrMissing = mcAwaited.at(static_cast<int>(mcReceived.size()));
        return QStringLiteral("request %1 of %2 (%3, %4) did not come within %5 ms; received so far: %6")
            .arg(mcReceived.size() + 1)
            .arg(lnAwaited)
            .arg(QLatin1String(lrMissing.Name), Hex(lrMissing.MsgId))
            .arg(anLimitMs)
            .arg(ReceivedText());
    }
    case eWrong:
        break;
    }
    // Finds the same first mismatch Compare stopped at. It exists in eWrong, so the at() below is
    // in range.
    size_t lnAt = 0;
    while (lnAt < mcReceived.size() && lnAt < static_cast<size_t>(lnAwaited) &&
           mcReceived[lnAt] == mcAwaited.at(static_cast<int>(lnAt)).MsgId)
        ++lnAt;
    const uint32_t lnCame = mcReceived.at(lnAt);
    // A mismatch past the awaited count means the request is one too many rather than a wrong one.
    if (lnAt >= static_cast<size_t>(lnAwaited))
        return QStringLiteral("request %1 (%2, %3) came after the %4 awaited; received: %5")
            .arg(lnAt + 1)
            .arg(NameOf(lnCame), Hex(lnCame))
            .arg(lnAwaited)
            .arg(ReceivedText());
    const tsAwaitedRequest& lrAwaited = mcAwaited.at(static_cast<int>(lnAt));
    return QStringLiteral("request %1 of %2: %3 (%4) awaited, %5 (%6) came; received: %7")
        .arg(lnAt + 1)
        .arg(lnAwaited)
        .arg(QLatin1String(lrAwaited.Name), Hex(lrAwaited.MsgId), NameOf(lnCame), Hex(lnCame))
        .arg(ReceivedText());
}

// Ids in mcReceived all come from the sequence, so names are found for them. The hex fallback only
// serves other ids.
QString tcAwaitedRequests::NameOf(uint32_t anMsgId) const
{
    for (const tsAwaitedRequest& lrAwaited : mcAwaited)
        if (lrAwaited.MsgId == anMsgId) return QLatin1String(lrAwaited.Name);
    return Hex(anMsgId);
}

QString tcAwaitedRequests::ReceivedText() const
{
    QStringList lcNames;
    for (uint32_t lnMsgId : mcReceived)
        lcNames.append(NameOf(lnMsgId));
    // Gives "none" when no frame of the awaited kinds came.
    return lcNames.isEmpty() ? QStringLiteral("none") : lcNames.join(QLatin1Char(' '));
}
