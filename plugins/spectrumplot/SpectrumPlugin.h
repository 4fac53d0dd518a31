// SpectrumPlugin.h - the root object of the plot display plugin: MDI windows "Plot Display", any
// number of them, each following a plot source of its own.
#pragma once

#include "RodEvePluginIface.h"

#include <QIcon>

class SpectrumPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit SpectrumPlugin(QObject* apParent = nullptr);
    ~SpectrumPlugin() override;

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // A new tcSpectrumWidget with the parent, the key and the instance; the name is not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    // The plugin's icon, whatever the widget name.
    QIcon Icon(const QString& acWidgetName) const override;

private:
    QIcon mcIcon;
};
