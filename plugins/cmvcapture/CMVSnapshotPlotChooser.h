// CMVSnapshotPlotChooser.h - the plot chooser of the CMV capture dock: its row and column profiles.
#pragma once

#include "CapturePlotChooser.h"

class tcCMVSnapshotDock;

class tcCMVSnapshotPlotChooser : public tcCapturePlotChooser
{
    Q_OBJECT

public:
    // Preset to anPlotId unless it is kNoPlotId.
    tcCMVSnapshotPlotChooser(tcCMVSnapshotDock* apSource, QWidget* apParent, int anPlotId);
    ~tcCMVSnapshotPlotChooser() override;
};
