// The camera information window: its form, the values of a heartbeat in its rows, the counter, and
// clearing.
#include "CameraInfo.h"
#include "HeartBeatRecords.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest>

// Qt Test runs each private slot as its own case, and each case builds a fresh window, so no
// heartbeat count or table text carries from one case to the next.
class tcCameraInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void Form()
    {
        tcCameraInfo lcInfo(nullptr, Qt::Tool);
        QCOMPARE(lcInfo.windowTitle(), QStringLiteral("Camera Info"));
        auto* lpTable = lcInfo.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(lpTable);
        QCOMPARE(lpTable->columnCount(), 1);
        // The header order fixes the row index of each value: ValuesAndCounter reads its expected
        // texts by the same row order, Status at row 0 through % Cooling at row 7.
        const QStringList lcHeaders{"Status", "Flags", "Board T", "CCD T", "Offset", "Substrate", "Mean", "% Cooling"};
        QCOMPARE(lpTable->rowCount(), lcHeaders.size());
        for (int lnRow = 0; lnRow < lcHeaders.size(); ++lnRow)
        {
            QCOMPARE(lpTable->verticalHeaderItem(lnRow)->text(), lcHeaders.at(lnRow));
            // A cell item must already exist in every row before any heartbeat arrives, or item()
            // would return null here.
            QCOMPARE(lpTable->item(lnRow, 0)->text(), QString());
        }
        QVERIFY(lpTable->horizontalHeader()->isHidden());
        QCOMPARE(lpTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(lpTable->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(!lpTable->showGrid());
        QVERIFY(lpTable->alternatingRowColors());
        auto* lpCount = lcInfo.findChild<QLabel*>(QStringLiteral("hbCountLabel"));
        QCOMPARE(lpCount->text(), QString());
        QCOMPARE(lpCount->toolTip(), QStringLiteral("Just goes up every time a heartbeat is received"));
        auto* lpClose = lcInfo.findChild<QPushButton*>(QStringLiteral("closeButton"));
        QCOMPARE(lpClose->text(), QStringLiteral("Close"));
        QCOMPARE(lpClose->toolTip(), QStringLiteral("Close (hide)  this window"));
        // The window is shown first, so it can only become hidden through the Close button.
        lcInfo.show();
        lpClose->click();
        QVERIFY(!lcInfo.isVisible());
    }

    void ValuesAndCounter()
    {
        tcCameraInfo lcInfo(nullptr, Qt::Tool);
        // The temperatures are tenths of a degree and cooling is a fraction: 235 shows as 23.5,
        // -102 as -10.2, and 0.5 as 50.
        tsHeartBeatData lsData = MakeHeartBeat(235, -102, 0.5f);
        lsData.errorByte = 2;
        lsData.cameraFlags = 5;
        lsData.offsetSetting = 65535;
        lsData.substrateSetting = 300;
        lsData.computedMean = 1234;
        lcInfo.handleCameraStatusData(&lsData);
        // The same record is handed over twice, so the counter label must read 2.
        lcInfo.handleCameraStatusData(&lsData);
        auto* lpTable = lcInfo.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        const QStringList lcValues{"2", "5", "23.5", "-10.2", "65535", "300", "1234", "50"};
        // As the table draws them.
        auto* lpDelegate = qobject_cast<QStyledItemDelegate*>(lpTable->itemDelegate());
        QVERIFY(lpDelegate);
        for (int lnRow = 0; lnRow < lcValues.size(); ++lnRow)
            QCOMPARE(lpDelegate->displayText(lpTable->item(lnRow, 0)->data(Qt::DisplayRole), QLocale::c()),
                     lcValues.at(lnRow));
        auto* lpCount = lcInfo.findChild<QLabel*>(QStringLiteral("hbCountLabel"));
        QCOMPARE(lpCount->text(), QStringLiteral("2"));
        lcInfo.show();
        // A null record clears the window while it is visible: it empties the counter label,
        // resets Count to 0 and blanks the rows, checked here on row 2 (Board T).
        lcInfo.handleCameraStatusData(nullptr);
        QCOMPARE(lpCount->text(), QString());
        QCOMPARE(lcInfo.Count(), 0);
        QCOMPARE(lpTable->item(2, 0)->text(), QString());
    }
};

QTEST_MAIN(tcCameraInfoTest)
#include "camera_info_test.moc"
