// SettingsFileCheck.cpp - which values of a settings file the settings library would decode as
// typed values, and whether a reader allows them.
#include "SettingsFileCheck.h"

#include "SettingsIniScan.h"


namespace
{
const QChar kTypedMarker = QLatin1Char('@');
// A value whose text starts with "@" is written with the marker doubled, and read back as text.
const QString kEscapedMarker = QStringLiteral("@@");
// A typed float: the marker, then the stream's 32-bit big-endian type code of a float (0x87).
const QString kTypedFloatPrefix = QStringLiteral("@Variant(") + QChar(0) + QChar(0) + QChar(0) + QChar(0x87);
const QString kEmptyValue = QStringLiteral("@Invalid()");

// Bytes a settings file holds besides printable text: a tab and the line ends.
bool IsTextByte(char anByte)
{
    const unsigned char lnByte = static_cast<unsigned char>(anByte);
    return lnByte >= 0x20 || anByte == '\t' || anByte == '\n' || anByte == '\r';
}

bool IsAllowed(const QString& acItem, const tmSettingsTypedValues& acAllowed)
{
    if (!acItem.startsWith(kTypedMarker) || acItem.startsWith(kEscapedMarker)) return true;
    for (const teSettingsTypedValue leType : acAllowed)
    {
        if (leType == eSettingsFloat && acItem.startsWith(kTypedFloatPrefix)) return true;
        if (leType == eSettingsEmpty && acItem == kEmptyValue) return true;
    }
    return false;
}
} // namespace

int FirstOtherTypedLineInText(const QByteArray& acText, const tmSettingsTypedValues& acAllowed)
{
    int lnBadLine = kSettingsValuesPass;
    ScanIniItems(acText, [&](int anLine, const QString& acItem) {
        if (IsAllowed(acItem, acAllowed)) return true;
        lnBadLine = anLine;
        return false;
    });
    return lnBadLine;
}

qint64 FirstNonTextByte(const QByteArray& acBytes, int& arLine)
{
    arLine = 1;
    for (qint64 lnAt = 0; lnAt < acBytes.size(); ++lnAt)
    {
        const char lnByte = acBytes.at(int(lnAt));
        if (!IsTextByte(lnByte)) return lnAt + 1;
        if (lnByte == '\n') ++arLine;
    }
    return 0;
}
