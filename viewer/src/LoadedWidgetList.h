// LoadedWidgetList.h - the entries of "Startup/loaded", the widgets to recreate at start-up: each is
// a widget's object name with every blank written as the two characters "<.", so that a
// multi-instance widget's number can be split off its end.
#pragma once

#include <QString>
#include <QStringList>

// What a blank of an object name becomes in the list.
inline constexpr char kLoadedBlank[] = "<.";

// The list entry of a widget's object name.
QString LoadedListName(const QString& acObjectName);

// The entries, in list order, that belong to the plugin: those matched as a whole, ignoring letter
// case, by the wildcard pattern made of the plugin's name (blanks written as "<.") and a star.
QStringList MatchingLoadedEntries(const QStringList& acLoaded, const QString& acPluginName);

// The number after the entry's last "<." (or the whole entry when it has none) when that part is
// a decimal integer.
bool SavedInstanceNumber(const QString& acEntry, int* apNumber);
