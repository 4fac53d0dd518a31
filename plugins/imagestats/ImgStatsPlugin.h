// ImgStatsPlugin.h - the root object of the image statistics plugin: one dock, "Image Statistics",
// at most one instance, not shown by default, and a plot source.
#pragma once

#include "RodEvePluginIface.h"

#include <QIcon>

class ImgStatsPlugin : public RodEvePluginIface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit ImgStatsPlugin(QObject* apParent = nullptr);
    ~ImgStatsPlugin() override;

    bool IsMdiWidget() const override;
    bool AllowsMultipleInstances() const override;
    bool IsShownByDefault() const override;
    bool ProvidesImages() const override;
    bool ReservedFlag() const override;
    bool ProvidesPlots() const override;
    bool DisplaysPlots() const override;
    // A new tcImgStatsWidget with the parent and the key; name and instance are not used.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
    QStringList WidgetNames() const override;
    // The plugin's icon, whatever the widget name.
    QIcon Icon(const QString& acWidgetName) const override;
};
