// CISSnapshotPlotChooser.h - the plot chooser of the CIS capture dock: its row and column profiles.
#pragma once

#include "CapturePlotChooser.h"

class tcCISSnapshotDock;

class tcCISSnapshotPlotChooser : public tcCapturePlotChooser
{
    Q_OBJECT

public:
    // Preset to anPlotId unless it is kNoPlotId.
    tcCISSnapshotPlotChooser(tcCISSnapshotDock* apSource, QWidget* apParent, int anPlotId);
    ~tcCISSnapshotPlotChooser() override;
};
