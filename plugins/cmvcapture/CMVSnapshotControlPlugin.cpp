// CMVSnapshotControlPlugin.cpp - the CMV capture plugin's answers to the host.
#include "CMVSnapshotControlPlugin.h"

#include "CMVSnapshotDock.h"

namespace
{
// The icon's resource path, returned for every widget name.
const char* const kIconPath = ":/CMVSnapshotControlPlugIn/icon.png";
}

// The object name is the translated display name.
CMVSnapshotControlPlugin::CMVSnapshotControlPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    setObjectName(tr("CMV Snapshot Control"));
}

CMVSnapshotControlPlugin::~CMVSnapshotControlPlugin() = default;

// The host's questions: a dock rather than an MDI window, a single instance, shown by default,
// providing images and plots but displaying no plots.
bool CMVSnapshotControlPlugin::IsMdiWidget() const
{
    return false;
}

bool CMVSnapshotControlPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool CMVSnapshotControlPlugin::IsShownByDefault() const
{
    return true;
}

bool CMVSnapshotControlPlugin::ProvidesImages() const
{
    return true;
}

bool CMVSnapshotControlPlugin::ReservedFlag() const
{
    return false;
}

bool CMVSnapshotControlPlugin::ProvidesPlots() const
{
    return true;
}

bool CMVSnapshotControlPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* CMVSnapshotControlPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                                int /*anInstance*/)
{
    // A new dock for each call with the parent and key; the name and instance are ignored.
    return new tcCMVSnapshotDock(apParent, anKey);
}

QStringList CMVSnapshotControlPlugin::WidgetNames() const
{
    // One widget name, the same text the dock sets as its object name.
    return QStringList{QStringLiteral("CMV Snapshot Control")};
}

QIcon CMVSnapshotControlPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(QString::fromLatin1(kIconPath));
}
