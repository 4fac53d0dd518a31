// FactoryConfigPlugin.cpp - what the factory configuration plugin tells the host.
#include "FactoryConfigPlugin.h"

#include "FactoryConfigDockWidget.h"

// The name passes through tr, so it follows the translation loaded when the plugin is constructed.
FactoryConfigPlugin::FactoryConfigPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    setObjectName(tr("Factory Config"));
}

// All seven flags answer false: the dock is no MDI window, has a single instance, starts hidden,
// and offers no images or plots.
bool FactoryConfigPlugin::IsMdiWidget() const
{
    return false;
}

bool FactoryConfigPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool FactoryConfigPlugin::IsShownByDefault() const
{
    return false;
}

bool FactoryConfigPlugin::ProvidesImages() const
{
    return false;
}

bool FactoryConfigPlugin::ReservedFlag() const
{
    return false;
}

bool FactoryConfigPlugin::ProvidesPlots() const
{
    return false;
}

bool FactoryConfigPlugin::DisplaysPlots() const
{
    return false;
}

// Each call builds a new dock; the host's key goes to the dock, while the name and instance are
// ignored.
QWidget* FactoryConfigPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                           int /*anInstance*/)
{
    return new tcFactoryConfigDockWidget(apParent, anKey);
}

QStringList FactoryConfigPlugin::WidgetNames() const
{
    return QStringList{QStringLiteral("Factory Configuration")};
}

QIcon FactoryConfigPlugin::Icon(const QString& /*acWidgetName*/) const
{
    // Taken from the Qt resource system; the widget name is ignored, so every widget gets the same
    // icon.
    return QIcon(QStringLiteral(":/FactoryConfigPlugIn/icon.png"));
}
