// CmvRegisterLine.h - one line of a register dump file: the register number and its value, both
// unsigned 32-bit hexadecimal without prefix, separated by a tab when written; any run of white
// space separates them when read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

// A register line is two 32-bit hexadecimal fields (8 digits each), a separator and a line end;
// hand-edited files may pad them with blanks. A longer line is an error on that line.
constexpr qint64 kLongestCmvRegisterLineChars = 256;

// "%1\t%2\n" in lower-case hexadecimal.
QString CmvRegisterLine(uint32_t anRegister, uint32_t anValue);
// True when the line holds exactly two fields that are both unsigned 32-bit hexadecimal numbers.
bool ParseCmvRegisterLine(const QString& acLine, uint32_t& arRegister, uint32_t& arValue);
// A register number or value typed in a register field: unsigned 32-bit hexadecimal.
bool ParseCmvHex(const QString& acText, uint32_t& arValue);
// Reads the next line of an open register file into arLine; false when it is longer than
// kLongestCmvRegisterLineChars, so an endless line (a device, a damaged file) is never taken whole.
bool ReadCmvRegisterFileLine(QIODevice& arFile, QByteArray& arLine);
