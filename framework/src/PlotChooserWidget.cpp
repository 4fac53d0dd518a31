// PlotChooserWidget.cpp - builds the chooser form; the widgets belong to the chooser.
#include "PlotChooserWidget.h"

#include "ui_PlotChooser.h"

PlotChooserWidget::PlotChooserWidget(QWidget* apParent) : QWidget(apParent)
{
    // The form's object only names the widgets it creates; they are parented to this chooser.
    Ui::PlotChooser lcForm;
    lcForm.setupUi(this);
    mpLayout = lcForm.mpLayout;
    mpSourceCombo = lcForm.mpSourceCombo;
    mpLabel1 = lcForm.mpLabel1;
    mpSpinBox1 = lcForm.mpSpinBox1;
    mpLabel2 = lcForm.mpLabel2;
    mpSpinBox2 = lcForm.mpSpinBox2;
}

PlotChooserWidget::~PlotChooserWidget() = default;

void PlotChooserWidget::AsyncChange()
{
    emit Changed();
}
