// SnapshotPlugin.h - the root object of the image display plugin: MDI windows "Snapshot Display",
// any number of them, each following an image source of its own.
#pragma once

#include "RodEvePluginIface.h"

#include <QIcon>

class SnapshotPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit SnapshotPlugin(QObject* apParent = nullptr);
    ~SnapshotPlugin() override;

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // A new tcSnapshotWidget with the parent, the key and the instance; the name is not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    // The plugin's icon, whatever the widget name.
    QIcon Icon(const QString& acWidgetName) const override;

private:
    QIcon mcIcon;
};
