// ConnectionDockPlots.cpp - the dock as a plot source of its status plots, and loading a heartbeat
// log into the history from a chooser's file button.
#include "ConnectionDock.h"

#include "DialogPrompt.h"
#include "MainAppIface.h"
#include "StatusPlotChooser.h"
#include "StatusPlots.h"

namespace
{
// QT_TRANSLATE_NOOP only marks these texts for translation under the dock's context; the tr calls
// in ChooseHBFile translate them when the dialog is opened.
const char* const kLoadTitle = QT_TRANSLATE_NOOP("tcConnectionDock", "Load Camera HB Log file...");
const char* const kLoadFilter = QT_TRANSLATE_NOOP("tcConnectionDock", "csv Files (*.csv)");
} // namespace

bool tcConnectionDock::HasPlots() const
{
    return true;
}

PlotChooserWidget* tcConnectionDock::CreatePlotChooser(int anPlotId)
{
    return new tcStatusPlotChooser(this, this, anPlotId);
}

bool tcConnectionDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                   QVarLengthArray<double, 256>& arY)
{
    return StatusPlotPoints(mcHistory, PlotIdKind(anPlotId), PlotIdIndex(anPlotId), arX, arY);
}

int tcConnectionDock::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    // A parameter list of any other length gives kNoPlotId and leaves arMeta untouched.
    if (acParams.size() != kPlotIdParamCount) return kNoPlotId;
    const int lnKind = acParams.at(0) & kPlotKindMask;
    const int lnId = ComposePlotId(lnKind, acParams.at(1));
    // The meta data is filled only when ComposePlotId accepts the kind and index pair.
    if (lnId != kNoPlotId) StatusPlotMetaData(lnKind, arMeta);
    return lnId;
}

QStringList tcConnectionDock::DecodePlotId(int anPlotId) const
{
    return PlotIdParamTexts(anPlotId);
}

bool tcConnectionDock::IsConnected() const
{
    // With no host, or a host whose handle is -1, the dock counts as not connected.
    return mpHost && mpHost->GetCameraHandle() != -1;
}

int tcConnectionDock::GetHistoryMax() const
{
    // A loaded log with more entries than the cap raises the maximum to the history's own size.
    return qMax(mnHistoryCap, mcHistory.size());
}

void tcConnectionDock::ChooseHBFile()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr(kLoadTitle), HBLogFolder(false),
                                                                  tr(kLoadFilter));
    if (lcPath.isEmpty()) return;
    // The sender is the chooser whose file button fired; it is null when the slot is called
    // directly or from another kind of object.
    mpAskingChooser = qobject_cast<tcStatusPlotChooser*>(sender());
    if (!LoadHBData(lcPath)) return;
    // The progress window ran events: the chooser may have closed meanwhile.
    if (mpAskingChooser) mpAskingChooser->SetPlotId(kNoPlotId);
    mpAskingChooser = nullptr;
    // The history was replaced, so the signal goes out after every successful load.
    emit PlotReady(this, kNoPlotId);
}
