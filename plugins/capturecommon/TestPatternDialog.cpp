// TestPatternDialog.cpp - the test pattern dialog: each pattern shows only the parameter rows it
// uses, with their names; the values are taken when the dialog closes.
#include "TestPatternDialog.h"

#include "CheckedConnect.h"
#include "FormSizing.h"
#include "ui_TestPatternDialog.h"

#include <QLabel>
#include <QSpinBox>

namespace
{
// The entries are the camera's pattern names and are not translated.
const char* const kPatternNames[tcTestPatternDialog::kePatternCount] = {
    "Use Real Data", "DC Value", "Continuous Ramp", "Gradient X", "Gradient Y", "Cross Hair", "Random"};

// The labels of the rows a pattern uses, from row 0 down; the rows after the last are hidden.
struct tsPatternRows
{
    // The number of leading rows the pattern shows. Labels entries from this index on stay null
    // and are never read.
    int RowCount;
    const char* Labels[tcTestPatternDialog::kParameterCount];
};

// Indexed by the combo's pattern number, in the order of kPatternNames. For example, Cross Hair
// (5) shows rows 0 to 3 as "Value 1", "Value 2", "X-Steps" and "Y-Steps" and hides rows 4 and 5.
// QT_TRANSLATE_NOOP only marks the texts for extraction; PatternChanged translates them with tr()
// when they are shown.
const tsPatternRows kPatternRows[tcTestPatternDialog::kePatternCount] = {
    {0, {}},
    {1, {QT_TRANSLATE_NOOP("tcTestPatternDialog", "DC Value")}},
    {0, {}},
    {3,
     {QT_TRANSLATE_NOOP("tcTestPatternDialog", "Start"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Step Size"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Stop")}},
    {3,
     {QT_TRANSLATE_NOOP("tcTestPatternDialog", "Start"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Step Size"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Stop")}},
    {4,
     {QT_TRANSLATE_NOOP("tcTestPatternDialog", "Value 1"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Value 2"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "X-Steps"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "Y-Steps")}},
    {2,
     {QT_TRANSLATE_NOOP("tcTestPatternDialog", "Mean"),
      QT_TRANSLATE_NOOP("tcTestPatternDialog", "10 x Std")}}};
} // namespace

tcTestPatternDialog::tcTestPatternDialog(QWidget* apParent, Qt::WindowFlags anFlags)
    : QDialog(apParent, anFlags), mParameters{}, mnPattern(0), mpUi(new Ui::TestPatternDialog)
{
    mpUi->setupUi(this);
    for (int lnPattern = 0; lnPattern < kePatternCount; ++lnPattern)
        mpUi->PatternComboBox->insertItem(lnPattern, QString::fromLatin1(kPatternNames[lnPattern]));
    // The connection comes after the items are inserted, so filling the empty combo does not call
    // PatternChanged. The setCurrentIndex below does call it.
    ConnectChecked(mpUi->PatternComboBox, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(PatternChanged(int)));
    // The dialog opens on Continuous Ramp, which uses no rows, so all six rows end hidden.
    mpUi->PatternComboBox->setCurrentIndex(kePatternContinuousRamp);
    for (QLabel* lpLabel : Labels())
        lpLabel->hide();
    for (QSpinBox* lpValue : Values())
        lpValue->hide();
    // Seeds mnPattern (2) and mParameters from the form's initial spin box values, so they hold
    // the preselection before the dialog is first closed.
    RecordShown();
    KeepTitleVisible(*this);
}

tcTestPatternDialog::~tcTestPatternDialog()
{
    delete mpUi;
}

void tcTestPatternDialog::PatternChanged(int anIndex)
{
    // An index of -1 comes from an empty combo. Any index outside the table is ignored rather than
    // indexing kPatternRows out of range.
    if (anIndex < 0 || anIndex >= kePatternCount) return;
    const tsPatternRows& lsRows = kPatternRows[anIndex];
    const QVector<QLabel*> lcLabels = Labels();
    const QVector<QSpinBox*> lcValues = Values();
    for (int lnRow = 0; lnRow < kParameterCount; ++lnRow)
    {
        // Only shown rows get a new label text; hidden rows keep their last text until a pattern
        // shows them again.
        const bool lbShown = lnRow < lsRows.RowCount;
        if (lbShown) lcLabels[lnRow]->setText(tr(lsRows.Labels[lnRow]));
        lcLabels[lnRow]->setVisible(lbShown);
        lcValues[lnRow]->setVisible(lbShown);
    }
}

void tcTestPatternDialog::done(int r)
{
    // Runs on OK and Cancel alike, so a cancelled dialog also records what it shows.
    RecordShown();
    QDialog::done(r);
}

void tcTestPatternDialog::RecordShown()
{
    const QVector<QSpinBox*> lcValues = Values();
    // All six spin boxes are read, hidden ones included, because the camera receives every value.
    for (int lnRow = 0; lnRow < kParameterCount; ++lnRow)
        mParameters[lnRow] = static_cast<unsigned short>(lcValues[lnRow]->value());
    mnPattern = mpUi->PatternComboBox->currentIndex();
}

QVector<QLabel*> tcTestPatternDialog::Labels() const
{
    // The order must match the row index used by kPatternRows, and both lists must hold
    // kParameterCount entries, since the loops index them up to that count.
    return {mpUi->paramLabel_0, mpUi->paramLabel_1, mpUi->paramLabel_2,
            mpUi->paramLabel_3, mpUi->paramLabel_4, mpUi->paramLabel_5};
}

QVector<QSpinBox*> tcTestPatternDialog::Values() const
{
    return {mpUi->param_0, mpUi->param_1, mpUi->param_2, mpUi->param_3, mpUi->param_4, mpUi->param_5};
}
