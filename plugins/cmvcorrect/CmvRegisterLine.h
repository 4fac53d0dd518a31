// CmvRegisterLine.h - one line of a register dump file: the register number and its value, both
// unsigned 32-bit hexadecimal without prefix, separated by a tab when written; any run of white
// space separates them when read.
#pragma once

#include <QString>

#include <cstdint>

// "%1\t%2\n" in lower-case hexadecimal.
QString CmvRegisterLine(uint32_t anRegister, uint32_t anValue);
// True when the line holds exactly two fields that are both unsigned 32-bit hexadecimal numbers.
bool ParseCmvRegisterLine(const QString& acLine, uint32_t& arRegister, uint32_t& arValue);
// A register number or value typed in a register field: unsigned 32-bit hexadecimal.
bool ParseCmvHex(const QString& acText, uint32_t& arValue);
