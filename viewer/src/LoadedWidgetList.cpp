// LoadedWidgetList.cpp - names in the list of widgets to recreate.
#include "LoadedWidgetList.h"

#include "PluginGroupChooser.h"

QString LoadedListName(const QString& acObjectName)
{
    // A copy is made because replace changes its string in place.
    QString lcName = acObjectName;
    return lcName.replace(QLatin1Char(' '), QLatin1String(kLoadedBlank));
}

QStringList MatchingLoadedEntries(const QStringList& acLoaded, const QString& acPluginName)
{
    // For example, "My Plugin" gives the pattern "My<.Plugin*", which matches "My<.Plugin<.2".
    const QString lcPattern = QStringLiteral("%1*").arg(LoadedListName(acPluginName));
    QStringList lcMatching;
    for (const QString& lcEntry : acLoaded)
        if (WildcardMatches(lcPattern, lcEntry)) lcMatching.append(lcEntry);
    return lcMatching;
}

bool SavedInstanceNumber(const QString& acEntry, int* apNumber)
{
    // With empty parts kept, the split always yields at least one part, so last() has a part to
    // read; an entry ending in "<." gives an empty last part, which is no number.
    const QStringList lcParts = acEntry.split(QLatin1String(kLoadedBlank), Qt::KeepEmptyParts);
    bool lbNumber = false;
    const int lnNumber = lcParts.last().toInt(&lbNumber, 10);
    // apNumber may be null when only the test is wanted.
    if (lbNumber && apNumber) *apNumber = lnNumber;
    return lbNumber;
}
