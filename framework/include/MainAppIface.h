// MainAppIface.h - what the viewer's main window offers to plugin widgets. A widget finds it by
// casting the parent it was created with; the cast yields null when the parent is not the host.
#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

struct tsPluginRecord;
class tcKnownCamera;

class MainAppIface
{
public:
    // Makes the handle the current camera handle (-1: no camera) and announces it with the main
    // window's CameraHandleChanged(int). Only the connection dock calls it.
    virtual void SetCameraHandle(int anHandle) = 0;
    // The current handle, -1 when no camera is open.
    virtual int GetCameraHandle() const = 0;
    // The records of all loaded plugins, in key (load) order.
    virtual QList<tsPluginRecord*> GetPlugins() const = 0;
    // The record of the plugin loaded under the key, null when there is none.
    virtual tsPluginRecord* GetPlugin(int anKey) const = 0;
    // Appends the text as one line to the host's log window.
    virtual void LogMessage(const QString& acText) = 0;
    // The camera types the host has seen; the objects stay the host's.
    virtual QList<tcKnownCamera*> GetKnownCameras() const = 0;

protected:
    // Nobody deletes the host through this interface, so the six operations above keep the only
    // slots of the table.
    ~MainAppIface() = default;
};

Q_DECLARE_INTERFACE(MainAppIface, "MainAppIface")
