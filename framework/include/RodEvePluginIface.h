// RodEvePluginIface.h - the root object of every plugin library. The host loads a library, casts
// its root object by the interface identifier below and learns from it what the plugin offers.
// The order of the virtual operations is part of the interface shared by host and plugins.
#pragma once

#include "PravixExport.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

#define RODEVE_PLUGIN_IID "com.varnholt.VXCamera.RodEvePluginIface/0.2"

class PRAVIX_EXPORT RodEvePluginIface : public QObject
{
    Q_OBJECT

public:
    explicit RodEvePluginIface(QObject* apParent = nullptr);
    ~RodEvePluginIface() override;

    // The plugin's name: its object name, which every plugin sets in its constructor.
    virtual QString Name() const;
    // true: the widgets live in the MDI area; false: each in a dock of its own.
    virtual bool IsMdiWidget() const = 0;
    // true: any number of widgets; false: at most one, created by the host.
    virtual bool AllowsMultipleInstances() const = 0;
    // true: the single widget is created visible.
    virtual bool IsShownByDefault() const = 0;
    virtual bool ProvidesImages() const;
    virtual bool ReservedFlag() const;
    virtual bool ProvidesPlots() const;
    virtual bool DisplaysPlots() const;
    // A new widget (a PravixWidget) with the given parent; the host passes its main window, an empty
    // name, the key it loaded the plugin under and the number of widgets the plugin already has.
    virtual QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) = 0;
    // The names of the widget types the plugin creates.
    virtual QStringList WidgetNames() const = 0;
    // The icon of a widget type; a null icon unless the plugin has one.
    virtual QIcon Icon(const QString& acWidgetName) const;

signals:
    void StatusUpdate(const QString& message);
};

Q_DECLARE_INTERFACE(RodEvePluginIface, RODEVE_PLUGIN_IID)
