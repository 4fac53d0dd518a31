// LogOverride.h - what the LOG command changed on one logger, so the change can be undone.
#pragma once

#include "logging/LogConsumer.h"

class tcLog;

struct tsLogOverride
{
    // The logger the record was made for; compared, never followed (the logger may be gone).
    const tcLog* Log = nullptr;
    // Installed by the URI command, while it is the current one.
    tcLogConsumerPtr UriConsumer;
    // Installed by the last SET or URI command; none when the logger has its own sink.
    tcLogConsumerPtr Current;
    // The sink the logger had before the first installed one; put back when the override goes.
    tcLogConsumerPtr Previous;
};
