// PluginGroupChooser.h - the rules of PluginManager.ini: which group serves a camera model and which
// entries of a group name plugins. Pure functions, so the rules hold without windows or plugins.
#pragma once

#include <QString>
#include <QStringList>

// The group used when no group name matches the camera model.
inline constexpr char kDefaultPluginGroup[] = "DEFAULT";
// Keys of a group that list plugins begin with this (letter case counts).
inline constexpr char kPluginEntryPrefix[] = "PLUGIN_";
// An entry with this value (any letter case) puts a separator on the toolbar.
inline constexpr char kSeparatorEntry[] = "SEPARATOR";

// true when the wildcard pattern (star, question mark, bracketed character sets with "!" or "^"
// for "none of") matches the whole text, ignoring letter case. The star also matches "/": model
// texts are not paths.
bool WildcardMatches(const QString& acPattern, const QString& acText);

// The first group, in the order given (the INI reader's sorted order), whose name matches the
// whole model text; "DEFAULT" when none does.
QString ChoosePluginGroup(const QStringList& acGroups, const QString& acModel);

bool IsPluginEntryKey(const QString& acKey);
bool IsSeparatorEntry(const QString& acValue);
