// DbgdMemoryClient.h - a client without a connection: the answers of command handlers collect in
// memory. Lets commands run where no socket should be touched (fuzzing, handler checks).
#pragma once

#include "sockets/Socket.h"

#include <string>

class tcDbgdMemoryClient : public HSocket
{
public:
    // Bounds the collected answer, as a connection's window bounds what a slow client holds.
    static constexpr size_t kMaxAnswerBytes = 64u * 1024u * 1024u;

    int Append(const char* acText, size_t anLength);
    const std::string& Text() const { return mText; }
    void Clear() { mText.clear(); }

private:
    std::string mText;
};
