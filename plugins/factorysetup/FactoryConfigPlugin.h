// FactoryConfigPlugin.h - the root object of the factory configuration plugin: one dock,
// "Factory Configuration", hidden by default.
#pragma once

#include "RodEvePluginIface.h"

// The host finds this class through the Qt plugin metadata, and its interface ID must match the
// one the host asks for, or the plugin is not loaded.
class FactoryConfigPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit FactoryConfigPlugin(QObject* apParent = nullptr);

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // Only apParent and anKey reach the dock; acName and anInstance are not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    QIcon Icon(const QString& acWidgetName) const override;
};
