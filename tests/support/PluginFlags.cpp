// PluginFlags.cpp - a plugin object's flags as text.
#include "PluginFlags.h"

#include "RodEvePluginIface.h"

#include <QStringList>

// The array fixes both the order and the names of the flags. With only mdi and plots set, the text
// is "mdi plots"; with no flag set it is "none", never an empty text.
QString PluginFlags(const RodEvePluginIface& acPlugin)
{
    const std::pair<bool, const char*> kcFlags[] = {
        {acPlugin.IsMdiWidget(), "mdi"},          {acPlugin.AllowsMultipleInstances(), "multiple"},
        {acPlugin.IsShownByDefault(), "shown"},   {acPlugin.ProvidesImages(), "images"},
        {acPlugin.ReservedFlag(), "reserved"},    {acPlugin.ProvidesPlots(), "plots"},
        {acPlugin.DisplaysPlots(), "displays"},
    };
    QStringList lcSet;
    for (const auto& lrFlag : kcFlags)
        if (lrFlag.first) lcSet << QLatin1String(lrFlag.second);
    return lcSet.isEmpty() ? QStringLiteral("none") : lcSet.join(QLatin1Char(' '));
}
