// LogUdp.h - sends each record as one datagram: its 304 bytes, or its text line.
#pragma once

#include "logging/LogConsumer.h"

#include <netinet/in.h>
#include <string>

class tcLogUdp : public tcLogConsumer
{
  public:
    // Destination when no host is given: this computer, never the broadcast address.
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr int kMaxPort = 65535;

    // acHost: dotted address or host name, empty for kDefaultHost. anPort outside 0..kMaxPort
    // counts as 0. acInterface: when not empty, the address (or name) of the local interface
    // to send from. A host or interface that cannot be resolved or bound leaves a sink that
    // sends nothing.
    tcLogUdp(const std::string& acHost, int anPort, bool abBinary, const std::string& acInterface = "");
    ~tcLogUdp() override;

    // Send failures are ignored; a full socket buffer drops the record instead of blocking.
    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "UDP"; }

    bool CanSend() const { return mSocket >= 0; }

  private:
    int mSocket = -1;
    sockaddr_in mDestination{};
    bool mbBinary;
};
