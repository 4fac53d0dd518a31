// SpectrumPlugin.cpp - the plot display plugin's answers to the host.
#include "SpectrumPlugin.h"

#include "SpectrumResources.h"
#include "SpectrumWidget.h"

namespace
{
const char* const kIconPath = ":/SpectrumPlugIn/icon.png";
const char* const kWidgetName = "Plot Display";
} // namespace

// The resources are registered before the icon is loaded from its resource path; without that the
// path would find no image.
SpectrumPlugin::SpectrumPlugin(QObject* apParent) : RodEvePluginIface(apParent)
{
    setObjectName(tr("Plot Display"));
    InitSpectrumPlotResources();
    mcIcon = QIcon(QString::fromLatin1(kIconPath));
}

SpectrumPlugin::~SpectrumPlugin() = default;

// The flags tell the host the plugin's kind: MDI windows, any number of them, not opened at start,
// which show plots but provide neither images nor plots.
bool SpectrumPlugin::IsMdiWidget() const
{
    return true;
}

bool SpectrumPlugin::AllowsMultipleInstances() const
{
    return true;
}

bool SpectrumPlugin::IsShownByDefault() const
{
    return false;
}

bool SpectrumPlugin::ProvidesImages() const
{
    return false;
}

bool SpectrumPlugin::ReservedFlag() const
{
    return false;
}

bool SpectrumPlugin::ProvidesPlots() const
{
    return false;
}

bool SpectrumPlugin::DisplaysPlots() const
{
    return true;
}

// The widget name is not used, since the plugin offers a single kind of window.
QWidget* SpectrumPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int anInstance)
{
    return new tcSpectrumWidget(apParent, anKey, anInstance);
}

QStringList SpectrumPlugin::WidgetNames() const
{
    // The one name the host can ask CreateWidget for.
    return QStringList{QString::fromLatin1(kWidgetName)};
}

QIcon SpectrumPlugin::Icon(const QString& /*acWidgetName*/) const
{
    return mcIcon;
}
