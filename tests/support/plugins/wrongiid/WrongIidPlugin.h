// WrongIidPlugin.h - a plugin built for an older version of the plugin interface: its metadata
// carries the identifier ".../0.1" while its object still answers a cast to the current interface.
#pragma once

#include "RodEvePluginIface.h"

class tcWrongIidPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.1")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit tcWrongIidPlugin(QObject* apParent = nullptr);

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
};
