// MakeLogConsumer.h - turns a log URI into a sink.
#pragma once

#include "logging/LogConsumer.h"

// Never fails: where no sink can be made it answers the default consumer.
tcLogConsumerPtr MakeLogConsumer(const char* acUri);
