// The plot chooser base: its form as subclasses find it, and AsyncChange() re-announcing the
// current choice through Changed().
#include "PlotChooserWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
// Opens the form members to the test, as they are open to subclasses.
class tcOpenChooser : public PlotChooserWidget
{
public:
    // Gives the chooser no plot to name; the override exists so the test has a concrete class, and
    // nothing here calls it.
    int GetPlotId(tmStringMap&) override { return kNoPlotId; }
    using PlotChooserWidget::mpLabel1;
    using PlotChooserWidget::mpLabel2;
    using PlotChooserWidget::mpLayout;
    using PlotChooserWidget::mpSourceCombo;
    using PlotChooserWidget::mpSpinBox1;
    using PlotChooserWidget::mpSpinBox2;
};
} // namespace

class tcPlotChooserTest : public QObject
{
    Q_OBJECT

private slots:
    // Item order matters: the source combo at index 0, the two label and spin-box rows at 1 and 2,
    // and the spacer at 3, four items in all. Adding or moving an item in the base's form breaks
    // every index used below.
    void FormHoldsTheRowsTopToBottom()
    {
        tcOpenChooser lcChooser;
        QCOMPARE(lcChooser.windowTitle(), QStringLiteral("Plot Source"));
        QCOMPARE(lcChooser.layout(), static_cast<QLayout*>(lcChooser.mpLayout));
        QVERIFY(lcChooser.mpSourceCombo && lcChooser.mpSpinBox1 && lcChooser.mpSpinBox2);
        QCOMPARE(lcChooser.mpSourceCombo->count(), 0);
        QCOMPARE(lcChooser.mpLabel1->text(), QStringLiteral("Label 1"));
        QCOMPARE(lcChooser.mpLabel2->text(), QStringLiteral("Label 2"));

        QVBoxLayout* lpLayout = lcChooser.mpLayout;
        QCOMPARE(lpLayout->count(), 4);
        QCOMPARE(lpLayout->itemAt(0)->widget(), static_cast<QWidget*>(lcChooser.mpSourceCombo));
        // Each entry gives a row's expected layout object name and the label and spin box it must
        // hold at positions 0 and 1. Row lnRow sits at layout item lnRow + 1 because item 0 is the
        // combo.
        const struct
        {
            const char* Name;
            QLabel* Label;
            QSpinBox* SpinBox;
        } kRows[] = {{"horizontalLayout", lcChooser.mpLabel1, lcChooser.mpSpinBox1},
                     {"horizontalLayout_2", lcChooser.mpLabel2, lcChooser.mpSpinBox2}};
        for (int lnRow = 0; lnRow < 2; ++lnRow)
        {
            QLayout* lpRow = lpLayout->itemAt(lnRow + 1)->layout();
            QVERIFY(qobject_cast<QHBoxLayout*>(lpRow));
            QCOMPARE(lpRow->objectName(), QString::fromLatin1(kRows[lnRow].Name));
            QCOMPARE(lpRow->itemAt(0)->widget(), static_cast<QWidget*>(kRows[lnRow].Label));
            QCOMPARE(lpRow->itemAt(1)->widget(), static_cast<QWidget*>(kRows[lnRow].SpinBox));
        }
        QSpacerItem* lpSpacer = lpLayout->itemAt(3)->spacerItem();
        QVERIFY(lpSpacer);
        // At 20 by 40 with minimum width and expanding height, the spacer takes the spare vertical
        // space, keeping the rows packed at the top.
        QCOMPARE(lpSpacer->sizeHint(), QSize(20, 40));
        QCOMPARE(lpSpacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(lpSpacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }

    // Changed() must fire once per AsyncChange() call. This holds for a direct call and for a
    // string-based connection, which only succeeds if AsyncChange is declared as a slot.
    void AsyncChangeEmitsChanged()
    {
        tcOpenChooser lcChooser;
        QSignalSpy lcChanged(&lcChooser, &PlotChooserWidget::Changed);
        lcChooser.AsyncChange();
        QCOMPARE(lcChanged.count(), 1);
        // As a slot, reached from a source's own signal by signature.
        QObject lcSource;
        QVERIFY(
            QObject::connect(&lcSource, SIGNAL(objectNameChanged(QString)), &lcChooser, SLOT(AsyncChange())));
        // objectNameChanged fires only when the name actually changes, so this fresh name gives
        // exactly the second emission.
        lcSource.setObjectName(QStringLiteral("units changed"));
        QCOMPARE(lcChanged.count(), 2);
    }
};

QTEST_MAIN(tcPlotChooserTest)
#include "plot_chooser_test.moc"
