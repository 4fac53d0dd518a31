// ScriptedPlotChooser.h - the plot chooser of the scripted source: rows and columns in its kind
// combo, the index in its spin box; the test sets the choice and the chooser announces it.
#pragma once

#include "PlotChooserWidget.h"

#include <QPointer>

class tcScriptedImageSource;

class tcScriptedPlotChooser : public PlotChooserWidget
{
    Q_OBJECT

public:
    // Names no plot until a choice is made.
    explicit tcScriptedPlotChooser(tcScriptedImageSource* apSource, QWidget* apParent = nullptr);
    ~tcScriptedPlotChooser() override;

    // The source's id of the choice with its metadata; -1 with none or once the source is gone.
    int GetPlotId(tmStringMap& arMeta) override;
    // Chooses kind and index as an operator does, then emits Changed().
    void Choose(int anKind, int anIndex);
    // Presets the choice from an id without announcing it; nothing for -1.
    void SelectPlotId(int anPlotId);

private:
    QPointer<tcScriptedImageSource> mpSource;
    int mnKind = -1;
};
