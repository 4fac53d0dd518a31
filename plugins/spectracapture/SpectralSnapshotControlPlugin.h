// SpectralSnapshotControlPlugin.h - the root object of the spectral capture plugin: one dock,
// "Spectral Snapshot Control", created once and shown by default; an image source and a plot source.
#pragma once

#include "RodEvePluginIface.h"

class SpectralSnapshotControlPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit SpectralSnapshotControlPlugin(QObject* apParent = nullptr);
    ~SpectralSnapshotControlPlugin() override;

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // A new tcSpectralSnapshotDock with the parent and the key; the name and the instance are not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    // The plugin's icon, whatever the widget name.
    QIcon Icon(const QString& acWidgetName) const override;
};
