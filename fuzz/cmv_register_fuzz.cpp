// cmv_register_fuzz.cpp - feeds the CMV register file reading an arbitrary file, line by line as the
// calibration dock loads one (text mode, each line capped, parsed, the load stopping at the first
// line refused). No line taken may be longer than the cap, and every line taken must, written as the
// dock writes a register line, read back to the same register and value.
#include "CmvRegisterLine.h"
#include "FuzzQtInput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DropQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    tcFuzzDevice lcFile(apData, anSize, QIODevice::ReadOnly | QIODevice::Text);
    while (!lcFile.atEnd())
    {
        QByteArray lcLine;
        if (!ReadCmvRegisterFileLine(lcFile, lcLine)) break;
        if (lcLine.size() > kLongestCmvRegisterLineChars) abort();
        uint32_t lnRegister = 0;
        uint32_t lnValue = 0;
        if (!ParseCmvRegisterLine(QString::fromLatin1(lcLine), lnRegister, lnValue)) break;
        uint32_t lnBackRegister = 0;
        uint32_t lnBackValue = 0;
        if (!ParseCmvRegisterLine(CmvRegisterLine(lnRegister, lnValue), lnBackRegister, lnBackValue) ||
            lnBackRegister != lnRegister || lnBackValue != lnValue)
            abort();
    }
    return 0;
}
