// SnapshotPlotChooser.h - the plot chooser of the snapshot control dock: a row or a column of the
// raw or of the background-subtracted image, with the index ranged to the dock's image or camera.
#pragma once

#include "CapturePlotChooser.h"

class tcSnapshotDock;

class tcSnapshotPlotChooser : public tcCapturePlotChooser
{
    Q_OBJECT

public:
    // Preset to anPlotId unless it is kNoPlotId.
    tcSnapshotPlotChooser(tcSnapshotDock* apSource, QWidget* apParent, int anPlotId);
    ~tcSnapshotPlotChooser() override;
};
