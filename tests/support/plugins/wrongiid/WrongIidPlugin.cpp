// WrongIidPlugin.cpp - a plugin object the viewer must never use: it makes no widgets.
#include "WrongIidPlugin.h"

tcWrongIidPlugin::tcWrongIidPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    setObjectName(QStringLiteral("Wrong Interface Plugin"));
}

bool tcWrongIidPlugin::IsMdiWidget() const
{
    return true;
}

bool tcWrongIidPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool tcWrongIidPlugin::IsShownByDefault() const
{
    return true;
}

QWidget* tcWrongIidPlugin::CreateWidget(QWidget* /*apParent*/, const QString& /*acName*/, int /*anKey*/,
                                        int /*anInstance*/)
{
    return nullptr;
}

QStringList tcWrongIidPlugin::WidgetNames() const
{
    return QStringList{QStringLiteral("Wrong Interface Widget")};
}
