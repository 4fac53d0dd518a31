// PeakFinderPlugin.cpp - the peak finder plugin's answers to the host.
#include "PeakFinderPlugin.h"

#include "PeakFinderWidget.h"

namespace
{
const char* const kIconPath = ":/PeakFinderPlugIn/icon.png";
const char* const kPluginName = "PeakFinder";
const char* const kWidgetName = "Image Peaks";
} // namespace

PeakFinderPlugin::PeakFinderPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    // The object name is the translated plugin name; the dock's own name comes from WidgetNames.
    setObjectName(tr(kPluginName));
}

PeakFinderPlugin::~PeakFinderPlugin() = default;

// Each capability answer below is a constant false: the dock is not an MDI window, opens once,
// starts hidden, and neither supplies nor shows images or plots.
bool PeakFinderPlugin::IsMdiWidget() const
{
    return false;
}

bool PeakFinderPlugin::AllowsMultipleInstances() const
{
    return false;
}

bool PeakFinderPlugin::IsShownByDefault() const
{
    return false;
}

bool PeakFinderPlugin::ProvidesImages() const
{
    return false;
}

bool PeakFinderPlugin::ReservedFlag() const
{
    return false;
}

bool PeakFinderPlugin::ProvidesPlots() const
{
    return false;
}

bool PeakFinderPlugin::DisplaysPlots() const
{
    return false;
}

// The host's key is passed on and the widget keeps it in mnPluginKey; the name and instance number
// do not change the widget built.
QWidget* PeakFinderPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int /*anInstance*/)
{
    return new tcPeakFinderWidget(apParent, anKey);
}

QStringList PeakFinderPlugin::WidgetNames() const
{
    // A single dock name, so the host is offered exactly one widget from this plugin.
    return QStringList{QString::fromLatin1(kWidgetName)};
}

QIcon PeakFinderPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(QString::fromLatin1(kIconPath));
}
