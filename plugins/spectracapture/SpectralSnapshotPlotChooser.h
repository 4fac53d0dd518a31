// SpectralSnapshotPlotChooser.h - the plot chooser of the spectral capture dock: a spectrum (row)
// or a column of the raw or of the background-subtracted image. Spectra index the raw image's
// read-out rows (one for a binned spectrum); the chooser announces its choice again when the dock
// refreshes or changes its display units.
#pragma once

#include "CapturePlotChooser.h"

class tcSpectralSnapshotDock;

class tcSpectralSnapshotPlotChooser : public tcCapturePlotChooser
{
    Q_OBJECT

public:
    // Preset to anPlotId unless it is kNoPlotId.
    tcSpectralSnapshotPlotChooser(tcSpectralSnapshotDock* apSource, QWidget* apParent, int anPlotId);
    ~tcSpectralSnapshotPlotChooser() override;

public slots:
    // GUI thread, from the dock's Refresh(): announces the choice again.
    void onRefresh();
};
