// PlotChooserWidget.h - the base of the choosers a plot source hands to the plot display, in which
// the user picks one of the source's plots. Subclasses fill the kind combo (item data: the kind),
// name and range the index spin box, hide the second row when unused and emit Changed() whenever
// the choice changes.
#pragma once

#include "PlotId.h"
#include "PravixExport.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

class PRAVIX_EXPORT PlotChooserWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlotChooserWidget(QWidget* apParent = nullptr);
    ~PlotChooserWidget() override;

    // The id of the current choice, with its metadata filled in.
    virtual int GetPlotId(tmStringMap& arMeta) = 0;

signals:
    void Changed();

public slots:
    // Makes consumers re-read the plot, for changes the chooser itself does not see.
    void AsyncChange();

protected:
    QVBoxLayout* mpLayout = nullptr;
    QComboBox* mpSourceCombo = nullptr;
    QLabel* mpLabel1 = nullptr;
    QSpinBox* mpSpinBox1 = nullptr;
    QLabel* mpLabel2 = nullptr;
    QSpinBox* mpSpinBox2 = nullptr;
};
