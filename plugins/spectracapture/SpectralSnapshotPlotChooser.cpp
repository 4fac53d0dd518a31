// SpectralSnapshotPlotChooser.cpp - the spectral capture dock's plot chooser.
#include "SpectralSnapshotPlotChooser.h"

#include "CheckedConnect.h"
#include "SpectralSnapshotDock.h"

tcSpectralSnapshotPlotChooser::tcSpectralSnapshotPlotChooser(tcSpectralSnapshotDock* apSource, QWidget* apParent,
                                                             int anPlotId)
    : tcCapturePlotChooser(apSource, apParent)
{
    // With a null source nothing is connected, so the dock's refreshes never reach this chooser
    // and its choice is not announced again.
    if (apSource) ConnectChecked(apSource, SIGNAL(Refresh()), this, SLOT(onRefresh()));
    SetUp(anPlotId);
}

tcSpectralSnapshotPlotChooser::~tcSpectralSnapshotPlotChooser() = default;

void tcSpectralSnapshotPlotChooser::onRefresh()
{
    // Re-emits Changed() and leaves the choice as it is, so listeners read the current choice
    // again.
    emit Changed();
}
