// CmvRegisterFile.h - a register dump file's lines, all parsed before any register is written, so
// a bad line anywhere in the file leaves the sensor as it was.
#pragma once

#include <QtGlobal>
#include <QVector>

#include <cstdint>

class QIODevice;

// One register line as it will be written, with the byte position its line starts at (the load's
// progress runs over the file's bytes).
struct tsCmvRegisterWrite
{
    uint32_t Register = 0;
    uint32_t Value = 0;
    qint64 Offset = 0;
};

enum class teCmvLineFault
{
    eNone,
    eNotARegisterLine, // not exactly two hexadecimal 32-bit fields (an empty line among them)
    eTooLong           // longer than kLongestCmvRegisterLineChars
};

struct tsCmvRegisterFile
{
    QVector<tsCmvRegisterWrite> Writes; // every line, in file order; empty when a line is bad
    int BadLine = 0;                    // the first bad line, counted from 1; 0 when all are good
    teCmvLineFault Fault = teCmvLineFault::eNone;
};

// Reads the open file from its position to its end.
tsCmvRegisterFile ParseCmvRegisterFile(QIODevice& arFile);
