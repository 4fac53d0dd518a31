// ImgStatsPlugin.cpp - the image statistics plugin's answers to the host.
#include "ImgStatsPlugin.h"

#include "ImgStatsWidget.h"

namespace
{
// The icon is loaded from the Qt resource system.
const char* const kIconPath = ":/ImgStatsPlugIn/icon.png";
const char* const kPluginName = "ImageStats";
const char* const kWidgetName = "Image Statistics";
} // namespace

ImgStatsPlugin::ImgStatsPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name "ImageStats" differs from the widget name "Image Statistics" that
    // WidgetNames lists.
    setObjectName(QString::fromLatin1(kPluginName));
}

ImgStatsPlugin::~ImgStatsPlugin() = default;

bool ImgStatsPlugin::IsMdiWidget() const
{
    return false;
}

bool ImgStatsPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool ImgStatsPlugin::IsShownByDefault() const
{
    return false;
}

bool ImgStatsPlugin::ProvidesImages() const
{
    return false;
}

bool ImgStatsPlugin::ReservedFlag() const
{
    return false;
}

bool ImgStatsPlugin::ProvidesPlots() const
{
    // The dock emits PlotReady with its data, but it does not draw any plots itself.
    return true;
}

bool ImgStatsPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* ImgStatsPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int /*anInstance*/)
{
    // The key becomes the widget's plugin key, and the widget casts apParent to MainAppIface to
    // connect to the host.
    return new tcImgStatsWidget(apParent, anKey);
}

QStringList ImgStatsPlugin::WidgetNames() const
{
    // Only this single name is offered, and Icon answers for it.
    return QStringList{QString::fromLatin1(kWidgetName)};
}

QIcon ImgStatsPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(QString::fromLatin1(kIconPath));
}
