// SpectralSnapshotControlPlugin.cpp - the spectral capture plugin's answers to the host.
#include "SpectralSnapshotControlPlugin.h"

#include "SpectralSnapshotDock.h"

namespace
{
// A Qt resource path compiled into the plugin.
const char* const kIconPath = ":/SpectralSnapshotControlPlugIn/icon.png";
}

SpectralSnapshotControlPlugin::SpectralSnapshotControlPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name goes through tr(), unlike the widget name below.
    setObjectName(tr("Spectral Snapshot Control"));
}

SpectralSnapshotControlPlugin::~SpectralSnapshotControlPlugin() = default;

// Like the flags that follow, this returns a constant answer to the host.
bool SpectralSnapshotControlPlugin::IsMdiWidget() const
{
    return false;
}

bool SpectralSnapshotControlPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool SpectralSnapshotControlPlugin::IsShownByDefault() const
{
    return true;
}

bool SpectralSnapshotControlPlugin::ProvidesImages() const
{
    return true;
}

bool SpectralSnapshotControlPlugin::ReservedFlag() const
{
    return false;
}

bool SpectralSnapshotControlPlugin::ProvidesPlots() const
{
    return true;
}

bool SpectralSnapshotControlPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* SpectralSnapshotControlPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                             int /*anInstance*/)
{
    // Each call builds a new dock and passes on the host's key.
    return new tcSpectralSnapshotDock(apParent, anKey);
}

QStringList SpectralSnapshotControlPlugin::WidgetNames() const
{
    // The only widget name. It matches the object name the dock sets for itself.
    return QStringList{QStringLiteral("Spectral Snapshot Control")};
}

QIcon SpectralSnapshotControlPlugin::Icon(const QString& /*acWidgetName*/) const
{
    // The path is plain ASCII, so fromLatin1 reads it unchanged.
    return QIcon(QString::fromLatin1(kIconPath));
}
