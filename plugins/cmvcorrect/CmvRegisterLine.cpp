// CmvRegisterLine.cpp - register dump lines written and read.
#include "CmvRegisterLine.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

namespace
{
constexpr int kHexBase = 16;
constexpr int kFieldsPerLine = 2;
} // namespace

QString CmvRegisterLine(uint32_t anRegister, uint32_t anValue)
{
    return QStringLiteral("%1\t%2\n").arg(anRegister, 0, kHexBase).arg(anValue, 0, kHexBase);
}

bool ParseCmvHex(const QString& acText, uint32_t& arValue)
{
    bool lbOk = false;
    const uint lnValue = acText.trimmed().toUInt(&lbOk, kHexBase);
    if (lbOk) arValue = lnValue;
    return lbOk;
}

bool ParseCmvRegisterLine(const QString& acLine, uint32_t& arRegister, uint32_t& arValue)
{
    static const QRegularExpression kcBlanks(QStringLiteral("\\s+"));
    const QStringList lcFields = acLine.split(kcBlanks, Qt::SkipEmptyParts);
    if (lcFields.size() != kFieldsPerLine) return false;
    uint32_t lnRegister = 0;
    uint32_t lnValue = 0;
    if (!ParseCmvHex(lcFields[0], lnRegister) || !ParseCmvHex(lcFields[1], lnValue)) return false;
    arRegister = lnRegister;
    arValue = lnValue;
    return true;
}

bool ReadCmvRegisterFileLine(QIODevice& arFile, QByteArray& arLine)
{
    // Room for one byte more than a line may hold (the size given counts a closing zero byte)
    // tells an over-long line from one that fits.
    arLine = arFile.readLine(kLongestCmvRegisterLineChars + 2);
    return arLine.size() <= kLongestCmvRegisterLineChars;
}
