// PlotChooser.h - the curve dialog "Select Data to Plot": the chooser the plot source made, above
// the curve's drawing properties. Every change emits the whole properties record at once; the
// window creates the curve on the first emission and edits it on the later ones. Not modal; it
// deletes itself when closed.
#pragma once

#include "PlotId.h"
#include "PlotProperties.h"

#include <QColor>
#include <QDialog>
#include <memory>

class PlotChooserWidget;

namespace Ui
{
class PlotChooser;
}

class tcPlotChooser : public QDialog
{
    Q_OBJECT

public:
    // For a new curve drawn in the line colour; the dialog takes the chooser as its child.
    tcPlotChooser(QWidget* apParent, PlotChooserWidget* apChooser, const QColor& acLineColor);
    // For the existing curve the record was read from.
    tcPlotChooser(QWidget* apParent, PlotChooserWidget* apChooser, const tcPlotProperties& arProperties);
    ~tcPlotChooser() override;

    int CurveIndex() const { return mnCurveIndex; }
    // The window names the curve it created for the dialog's first emission.
    void SetCurveIndex(int anIndex) { mnCurveIndex = anIndex; }
    int Key() const { return mnKey; }
    PlotChooserWidget* Chooser() const { return mpChooser; }

signals:
    void PlotChanged(const tcPlotProperties& apPlotAttr);

public slots:
    // A control changed: emits the record unless no plot is chosen. GUI thread, from the controls.
    void onWidgetChanged();
    // The source's chooser names another plot: takes its id, metadata and title, then emits.
    void onKeyChanged();

private:
    void SetUp(PlotChooserWidget* apChooser);
    void BindChanges();

    std::unique_ptr<Ui::PlotChooser> mpUi;
    PlotChooserWidget* mpChooser = nullptr;
    int mnCurveIndex = tcPlotProperties::kNewCurve;
    tmStringMap mcMetaData;
    int mnKey = kNoPlotId;
};
