// SerialLine.h - the line settings of a serial device: raw mode, frame format, rate and RTS/CTS
// handshaking, through termios2 so that rates without a Bxxx constant can be set as well.
#pragma once

struct tsSerialLineSettings
{
    int BaudRate = 0;
    char Parity = 'N'; // 'N'one, 'E'ven or 'O'dd
    int DataBits = 8;  // 5 to 8
    int StopBits = 1;  // 1 or 2
    bool RtsCts = false;
};

// Puts the line into raw mode (no echo, no translation, no signals, reads that never wait) with the
// settings given. False with errno set when the line cannot be read or set, or the settings are not
// a frame format or rate the line knows (EINVAL); arFailedCall names what failed.
bool SetSerialLine(int anFd, const tsSerialLineSettings& arSettings, const char*& arFailedCall);
// Reads the line's current settings; its output rate is the rate. False with errno set on failure.
bool GetSerialLine(int anFd, tsSerialLineSettings& arSettings);
// Drops what waits in both directions. False with errno set on failure.
bool FlushSerialLine(int anFd);
