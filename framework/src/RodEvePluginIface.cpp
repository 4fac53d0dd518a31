// RodEvePluginIface.cpp - default bodies of the plugin root object.
#include "RodEvePluginIface.h"

RodEvePluginIface::RodEvePluginIface(QObject* apParent) : QObject(apParent) {}

RodEvePluginIface::~RodEvePluginIface() = default;

QString RodEvePluginIface::Name() const
{
    // Name reports the object name unless overridden; the capability queries below default to
    // false, and Icon gives a null icon for any widget name.
    return objectName();
}

bool RodEvePluginIface::ProvidesImages() const
{
    return false;
}

bool RodEvePluginIface::ReservedFlag() const
{
    return false;
}

bool RodEvePluginIface::ProvidesPlots() const
{
    return false;
}

bool RodEvePluginIface::DisplaysPlots() const
{
    return false;
}

QIcon RodEvePluginIface::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon();
}
