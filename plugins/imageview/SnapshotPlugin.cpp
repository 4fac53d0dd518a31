// SnapshotPlugin.cpp - the image display plugin's answers to the host.
#include "SnapshotPlugin.h"

#include "ColorMapList.h"
#include "SnapshotWidget.h"

namespace
{
// The resource path of the icon that Icon returns for every widget name.
const char* const kIconPath = ":/SnapshotPlugIn/icon.png";
const char* const kWidgetName = "Snapshot Display";
} // namespace

SnapshotPlugin::SnapshotPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name is the same text that WidgetNames lists as the plugin's only widget.
    setObjectName(QString::fromLatin1(kWidgetName));
    // Called before the icon is loaded from its ":/" resource path.
    InitImageViewResources();
    mcIcon = QIcon(QString::fromLatin1(kIconPath));
}

SnapshotPlugin::~SnapshotPlugin() = default;

bool SnapshotPlugin::IsMdiWidget() const
{
    // The host shows each window as an MDI child, may open any number of them, and opens none by
    // default; the plugin offers neither images nor plots and does not display plots.
    return true;
}

bool SnapshotPlugin::AllowsMultipleInstances() const
{
    return true;
}

bool SnapshotPlugin::IsShownByDefault() const
{
    return false;
}

bool SnapshotPlugin::ProvidesImages() const
{
    return false;
}

bool SnapshotPlugin::ReservedFlag() const
{
    return false;
}

bool SnapshotPlugin::ProvidesPlots() const
{
    return false;
}

bool SnapshotPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* SnapshotPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int anInstance)
{
    return new tcSnapshotWidget(apParent, anKey, anInstance);
}

QStringList SnapshotPlugin::WidgetNames() const
{
    return QStringList{QString::fromLatin1(kWidgetName)};
}

QIcon SnapshotPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return mcIcon;
}
