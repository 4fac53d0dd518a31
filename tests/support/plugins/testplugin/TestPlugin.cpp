// TestPlugin.cpp - the test plugin's root object.
#include "TestPlugin.h"

#include "TestPluginWidget.h"

tcTestPlugin::tcTestPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    setObjectName(QStringLiteral("Test Plugin"));
}

bool tcTestPlugin::IsMdiWidget() const
{
    return true;
}

// Multiple instances are allowed, so several widgets of this plugin can be open at once.
bool tcTestPlugin::AllowsMultipleInstances() const
{
    return true;
}

bool tcTestPlugin::IsShownByDefault() const
{
    return false;
}

// Each call builds a new widget from the key and instance number it is given, ignoring the
// requested widget name, because WidgetNames offers only the single "Test Widget".
QWidget* tcTestPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int anInstance)
{
    return new tcTestPluginWidget(apParent, anKey, anInstance);
}

QStringList tcTestPlugin::WidgetNames() const
{
    return QStringList{QStringLiteral("Test Widget")};
}
