// PluginGroupChooser.cpp - wildcard matching of group names and the entry rules of the plugin
// configuration.
#include "PluginGroupChooser.h"

#include <QRegularExpression>

namespace
{
// Where the bracketed set that opens at anOpen closes; -1 when it never does (the bracket is then
// an ordinary character). A "]" right after the opening (or after its negation) belongs to the set.
int SetEnd(const QString& acPattern, int anOpen)
{
    int lnPos = anOpen + 1;
    if (lnPos < acPattern.size() &&
        (acPattern[lnPos] == QLatin1Char('!') || acPattern[lnPos] == QLatin1Char('^')))
        ++lnPos;
    if (lnPos < acPattern.size() && acPattern[lnPos] == QLatin1Char(']')) ++lnPos;
    const int lnEnd = acPattern.indexOf(QLatin1Char(']'), lnPos);
    return lnEnd;
}

// The members of a set as a regular-expression class body; ranges ("a-z") stay ranges.
QString SetBody(const QString& acMembers)
{
    QString lcBody;
    for (const QChar lcChar : acMembers)
    {
        if (lcChar == QLatin1Char('\\') || lcChar == QLatin1Char('[') || lcChar == QLatin1Char(']') ||
            lcChar == QLatin1Char('^'))
            lcBody += QLatin1Char('\\');
        lcBody += lcChar;
    }
    return lcBody;
}

QString WildcardToExpression(const QString& acPattern)
{
    QString lcExpression;
    for (int lnPos = 0; lnPos < acPattern.size(); ++lnPos)
    {
        const QChar lcChar = acPattern[lnPos];
        if (lcChar == QLatin1Char('*'))
            lcExpression += QStringLiteral(".*");
        else if (lcChar == QLatin1Char('?'))
            lcExpression += QLatin1Char('.');
        else if (lcChar == QLatin1Char('[') && SetEnd(acPattern, lnPos) > 0)
        {
            const int lnEnd = SetEnd(acPattern, lnPos);
            int lnFirst = lnPos + 1;
            lcExpression += QLatin1Char('[');
            if (acPattern[lnFirst] == QLatin1Char('!') || acPattern[lnFirst] == QLatin1Char('^'))
            {
                lcExpression += QLatin1Char('^');
                ++lnFirst;
            }
            lcExpression += SetBody(acPattern.mid(lnFirst, lnEnd - lnFirst));
            lcExpression += QLatin1Char(']');
            lnPos = lnEnd;
        }
        else
            lcExpression += QRegularExpression::escape(QString(lcChar));
    }
    return QRegularExpression::anchoredPattern(lcExpression);
}
} // namespace

bool WildcardMatches(const QString& acPattern, const QString& acText)
{
    const QRegularExpression lcExpression(WildcardToExpression(acPattern),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // A set the expression engine refuses (a reversed range such as "[z-a]") matches nothing.
    return lcExpression.isValid() && lcExpression.match(acText).hasMatch();
}

QString ChoosePluginGroup(const QStringList& acGroups, const QString& acModel)
{
    for (const QString& lcGroup : acGroups)
        if (WildcardMatches(lcGroup, acModel)) return lcGroup;
    return QString::fromLatin1(kDefaultPluginGroup);
}

bool IsPluginEntryKey(const QString& acKey)
{
    return acKey.startsWith(QLatin1String(kPluginEntryPrefix), Qt::CaseSensitive);
}

bool IsSeparatorEntry(const QString& acValue)
{
    return acValue.compare(QLatin1String(kSeparatorEntry), Qt::CaseInsensitive) == 0;
}
