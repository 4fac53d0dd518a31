// SerialLine.cpp - termios2 settings of a serial device. Kept apart from <termios.h>: the kernel's
// termios2 structure and the C library's termios cannot be declared in one file.
#include "transports/SerialLine.h"

#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace
{
struct tsRateConstant
{
    int BaudRate;
    tcflag_t Constant;
};

// The rates that have a Bxxx constant; every other rate is set as BOTHER with its value.
constexpr tsRateConstant kRateConstants[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

constexpr int kMinDataBits = 5;
constexpr int kMaxDataBits = 8;

// CS5 to CS8, in data-bit order from kMinDataBits.
constexpr tcflag_t kCharacterSizes[] = {CS5, CS6, CS7, CS8};

bool CharacterSize(int anDataBits, tcflag_t& arFlag)
{
    if (anDataBits < kMinDataBits || anDataBits > kMaxDataBits) return false;
    arFlag = kCharacterSizes[anDataBits - kMinDataBits];
    return true;
}

bool ParityFlags(char acParity, tcflag_t& arFlags)
{
    switch (acParity)
    {
    case 'N':
    case 'n':
        arFlags = 0;
        return true;
    case 'E':
    case 'e':
        arFlags = PARENB;
        return true;
    case 'O':
    case 'o':
        arFlags = PARENB | PARODD;
        return true;
    default:
        return false;
    }
}

int DataBitsOf(tcflag_t anCFlag)
{
    for (int lnBits = kMinDataBits; lnBits < kMaxDataBits; ++lnBits)
        if ((anCFlag & CSIZE) == kCharacterSizes[lnBits - kMinDataBits]) return lnBits;
    return kMaxDataBits;
}
} // namespace

bool SetSerialLine(int anFd, const tsSerialLineSettings& arSettings, const char*& arFailedCall)
{
    tcflag_t lnSize = 0;
    tcflag_t lnParity = 0;
    const bool lbStopBitsKnown = arSettings.StopBits == 1 || arSettings.StopBits == 2;
    if (arSettings.BaudRate <= 0 || !CharacterSize(arSettings.DataBits, lnSize) ||
        !ParityFlags(arSettings.Parity, lnParity) || !lbStopBitsKnown)
    {
        arFailedCall = "line format";
        errno = EINVAL;
        return false;
    }

    struct termios2 lsLine;
    if (ioctl(anFd, TCGETS2, &lsLine) != 0)
    {
        arFailedCall = "ioctl(TCGETS2)";
        return false;
    }
    // Raw mode, as cfmakeraw makes it.
    lsLine.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                             IXON | IXOFF | IXANY);
    lsLine.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    lsLine.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    lsLine.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD);
    // The modem's carrier line is not watched, and the receiver is on.
    lsLine.c_cflag |= lnSize | lnParity | CLOCAL | CREAD;
    if (arSettings.StopBits == 2) lsLine.c_cflag |= CSTOPB;
    if (arSettings.RtsCts) lsLine.c_cflag |= CRTSCTS;
    // Reads answer at once with what is there; the caller waits with poll.
    lsLine.c_cc[VMIN] = 0;
    lsLine.c_cc[VTIME] = 0;

    tcflag_t lnRate = BOTHER;
    for (const tsRateConstant& lrRate : kRateConstants)
        if (lrRate.BaudRate == arSettings.BaudRate) lnRate = lrRate.Constant;
    lsLine.c_cflag |= lnRate;
    // The input rate follows the output rate.
    lsLine.c_cflag &= ~static_cast<tcflag_t>(CBAUD << IBSHIFT);
    lsLine.c_ispeed = static_cast<speed_t>(arSettings.BaudRate);
    lsLine.c_ospeed = static_cast<speed_t>(arSettings.BaudRate);

    if (ioctl(anFd, TCSETS2, &lsLine) != 0)
    {
        arFailedCall = "ioctl(TCSETS2)";
        return false;
    }
    return true;
}

bool GetSerialLine(int anFd, tsSerialLineSettings& arSettings)
{
    struct termios2 lsLine;
    if (ioctl(anFd, TCGETS2, &lsLine) != 0) return false;
    arSettings.BaudRate = static_cast<int>(lsLine.c_ospeed);
    arSettings.Parity = (lsLine.c_cflag & PARENB) == 0 ? 'N' : ((lsLine.c_cflag & PARODD) != 0 ? 'O' : 'E');
    arSettings.DataBits = DataBitsOf(lsLine.c_cflag);
    arSettings.StopBits = (lsLine.c_cflag & CSTOPB) != 0 ? 2 : 1;
    arSettings.RtsCts = (lsLine.c_cflag & CRTSCTS) != 0;
    return true;
}

bool FlushSerialLine(int anFd)
{
    return ioctl(anFd, TCFLSH, TCIOFLUSH) == 0;
}
