// ConnectPlugIn.cpp - what the connection plugin tells the host.
#include "ConnectPlugIn.h"

#include "ConnectionDock.h"

ConnectPlugIn::ConnectPlugIn(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name is the translated text.
    setObjectName(tr("Connection"));
}

bool ConnectPlugIn::IsMdiWidget() const
{
    // The widget is a dock, not an MDI window.
    return false;
}

bool ConnectPlugIn::AllowsMultipleInstances() const
{
    // Only one connection dock may exist.
    return false;
}

bool ConnectPlugIn::IsShownByDefault() const
{
    return true;
}

bool ConnectPlugIn::ProvidesImages() const
{
    return false;
}

bool ConnectPlugIn::ReservedFlag() const
{
    return false;
}

bool ConnectPlugIn::ProvidesPlots() const
{
    // The dock is a plot source for other widgets but draws no plot itself.
    return true;
}

bool ConnectPlugIn::DisplaysPlots() const
{
    return false;
}

QWidget* ConnectPlugIn::CreateWidget(QWidget* apParent, const QString& /*acName*/, int /*anKey*/,
                                     int /*anInstance*/)
{
    // Name, key and instance are ignored: every call yields a new dock, which casts apParent to
    // the host interface.
    return new tcConnectionDock(apParent);
}

QStringList ConnectPlugIn::WidgetNames() const
{
    return QStringList{QStringLiteral("Camera Connection")};
}

QIcon ConnectPlugIn::Icon(const QString& /*acWidgetName*/) const
{
    // The same resource icon for any widget name.
    return QIcon(QStringLiteral(":/ConnectPlugIn/icon.png"));
}
