// vxdbgd.h - the camera library's debug daemon, as handler modules see it. A module (a wb_*.so in
// the folder named by DBGD_MODULE_PATH) derives its command handlers from tcDbgdWB, registers them
// when it is loaded (DbgdPointer()->RegisterWB) and removes them before it goes (RemoveWB). A
// handler answers its client with tcDbgdWB::Answer; the connection closes when Run returns.
#ifndef VXDBGD_H
#define VXDBGD_H

#include "vxtypes.h"

#include <memory>
#include <string>

class HSocket;
struct tsDbgdSettings;

// A command handler ("worker bee"): answers the commands whose first word is its token.
class VX_EXPORT tcDbgdWB
{
public:
    tcDbgdWB(const char* acToken, const char* acHelp);
    virtual ~tcDbgdWB();
    tcDbgdWB(const tcDbgdWB&) = delete;
    tcDbgdWB& operator=(const tcDbgdWB&) = delete;

    // Answers one command on the client's connection; acArgs is the text after the token's ':'
    // up to the first line end (empty when there is none). May run on several threads at once.
    virtual void Run(HSocket* apClient, const char* acArgs) = 0;

    std::string GetToken() const { return mToken; }
    std::string GetHelp() const { return mHelp; }

    // Sends text to the client (anLength < 0: up to its NUL). Answers the bytes sent, or -1 when
    // nothing could be sent; gives up after the daemon's answer limit (a client that stops reading).
    static int Answer(HSocket* apClient, const char* acText, int anLength = -1);

private:
    std::string mToken;
    std::string mHelp;
};

// Members of the daemon that modules do not call stay inside the library.
#define VX_DBGD_INTERNAL __attribute__((visibility("hidden")))

// The daemon: one per process, made by the first DbgdPointer() call. The class itself is
// exported (its type information), only the members marked so are callable from modules.
class VX_EXPORT tcDbgd
{
public:
    // Made by DbgdPointer() from the environment; tests make their own from settings.
    VX_DBGD_INTERNAL explicit tcDbgd(const tsDbgdSettings& arSettings);
    VX_DBGD_INTERNAL virtual ~tcDbgd();
    tcDbgd(const tcDbgd&) = delete;
    tcDbgd& operator=(const tcDbgd&) = delete;

    // 0 when registered; -1 when a handler already answers the token (the first one stays).
    int RegisterWB(tcDbgdWB* apBee);
    // 0 when the bee's token was registered; returns once no client runs the removed handler,
    // so the caller may delete it. -1 when the token is not registered.
    int RemoveWB(tcDbgdWB* apBee);
    // The TCP port listened on; 0 while the daemon does not listen.
    unsigned short GetPort() const;
    std::string GetName() const;

    VX_DBGD_INTERNAL void SetName(const std::string& acName);
    // "Available Tokens:\n" and a tab, the token and a line end for each handler, in token order.
    VX_DBGD_INTERNAL std::string ListTokens() const;
    // Stops the server, its announcer and its clients and joins them; returns within about a second.
    VX_DBGD_INTERNAL void StopServer();

    static tcDbgd* mpDbgd;

private:
    struct tsParts;
    std::unique_ptr<tsParts> mpParts;
};

// The process's daemon, made from the environment on the first call. A module loaded while the
// daemon is being made gets that same instance.
VX_EXPORT tcDbgd* DbgdPointer();

#endif
