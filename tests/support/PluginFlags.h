// PluginFlags.h - the seven flags a plugin object declares, as one text a test compares in one line
// and that names every flag that differs when it fails.
#pragma once

#include <QString>

class RodEvePluginIface;

// The names of the flags that are set, in the interface's order, separated by spaces: "mdi",
// "multiple", "shown", "images", "reserved", "plots" (provides plots), "displays" (displays plots);
// "none" when none is.
QString PluginFlags(const RodEvePluginIface& acPlugin);
