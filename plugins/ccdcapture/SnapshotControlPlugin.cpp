// SnapshotControlPlugin.cpp - the CCD capture plugin's answers to the host.
#include "SnapshotControlPlugin.h"

#include "SnapshotDock.h"

namespace
{
// Resource path of the plugin's icon; Icon returns this same icon whatever widget name it is asked
// for.
const char* const kIconPath = ":/SnapshotControlPlugIn/icon.png";
}

SnapshotControlPlugin::SnapshotControlPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name goes through tr, while WidgetNames returns the same text untranslated, so
    // the two differ once a translation exists.
    setObjectName(tr("Snapshot Control"));
}

SnapshotControlPlugin::~SnapshotControlPlugin() = default;

bool SnapshotControlPlugin::IsMdiWidget() const
{
    return false;
}

bool SnapshotControlPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool SnapshotControlPlugin::IsShownByDefault() const
{
    return true;
}

// The plugin offers images and plots as a source but does not display plots itself.
bool SnapshotControlPlugin::ProvidesImages() const
{
    return true;
}

bool SnapshotControlPlugin::ReservedFlag() const
{
    return false;
}

bool SnapshotControlPlugin::ProvidesPlots() const
{
    return true;
}

bool SnapshotControlPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* SnapshotControlPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                             int /*anInstance*/)
{
    // The widget name and instance number are ignored; only the key reaches the dock, and
    // AllowsMultipleInstances returning false means one dock per host.
    return new tcSnapshotDock(apParent, anKey);
}

QStringList SnapshotControlPlugin::WidgetNames() const
{
    return QStringList{QStringLiteral("Snapshot Control")};
}

QIcon SnapshotControlPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(QString::fromLatin1(kIconPath));
}
