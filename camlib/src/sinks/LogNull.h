// LogNull.h - the sink that discards every record.
#pragma once

#include "logging/LogConsumer.h"

class tcLogNull : public tcLogConsumer
{
public:
    tcLogNull() : tcLogConsumer("NULL Log Device", "") {}
    void Write(const tcLogMsg&) override {}
    const char* TypeName() const override { return "NULL"; }
};
