// SettingsIniScan.cpp - the settings library's INI entry splitting and value unescaping, followed
// step by step: an entry runs on over newlines inside quotes and after a backslash, ends at an
// unquoted ";", and a value's items are split at unquoted commas, with C escapes ("\x40", "\100",
// "\q" skipped) decoded. A check that looked at raw lines would miss a typed value written through
// an escape, a continuation line or a later list item.
#include "SettingsIniScan.h"

#include <QStringList>

namespace
{
constexpr unsigned kSpaceTrait = 0x1;
constexpr unsigned kSpecialTrait = 0x2;
// Escapes produce one 16-bit character: longer hex or octal runs keep their low 16 bits.
constexpr unsigned kCharMask = 0xFFFF;
constexpr int kHexBits = 4;
constexpr int kOctalBits = 3;
constexpr int kHexLetterBase = 10;
// Bytes above ASCII decode by the file's text codec; none of them can start a typed value, and none
// may stand in for a byte of one, so they are all read as this character.
const QChar kNonAsciiChar(0xFFFD);
constexpr unsigned char kFirstNonAscii = 0x80;
const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");

unsigned Traits(char acChar)
{
    switch (acChar)
    {
    case ' ':
    case '\t':
        return kSpaceTrait;
    case '\n':
    case '\r':
        return kSpaceTrait | kSpecialTrait;
    case '"':
    case ';':
    case '=':
    case '\\':
        return kSpecialTrait;
    default:
        return 0;
    }
}

// One entry: [Start, Start + Length) of the text, and where its first unquoted "=" is (-1: none).
struct tsIniEntry
{
    int Start = 0;
    int Length = 0;
    int Equals = -1;
};

// The next entry from arPos on; false when none is left.
bool ReadEntry(const QByteArray& acText, int& arPos, tsIniEntry& arEntry)
{
    const int lnSize = acText.size();
    bool lbInQuotes = false;
    arEntry.Equals = -1;
    int lnStart = arPos;
    while (lnStart < lnSize && (Traits(acText.at(lnStart)) & kSpaceTrait)) ++lnStart;
    int i = lnStart;
    bool lbEnded = false;
    while (i < lnSize && !lbEnded)
    {
        const char lcChar = acText.at(i++);
        if (!(Traits(lcChar) & kSpecialTrait)) continue;
        if (lcChar == '=')
        {
            if (!lbInQuotes && arEntry.Equals == -1) arEntry.Equals = i - 1;
        }
        else if (lcChar == '\n' || lcChar == '\r')
        {
            if (i == lnStart + 1)
                ++lnStart;
            else if (!lbInQuotes)
            {
                --i;
                lbEnded = true;
            }
        }
        else if (lcChar == '\\')
        {
            // The escaped character belongs to the entry, a line end too (with its partner).
            if (i < lnSize)
            {
                const char lcEscaped = acText.at(i++);
                if (i < lnSize)
                {
                    const char lcNext = acText.at(i);
                    if ((lcEscaped == '\n' && lcNext == '\r') || (lcEscaped == '\r' && lcNext == '\n')) ++i;
                }
            }
        }
        else if (lcChar == '"')
            lbInQuotes = !lbInQuotes;
        else // ';'
        {
            if (i == lnStart + 1)
            {
                // A comment line: skipped with the spaces after it.
                while (i < lnSize && acText.at(i) != '\n' && acText.at(i) != '\r') ++i;
                while (i < lnSize && (Traits(acText.at(i)) & kSpaceTrait)) ++i;
                lnStart = i;
            }
            else if (!lbInQuotes)
            {
                --i;
                lbEnded = true;
            }
        }
    }
    arPos = i;
    arEntry.Start = lnStart;
    arEntry.Length = i - lnStart;
    return arEntry.Length > 0;
}

char SimpleEscape(char acChar, bool& arFound)
{
    arFound = true;
    switch (acChar)
    {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': return '"';
    case '?': return '?';
    case '\'': return '\'';
    case '\\': return '\\';
    default: arFound = false; return 0;
    }
}

int HexDigit(char acChar)
{
    if (acChar >= '0' && acChar <= '9') return acChar - '0';
    if (acChar >= 'a' && acChar <= 'f') return acChar - 'a' + kHexLetterBase;
    if (acChar >= 'A' && acChar <= 'F') return acChar - 'A' + kHexLetterBase;
    return -1;
}

QChar RawChar(char acChar)
{
    return static_cast<unsigned char>(acChar) >= kFirstNonAscii ? kNonAsciiChar : QChar::fromLatin1(acChar);
}

// The items of the value in [anFrom, anTo): split at unquoted commas, spaces skipped at the start of
// an item and after a closing quote, escapes decoded. Trailing spaces are kept: they cannot change
// how an item starts.
QStringList ValueItems(const QByteArray& acText, int anFrom, int anTo)
{
    QStringList lcItems;
    QString lcItem;
    bool lbInQuotes = false;
    int i = anFrom;
    const auto SkipSpaces = [&]() {
        while (i < anTo && (acText.at(i) == ' ' || acText.at(i) == '\t')) ++i;
    };
    SkipSpaces();
    while (i < anTo)
    {
        const char lcChar = acText.at(i);
        if (lcChar == '\\')
        {
            if (++i >= anTo) break;
            const char lcEscape = acText.at(i++);
            bool lbSimple = false;
            const char lcSimple = SimpleEscape(lcEscape, lbSimple);
            if (lbSimple)
                lcItem += QChar::fromLatin1(lcSimple);
            else if (lcEscape == 'x')
            {
                if (i >= anTo) break;
                if (HexDigit(acText.at(i)) < 0) continue; // "\x" without digits adds nothing
                unsigned lnValue = 0;
                while (i < anTo && HexDigit(acText.at(i)) >= 0)
                    lnValue = ((lnValue << kHexBits) + static_cast<unsigned>(HexDigit(acText.at(i++)))) & kCharMask;
                lcItem += QChar(static_cast<ushort>(lnValue));
            }
            else if (lcEscape >= '0' && lcEscape <= '7')
            {
                unsigned lnValue = static_cast<unsigned>(lcEscape - '0');
                while (i < anTo && acText.at(i) >= '0' && acText.at(i) <= '7')
                    lnValue = ((lnValue << kOctalBits) + static_cast<unsigned>(acText.at(i++) - '0')) & kCharMask;
                lcItem += QChar(static_cast<ushort>(lnValue));
            }
            else if (lcEscape == '\n' || lcEscape == '\r')
            {
                // A continued line adds nothing, its line end's partner neither.
                if (i < anTo)
                {
                    const char lcNext = acText.at(i);
                    if ((lcNext == '\n' || lcNext == '\r') && lcNext != lcEscape) ++i;
                }
            }
            // Any other escaped character is dropped.
        }
        else if (lcChar == '"')
        {
            ++i;
            lbInQuotes = !lbInQuotes;
            if (!lbInQuotes) SkipSpaces();
        }
        else if (lcChar == ',' && !lbInQuotes)
        {
            lcItems << lcItem;
            lcItem.clear();
            ++i;
            SkipSpaces();
        }
        else
        {
            int j = i + 1;
            while (j < anTo && acText.at(j) != '\\' && acText.at(j) != '"' && acText.at(j) != ',') ++j;
            for (int k = i; k < j; ++k) lcItem += RawChar(acText.at(k));
            i = j;
        }
    }
    lcItems << lcItem;
    return lcItems;
}

// The line (counted from 1) of position anPos; arCounted and arLine carry the count between calls.
int LineAt(const QByteArray& acText, int anPos, int& arCounted, int& arLine)
{
    for (; arCounted < anPos; ++arCounted)
    {
        const char lcChar = acText.at(arCounted);
        const bool lbCrAlone = lcChar == '\r' && (arCounted + 1 >= acText.size() || acText.at(arCounted + 1) != '\n');
        if (lcChar == '\n' || lbCrAlone) ++arLine;
    }
    return arLine;
}
} // namespace

bool ScanIniItems(const QByteArray& acText, const tmIniItemVisitor& acVisit)
{
    int lnPos = acText.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    int lnCounted = 0;
    int lnLine = 1;
    tsIniEntry lsEntry;
    while (lnPos < acText.size())
    {
        // The library stops at an empty entry; walking on past it only looks at more.
        if (!ReadEntry(acText, lnPos, lsEntry))
        {
            ++lnPos;
            continue;
        }
        if (lsEntry.Equals < 0) continue;
        const int lnEntryLine = LineAt(acText, lsEntry.Start, lnCounted, lnLine);
        for (const QString& lcItem : ValueItems(acText, lsEntry.Equals + 1, lsEntry.Start + lsEntry.Length))
            if (!acVisit(lnEntryLine, lcItem)) return false;
    }
    return true;
}
