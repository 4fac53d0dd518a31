// CISSnapshotControlPlugin.cpp - the CIS capture plugin's answers to the host.
#include "CISSnapshotControlPlugin.h"

#include "CISSnapshotDock.h"

namespace
{
// A Qt resource path, so QIcon loads the image from the resources compiled into the plugin rather
// than from disk.
const char* const kIconPath = ":/CISSnapshotControlPlugIn/icon.png";
}

CISSnapshotControlPlugin::CISSnapshotControlPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name goes through tr() and follows the translation loaded at construction, while
    // WidgetNames returns the same text untranslated.
    setObjectName(tr("CIS Snapshot Control"));
}

CISSnapshotControlPlugin::~CISSnapshotControlPlugin() = default;

bool CISSnapshotControlPlugin::IsMdiWidget() const
{
    // Every answer to the host from here down is a fixed constant and depends on no state of the
    // plugin or the camera.
    return false;
}

bool CISSnapshotControlPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool CISSnapshotControlPlugin::IsShownByDefault() const
{
    return true;
}

bool CISSnapshotControlPlugin::ProvidesImages() const
{
    return true;
}

bool CISSnapshotControlPlugin::ReservedFlag() const
{
    return false;
}

bool CISSnapshotControlPlugin::ProvidesPlots() const
{
    return true;
}

bool CISSnapshotControlPlugin::DisplaysPlots() const
{
    return false;
}

QWidget* CISSnapshotControlPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                                int /*anInstance*/)
{
    // The name and instance arguments are ignored, so each call builds a new dock that knows only
    // the key the host passed in.
    return new tcCISSnapshotDock(apParent, anKey);
}

QStringList CISSnapshotControlPlugin::WidgetNames() const
{
    // Exactly one widget name, the same text the dock sets as its own object name.
    return QStringList{QStringLiteral("CIS Snapshot Control")};
}

QIcon CISSnapshotControlPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(QString::fromLatin1(kIconPath));
}
