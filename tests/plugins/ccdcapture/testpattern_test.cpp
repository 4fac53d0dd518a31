// The test pattern dialog: the rows each pattern shows with their labels, and the pattern and six
// parameters it keeps when it closes, by OK or Cancel alike.
#include "TestPatternDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <iterator>

namespace
{
constexpr int kParameterRows = tcTestPatternDialog::kParameterCount;

QLabel* RowLabel(tcTestPatternDialog& arDialog, int anRow)
{
    return arDialog.findChild<QLabel*>(QStringLiteral("paramLabel_%1").arg(anRow));
}

QSpinBox* RowValue(tcTestPatternDialog& arDialog, int anRow)
{
    return arDialog.findChild<QSpinBox*>(QStringLiteral("param_%1").arg(anRow));
}

QComboBox* Patterns(tcTestPatternDialog& arDialog)
{
    return arDialog.findChild<QComboBox*>("PatternComboBox");
}

// The labels of the rows shown, top down; a row whose label and value disagree is reported.
QStringList ShownRows(tcTestPatternDialog& arDialog)
{
    QStringList lcLabels;
    for (int lnRow = 0; lnRow < kParameterRows; ++lnRow)
    {
        const bool lbLabel = !RowLabel(arDialog, lnRow)->isHidden();
        if (lbLabel != !RowValue(arDialog, lnRow)->isHidden())
            return {QStringLiteral("row %1 split").arg(lnRow)};
        if (lbLabel) lcLabels << RowLabel(arDialog, lnRow)->text();
    }
    return lcLabels;
}

QVector<int> Stored(const tcTestPatternDialog& arDialog)
{
    return QVector<int>(std::begin(arDialog.mParameters), std::end(arDialog.mParameters));
}
} // namespace

class tcTestPatternTest : public QObject
{
    Q_OBJECT

private slots:
    void StartsOnTheRampAndRecordsIt()
    {
        tcTestPatternDialog lcDialog;
        QCOMPARE(lcDialog.windowTitle(), QStringLiteral("Test Pattern Config"));
        const QStringList lcEntries = {"Use Real Data", "DC Value",   "Continuous Ramp", "Gradient X",
                                       "Gradient Y",    "Cross Hair", "Random"};
        QComboBox* lpPatterns = Patterns(lcDialog);
        QCOMPARE(lpPatterns->count(), lcEntries.size());
        for (int lnIndex = 0; lnIndex < lcEntries.size(); ++lnIndex)
            QCOMPARE(lpPatterns->itemText(lnIndex), lcEntries[lnIndex]);
        QCOMPARE(lpPatterns->currentIndex(), int(tcTestPatternDialog::kePatternContinuousRamp));
        QCOMPARE(ShownRows(lcDialog), QStringList());
        for (int lnRow = 0; lnRow < kParameterRows; ++lnRow)
            QCOMPARE(RowValue(lcDialog, lnRow)->maximum(), 65535);
        // Until the dialog closes it holds what it opens with, so a pattern switched on first
        // is the one the dialog shows pre-selected.
        QCOMPARE(lcDialog.mnPattern, int(tcTestPatternDialog::kePatternContinuousRamp));
        QCOMPARE(Stored(lcDialog), QVector<int>(kParameterRows, 0));
    }

    void EachPatternShowsItsRows_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("real data") << 0 << QStringList();
        QTest::newRow("dc value") << 1 << QStringList{"DC Value"};
        QTest::newRow("ramp") << 2 << QStringList();
        QTest::newRow("gradient x") << 3 << QStringList{"Start", "Step Size", "Stop"};
        QTest::newRow("gradient y") << 4 << QStringList{"Start", "Step Size", "Stop"};
        QTest::newRow("cross hair") << 5 << QStringList{"Value 1", "Value 2", "X-Steps", "Y-Steps"};
        QTest::newRow("random") << 6 << QStringList{"Mean", "10 x Std"};
    }

    // Reached from the pattern with the most rows, so rows no longer used are hidden again.
    void EachPatternShowsItsRows()
    {
        QFETCH(int, pattern);
        QFETCH(QStringList, rows);
        tcTestPatternDialog lcDialog;
        Patterns(lcDialog)->setCurrentIndex(tcTestPatternDialog::kePatternCrossHair);
        Patterns(lcDialog)->setCurrentIndex(pattern);
        QCOMPARE(ShownRows(lcDialog), rows);
    }

    void IndexOutsideThePatternsChangesNothing()
    {
        tcTestPatternDialog lcDialog;
        Patterns(lcDialog)->setCurrentIndex(tcTestPatternDialog::kePatternRandom);
        for (int lnIndex : {-1, int(tcTestPatternDialog::kePatternCount)})
        {
            lcDialog.PatternChanged(lnIndex);
            QCOMPARE(ShownRows(lcDialog), (QStringList{"Mean", "10 x Std"}));
        }
    }

    void ClosingStoresPatternAndValues_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    // Rows hidden by the pattern still give their values; the spin boxes keep them across patterns.
    void ClosingStoresPatternAndValues()
    {
        QFETCH(bool, accept);
        tcTestPatternDialog lcDialog;
        lcDialog.show();
        const QVector<int> lcValues = {1, 200, 3000, 40000, 65535, 6};
        Patterns(lcDialog)->setCurrentIndex(tcTestPatternDialog::kePatternGradientX);
        for (int lnRow = 0; lnRow < kParameterRows; ++lnRow)
            RowValue(lcDialog, lnRow)->setValue(lcValues[lnRow]);
        Patterns(lcDialog)->setCurrentIndex(tcTestPatternDialog::kePatternDcValue);
        // Nothing is stored before the dialog closes.
        QCOMPARE(lcDialog.mnPattern, int(tcTestPatternDialog::kePatternContinuousRamp));

        QDialogButtonBox* lpButtons = lcDialog.findChild<QDialogButtonBox*>("buttonBox");
        lpButtons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        QCOMPARE(lcDialog.result(), int(accept ? QDialog::Accepted : QDialog::Rejected));
        QVERIFY(lcDialog.isHidden());
        QCOMPARE(lcDialog.mnPattern, int(tcTestPatternDialog::kePatternDcValue));
        QCOMPARE(Stored(lcDialog), lcValues);

        // The next close takes the values as they are then.
        RowValue(lcDialog, 0)->setValue(9);
        lcDialog.done(QDialog::Rejected);
        QCOMPARE(lcDialog.mParameters[0], static_cast<unsigned short>(9));
    }
};

QTEST_MAIN(tcTestPatternTest)
#include "testpattern_test.moc"
