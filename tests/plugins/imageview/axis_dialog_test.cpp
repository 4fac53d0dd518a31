// The axis editing dialog of the display plugins: loading a record quietly (truncated ranges,
// limited grid lines), one AxisChanged per change, the record read back, and the controls hidden
// without grid lines.
#include "EditAxisDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <limits>

class tcAxisDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Loading a record must not emit AxisChanged, and what is read back shows how the dialog fits
    // values to its controls: ranges are cut to whole numbers within 0 to the int maximum, and
    // grid line counts are held between 1 and 15.
    void LoadsQuietlyAndReadsBack()
    {
        // True shows the grid line controls; GridControlsHiddenOnRequest checks that false hides
        // them.
        tcEditAxisDialog lcDialog(true);
        QCOMPARE(lcDialog.objectName(), QStringLiteral("EditAxisDialog"));
        QCOMPARE(lcDialog.windowTitle(), QStringLiteral("Edit Axis"));
        QSignalSpy lcChanged(&lcDialog, &tcEditAxisDialog::AxisChanged);
        tsAxisSettings lsSettings;
        lsSettings.XRange = QwtInterval(0.9, 1023.7);
        lsSettings.YRange = QwtInterval(-5, 1e12);
        lsSettings.XGridLines = 0;
        lsSettings.YGridLines = 40;
        lsSettings.XLocked = true;
        lsSettings.YLocked = false;
        lsSettings.YLog = true;
        lsSettings.XTitle = QStringLiteral("Column");
        lcDialog.SetAxisSettings(lsSettings);
        // SetAxisSettings fills every control without a single announcement.
        QCOMPARE(lcChanged.count(), 0);

        const tsAxisSettings lsRead = lcDialog.GetAxisSettings();
        // 0.9 truncates to 0 and 1023.7 to 1023; below, -5 is raised to 0 and 1e12 is cut to the
        // int maximum.
        QCOMPARE(lsRead.XRange, QwtInterval(0, 1023));
        QCOMPARE(lsRead.YRange, QwtInterval(0, std::numeric_limits<int>::max()));
        // Zero grid lines comes back as 1, and 40 is held at 15.
        QCOMPARE(lsRead.XGridLines, 1);
        QCOMPARE(lsRead.YGridLines, 15);
        QVERIFY(lsRead.XLocked);
        QVERIFY(!lsRead.YLocked);
        QVERIFY(!lsRead.XLog);
        QVERIFY(lsRead.YLog);
        // The title given is not returned by GetAxisSettings.
        QVERIFY(lsRead.XTitle.isEmpty());
        // Each lock check box shows the opposite of its Locked flag: XLocked true leaves it
        // unchecked.
        QVERIFY(!lcDialog.findChild<QCheckBox*>(QStringLiteral("xLockAxisCheckBox"))->isChecked());
        QVERIFY(lcDialog.findChild<QCheckBox*>(QStringLiteral("yLockAxisCheckBox"))->isChecked());
    }

    // One row per control, each named by its object name.
    void EachChangeIsAnnouncedOnce_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* lpName :
             {"xMinBox", "xMaxBox", "yMinBox", "yMaxBox", "xGridLinesSlider", "yGridLinesSlider",
              "xLockAxisCheckBox", "yLockAxisCheckBox", "xGridLogCheckBox", "yGridLogCheckBox"})
            QTest::newRow(lpName) << QString::fromLatin1(lpName);
    }
    void EachChangeIsAnnouncedOnce()
    {
        QFETCH(QString, control);
        tcEditAxisDialog lcDialog(true);
        QSignalSpy lcChanged(&lcDialog, &tcEditAxisDialog::AxisChanged);
        QObject* lpControl = lcDialog.findChild<QObject*>(control);
        QVERIFY(lpControl);
        // A spin box moves by 7, a slider by 1, and any other control is clicked as a check box,
        // so every row makes exactly one change.
        if (auto* lpBox = qobject_cast<QSpinBox*>(lpControl))
            lpBox->setValue(lpBox->value() + 7);
        else if (auto* lpSlider = qobject_cast<QSlider*>(lpControl))
            lpSlider->setValue(lpSlider->value() + 1);
        else
            qobject_cast<QCheckBox*>(lpControl)->click();
        QCOMPARE(lcChanged.count(), 1);
    }

    // A minimum of 900 above a maximum of 100 is kept as entered, not swapped or clamped.
    void MinimumAboveMaximumIsKept()
    {
        tcEditAxisDialog lcDialog(false);
        lcDialog.findChild<QSpinBox*>(QStringLiteral("xMinBox"))->setValue(900);
        lcDialog.findChild<QSpinBox*>(QStringLiteral("xMaxBox"))->setValue(100);
        const tsAxisSettings lsRead = lcDialog.GetAxisSettings();
        QCOMPARE(lsRead.XRange.minValue(), 900.0);
        QCOMPARE(lsRead.XRange.maxValue(), 100.0);
    }

    // Only the grid line labels, sliders and log boxes follow the flag; the range boxes and lock
    // check boxes stay visible either way.
    void GridControlsHiddenOnRequest()
    {
        tcEditAxisDialog lcWith(true);
        tcEditAxisDialog lcWithout(false);
        for (const char* lpName :
             {"xGridLinesLbl", "xLessLbl", "xGridLinesSlider", "xMoreLbl", "xGridLogCheckBox",
              "yGridLinesLbl", "yLessLbl", "yGridLinesSlider", "yMoreLbl", "yGridLogCheckBox"})
        {
            QVERIFY2(!lcWith.findChild<QWidget*>(QLatin1String(lpName))->isHidden(), lpName);
            QVERIFY2(lcWithout.findChild<QWidget*>(QLatin1String(lpName))->isHidden(), lpName);
        }
        QVERIFY(!lcWithout.findChild<QWidget*>(QStringLiteral("xMinBox"))->isHidden());
        QVERIFY(!lcWithout.findChild<QWidget*>(QStringLiteral("yLockAxisCheckBox"))->isHidden());
    }
};

// A full QApplication is used here because the dialogs are widgets.
QTEST_MAIN(tcAxisDialogTest)

#include "axis_dialog_test.moc"
