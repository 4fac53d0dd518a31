// The colour picker button and its popup: the standard colours, custom colours added as "Custom",
// no announcement for the current colour, the grid, the keyboard at every edge of the grid, the
// colour dialog, and the popup kept on the screen.
#include "ColorPicker.h"
#include "ColorPickerButton.h"
#include "ColorPickerItem.h"
#include "ColorPickerPopup.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace
{
constexpr int kStandardColours = 17;
constexpr int kFrameMarginPx = 2;

// "row,column" of the popup's focused widget, "none" when none of its places has it.
QString FocusedPlace(const ColorPickerPopup& arPopup)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < arPopup.columnCount(); ++c)
            if (arPopup.widgetAt(r, c) && arPopup.focusWidget() == arPopup.widgetAt(r, c))
                return QStringLiteral("%1,%2").arg(r).arg(c);
    return QStringLiteral("none");
}
} // namespace

class tcColorPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void StandardColours()
    {
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        QCOMPARE(lcPicker.text(), QStringLiteral("Black"));
        QCOMPARE(lcPicker.selectedColor(), QColor(Qt::black));
        ColorPickerPopup* lpPopup = lcPicker.popup();
        QCOMPARE(lpPopup->items().size(), kStandardColours);
        QCOMPARE(lpPopup->items().at(13)->colorName(), QStringLiteral("Dark yellow"));
        QCOMPARE(lpPopup->items().at(13)->toolTip(), QStringLiteral("Dark yellow"));
        // Five columns (the root of 17 rounded up); the more button after the last colour.
        QCOMPARE(lpPopup->columnCount(), 5);
        QCOMPARE(lpPopup->widgetAt(3, 1), static_cast<QWidget*>(lpPopup->items().last()));
        QCOMPARE(lpPopup->widgetAt(3, 2), static_cast<QWidget*>(lpPopup->moreButton()));
        QVERIFY(!lpPopup->widgetAt(3, 3));

        // Drawn, the button shows the black swatch beside its name.
        lcPicker.resize(lcPicker.sizeHint());
        lcPicker.grab();
        QVERIFY(!lcPicker.icon().isNull());
    }

    void CustomColoursAndRepeats()
    {
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        QSignalSpy lcChanged(&lcPicker, &QtColorPicker::colorChanged);
        lcPicker.setCurrentColor(QColor(Qt::black));
        lcPicker.setCurrentColor(QColor());
        QCOMPARE(lcChanged.count(), 0);

        lcPicker.setCurrentColor(QColor(12, 34, 56));
        QCOMPARE(lcChanged.count(), 1);
        QCOMPARE(lcPicker.text(), QStringLiteral("Custom"));
        QCOMPARE(lcPicker.popup()->items().size(), kStandardColours + 1);
        QCOMPARE(lcPicker.popup()->items().last()->color(), QColor(12, 34, 56));
        lcPicker.setCurrentColor(QColor(65, 43, 21));
        QCOMPARE(lcPicker.popup()->items().size(), kStandardColours + 2);
        QCOMPARE(lcPicker.popup()->items().last()->colorName(), QStringLiteral("Custom"));

        lcPicker.setCurrentColor(QColor(Qt::red));
        QCOMPARE(lcPicker.text(), QStringLiteral("Red"));
        QCOMPARE(lcChanged.count(), 3);
        QCOMPARE(lcChanged.last().first().value<QColor>(), QColor(Qt::red));
    }

    void ArrowKeysAtEveryEdge_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("end");
        // 17 colours and the more button in 5 columns: rows 0 to 2 full, row 3 holds columns 0 to 2.
        QTest::newRow("left from the first cell stays") << "0,0" << int(Qt::Key_Left) << "0,0";
        QTest::newRow("left inside a row") << "1,3" << int(Qt::Key_Left) << "1,2";
        QTest::newRow("left from column 0 wraps up") << "2,0" << int(Qt::Key_Left) << "1,4";
        QTest::newRow("right inside a row") << "0,1" << int(Qt::Key_Right) << "0,2";
        QTest::newRow("right from the last column wraps down") << "0,4" << int(Qt::Key_Right) << "1,0";
        QTest::newRow("right from the more button stays") << "3,2" << int(Qt::Key_Right) << "3,2";
        QTest::newRow("up from row 0 goes to column 0") << "0,3" << int(Qt::Key_Up) << "0,0";
        QTest::newRow("up inside") << "2,2" << int(Qt::Key_Up) << "1,2";
        QTest::newRow("down inside") << "1,1" << int(Qt::Key_Down) << "2,1";
        QTest::newRow("down onto the more button") << "2,2" << int(Qt::Key_Down) << "3,2";
        QTest::newRow("down into a shorter row") << "2,4" << int(Qt::Key_Down) << "3,2";
        QTest::newRow("down from the last row stays") << "3,1" << int(Qt::Key_Down) << "3,1";
        QTest::newRow("left from the more button") << "3,2" << int(Qt::Key_Left) << "3,1";
        QTest::newRow("up from the more button") << "3,2" << int(Qt::Key_Up) << "2,2";
    }
    void ArrowKeysAtEveryEdge()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, end);
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        ColorPickerPopup* lpPopup = lcPicker.popup();
        lpPopup->show();
        const QStringList lcStart = start.split(QLatin1Char(','));
        QWidget* lpFrom = lpPopup->widgetAt(lcStart.at(0).toInt(), lcStart.at(1).toInt());
        QVERIFY(lpFrom);
        lpFrom->setFocus();
        QCOMPARE(FocusedPlace(*lpPopup), start);
        // Keys reach the popup through the focused cell or button, which passes arrows on.
        QTest::keyClick(lpFrom, Qt::Key(key));
        QCOMPARE(FocusedPlace(*lpPopup), end);
        lpPopup->hide();
    }

    void EnterSelectsAndEscapeCancels()
    {
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        QSignalSpy lcChanged(&lcPicker, &QtColorPicker::colorChanged);
        lcPicker.click(); // checked: the popup opens
        ColorPickerPopup* lpPopup = lcPicker.popup();
        QVERIFY(lpPopup->isVisible());
        QCOMPARE(FocusedPlace(*lpPopup), QStringLiteral("0,0")); // the highlighted black cell
        QTest::keyClick(lpPopup->widgetAt(0, 0), Qt::Key_Escape);
        QVERIFY(!lpPopup->isVisible());
        QVERIFY(!lcPicker.isChecked());
        QCOMPARE(lcChanged.count(), 0);

        lcPicker.click();
        lpPopup->widgetAt(0, 2)->setFocus();
        QTest::keyClick(lpPopup->widgetAt(0, 2), Qt::Key_Return);
        QVERIFY(!lpPopup->isVisible());
        QCOMPARE(lcPicker.currentColor(), QColor(Qt::red));
        QCOMPARE(lcChanged.count(), 1);
        QVERIFY(lpPopup->items().at(2)->isSelected());
        QVERIFY(!lpPopup->items().at(0)->isSelected());

        // A click on a cell selects it too.
        lcPicker.click();
        QTest::mouseClick(lpPopup->widgetAt(1, 1), Qt::LeftButton);
        QCOMPARE(lcPicker.currentColor(), QColor(Qt::blue));
        QCOMPARE(lcChanged.count(), 2);
    }

    void MoreButtonAsksTheColourDialog()
    {
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerColour(QColor(10, 20, 30, 40));
        lcPrompt.AnswerColour(QColor()); // cancelled
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        lcPicker.click();
        ColorPickerButton* lpMore = lcPicker.popup()->moreButton();
        QTest::mouseClick(lpMore, Qt::LeftButton);
        QCOMPARE(lcPicker.currentColor(), QColor(10, 20, 30, 40));
        QCOMPARE(lcPicker.text(), QStringLiteral("Custom"));
        // The dialog edits alpha, starting from the last selected colour.
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eColour).first().Text, QStringLiteral("#ff000000"));
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eColour).first().Detail, QStringLiteral("ShowAlphaChannel"));

        lcPicker.click();
        lcPicker.popup()->moreButton()->setFocus();
        QTest::keyClick(lcPicker.popup()->moreButton(), Qt::Key_Enter);
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eColour), 2);
        QCOMPARE(lcPrompt.Prompts(tcScriptedPrompt::eColour).last().Text, QStringLiteral("#280a141e"));
        QCOMPARE(lcPicker.currentColor(), QColor(10, 20, 30, 40));
        QCOMPARE(lcPicker.popup()->items().size(), kStandardColours + 1);

        // Without custom colours there is no button.
        QtColorPicker lcPlain(nullptr, -1, false);
        QVERIFY(!lcPlain.popup()->moreButton());
    }

    void PopupStaysOnTheScreen()
    {
        const QRect lcDesktop = QGuiApplication::primaryScreen()->virtualGeometry();
        QtColorPicker lcPicker;
        lcPicker.loadStandardColors();
        lcPicker.resize(lcPicker.sizeHint());
        lcPicker.move(lcDesktop.right() - lcPicker.width(), lcDesktop.top() + 10);
        lcPicker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcPicker));
        lcPicker.click();
        ColorPickerPopup* lpPopup = lcPicker.popup();
        // Shifted left to end at the screen's edge (the offscreen platform adds its window frame
        // margin to the position it was given).
        QVERIFY(lpPopup->pos().x() < lcPicker.x());
        QVERIFY(qAbs(lpPopup->pos().x() - (lcDesktop.width() - lpPopup->sizeHint().width())) <=
                kFrameMarginPx);
        QVERIFY(lpPopup->pos().y() >= lcDesktop.top());

        // Empty: one column for the button alone.
        ColorPickerPopup lcEmpty(-1, true);
        QCOMPARE(lcEmpty.columnCount(), 1);
        QCOMPARE(lcEmpty.widgetAt(0, 0), static_cast<QWidget*>(lcEmpty.moreButton()));
    }
};

QTEST_MAIN(tcColorPickerTest)

#include "color_picker_test.moc"
