// TestPlugin.h - the root object of the test plugin library: a multi-instance MDI plugin named
// "Test Plugin" whose widgets are tcTestPluginWidget.
#pragma once

#include "RodEvePluginIface.h"

class tcTestPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit tcTestPlugin(QObject* apParent = nullptr);

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
};
