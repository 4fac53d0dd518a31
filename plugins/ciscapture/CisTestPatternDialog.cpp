// CisTestPatternDialog.cpp - the CIS test pattern dialog.
#include "CisTestPatternDialog.h"

#include "CheckedConnect.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
// The entries are the camera's pattern names and are not translated.
const char* const kCisPatternNames[tcCisTestPatternDialog::keCisPatternCount] = {"Use Real Data",
                                                                                 "Sensor Gradient"};
} // namespace

tcCisTestPatternDialog::tcCisTestPatternDialog(QWidget* apParent) : tcTestPatternDialog(apParent)
{
    // The combo box is looked up by its object name in the base dialog's form.
    QComboBox* lpCombo = findChild<QComboBox*>(QStringLiteral("PatternComboBox"));
    // The shared dialog's handling names parameter rows of its own patterns.
    lpCombo->disconnect(this);
    {
        // The blocker keeps clear() and the inserts from emitting currentIndexChanged while the
        // list is rebuilt.
        const QSignalBlocker lcBlock(lpCombo);
        lpCombo->clear();
        for (int lnPattern = 0; lnPattern < keCisPatternCount; ++lnPattern)
            lpCombo->insertItem(lnPattern, QString::fromLatin1(kCisPatternNames[lnPattern]));
    }
    // The connection is made before the index is set, so selecting Sensor Gradient already reaches
    // PatternChanged.
    ConnectChecked(lpCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(PatternChanged(int)));
    lpCombo->setCurrentIndex(keCisPatternSensorGradient);
    HideParameterRows();
    RecordShown();
}

tcCisTestPatternDialog::~tcCisTestPatternDialog() = default;

void tcCisTestPatternDialog::PatternChanged(int /*anIndex*/)
{
    HideParameterRows();
}

void tcCisTestPatternDialog::HideParameterRows()
{
    // Rows are found by their names, paramLabel_N and param_N, for N from 0 up to kParameterCount
    // - 1; a row that has no such widget is skipped.
    for (int lnRow = 0; lnRow < kParameterCount; ++lnRow)
    {
        if (auto* lpLabel = findChild<QLabel*>(QStringLiteral("paramLabel_%1").arg(lnRow))) lpLabel->hide();
        if (auto* lpValue = findChild<QSpinBox*>(QStringLiteral("param_%1").arg(lnRow))) lpValue->hide();
    }
}
