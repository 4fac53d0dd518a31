// PeakFinderPlugin.h - the root object of the peak finder plugin: one dock, "Image Peaks", at most
// one instance, not shown by default.
#pragma once

#include "RodEvePluginIface.h"

#include <QIcon>

class PeakFinderPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit PeakFinderPlugin(QObject* apParent = nullptr);
    ~PeakFinderPlugin() override;

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // A new tcPeakFinderWidget with the parent and the key; name and instance are not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    // The plugin's icon, whatever the widget name.
    QIcon Icon(const QString& acWidgetName) const override;
};
