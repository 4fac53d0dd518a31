// SockAddr.h - an IPv4 socket address record with its length and its own text buffer.
#pragma once

#include <cstdint>
#include <netinet/in.h>

class HSockAddr
{
  public:
    static constexpr int kTextBytes = 32;

    HSockAddr() : HSockAddr(nullptr, 0) {}
    HSockAddr(const char* acHost, uint16_t anPort);

    // No host is the any-address; a text that is not dotted is resolved as a host name, and one
    // that does not resolve leaves INADDR_NONE.
    void Set(const char* acHost, uint16_t anPort);
    // The dotted form, kept in this record's buffer (valid while the record lives, until the next call).
    const char* Text();
    uint16_t Port() const;

    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&mAddress); }
    sockaddr* Address() { return reinterpret_cast<sockaddr*>(&mAddress); }
    const sockaddr_in& Ipv4() const { return mAddress; }
    socklen_t Length() const { return static_cast<socklen_t>(mLength); }
    // Receive-from calls write the sender's address and length here.
    int& LengthRef() { return mLength; }

  private:
    sockaddr_in mAddress;
    int mLength = sizeof(sockaddr_in);
    char mText[kTextBytes];
};

static_assert(sizeof(sockaddr_in) == 16, "an IPv4 socket address is 16 bytes");
