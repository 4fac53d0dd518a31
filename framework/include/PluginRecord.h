// PluginRecord.h - the host's record of one loaded plugin, handed to plugin widgets through
// MainAppIface::GetPlugins so that viewers can find the widgets that already exist.
#pragma once

#include <QList>
#include <QString>

class QWidget;
class RodEvePluginIface;

// The Status of every stored record.
inline constexpr char kPluginLoadedStatus[] = "Plugin Loaded";

struct tsPluginRecord
{
    QString Path;                           // the library's file path as loaded
    QString Status;                         // kPluginLoadedStatus
    RodEvePluginIface* Interface = nullptr; // the plugin object; never null in a stored record
    QList<QWidget*> Widgets;                // the plugin's live widgets, in creation order
};
