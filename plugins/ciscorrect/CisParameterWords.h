// CisParameterWords.h - the CIS camera's processing parameters as the camera takes them: packed
// 32-bit little-endian words, read back word by word.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <initializer_list>

constexpr int kCisParameterWordBytes = 4;

inline QByteArray PackCisWords(std::initializer_list<uint32_t> acWords)
{
    QByteArray lcBytes(int(acWords.size()) * kCisParameterWordBytes, '\0');
    int lnAt = 0;
    for (uint32_t lnWord : acWords)
    {
        qToLittleEndian<quint32>(lnWord, lcBytes.data() + lnAt);
        lnAt += kCisParameterWordBytes;
    }
    return lcBytes;
}

inline uint32_t CisWord(const QByteArray& acBytes, int anIndex)
{
    return qFromLittleEndian<quint32>(acBytes.constData() + anIndex * kCisParameterWordBytes);
}

inline uint32_t FloatBits(float afValue)
{
    uint32_t lnBits = 0;
    std::memcpy(&lnBits, &afValue, sizeof lnBits);
    return lnBits;
}
