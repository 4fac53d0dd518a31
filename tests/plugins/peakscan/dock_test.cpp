// The peak finder dock: the table of a computation (rank, centroid, value of one peak per row, also
// once the user sorts it), recomputing on a changed threshold, row or N, a new image computed only
// with "Auto", a row beyond the image emptying the table, the average mode, the camera's limits,
// the settings, and the form as an operator sees it.
#include "FakeHost.h"
#include "FormScreenshot.h"
#include "LayoutCheck.h"
#include "PeakFinderWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace
{
constexpr int kCols = 40;
constexpr int kRows = 3;

// Three rows; row 1 has triangles of heights 700, 1500 and 1000 at columns 8, 20 and 31, the other
// rows are 0 (so the average is a third of row 1).
tcIntCamImage PeakImage()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.ActiveCols = lcImage.Cols = kCols;
    lcImage.ActiveRows = lcImage.Rows = kRows;
    lcImage.Pixels = QVector<int>(kCols * kRows, 0);
    for (const auto& lrPeak : {std::pair<int, int>{8, 700}, {20, 1500}, {31, 1000}})
    {
        lcImage.Pixels[kCols + lrPeak.first] = lrPeak.second;
        lcImage.Pixels[kCols + lrPeak.first - 1] = lrPeak.second / 2;
        lcImage.Pixels[kCols + lrPeak.first + 1] = lrPeak.second / 2;
    }
    return lcImage;
}

struct tsRow
{
    QVariant Peak;
    QVariant Pixel;
    QVariant Value;
};

QList<tsRow> Table(const QTableWidget& arTable)
{
    QList<tsRow> lcRows;
    for (int r = 0; r < arTable.rowCount(); ++r)
        lcRows.append({arTable.item(r, 0)->data(Qt::DisplayRole), arTable.item(r, 1)->data(Qt::DisplayRole),
                       arTable.item(r, 2)->data(Qt::DisplayRole)});
    return lcRows;
}
} // namespace

class tcPeakDockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
    }

    void RowModeListsPeaksHighestFirstAndRowsStayWholeUnderSorting()
    {
        tcFakeHost lcHost;
        tcPeakFinderWidget lcDock(&lcHost, 0);
        const tsPeakFinderForm& f = lcDock.Form();
        f.rowSB->setValue(1);
        f.numPeaksSB->setValue(4);
        emit lcHost.ImageCallbackReceived(PeakImage());
        QVERIFY(f.mpImageLabel->text().contains(QStringLiteral("40 x 3")));
        QVERIFY(Table(*f.tableWidget).at(0).Value.isNull()); // not computed without "Auto"
        f.computePB->click();
        QList<tsRow> lcTable = Table(*f.tableWidget);
        QCOMPARE(lcTable.size(), 4);
        QCOMPARE(lcTable.at(0).Peak.toFloat(), 0.0f);
        QCOMPARE(lcTable.at(0).Pixel.toFloat(), 20.0f);
        QCOMPARE(lcTable.at(0).Value.toInt(), 1500);
        QCOMPARE(lcTable.at(1).Value.toInt(), 1000);
        QCOMPARE(lcTable.at(1).Pixel.toFloat(), 31.0f);
        QCOMPARE(lcTable.at(2).Value.toInt(), 700);
        QVERIFY(!lcTable.at(3).Peak.isValid()); // empty rows last

        // The user sorts by value: each row still holds one peak's rank, centroid and value.
        f.tableWidget->sortByColumn(tcPeakFinderWidget::keColumnValue, Qt::AscendingOrder);
        lcTable = Table(*f.tableWidget);
        QCOMPARE(lcTable.at(0).Value.toInt(), 700);
        QCOMPARE(lcTable.at(0).Pixel.toFloat(), 8.0f);
        QCOMPARE(lcTable.at(0).Peak.toFloat(), 2.0f);
        // A new computation sorted that way still writes whole rows.
        f.thresholdSB->setValue(800);
        lcTable = Table(*f.tableWidget);
        QCOMPARE(lcTable.at(0).Value.toInt(), 1000);
        QCOMPARE(lcTable.at(0).Pixel.toFloat(), 31.0f);
        QCOMPARE(lcTable.at(0).Peak.toFloat(), 1.0f);
        QCOMPARE(lcTable.at(1).Value.toInt(), 1500);
        QCOMPARE(lcTable.at(1).Peak.toFloat(), 0.0f);
    }

    void AutoComputesEachImageAndTheAverageModeUsesTheWindowRows()
    {
        tcFakeHost lcHost;
        tcPeakFinderWidget lcDock(&lcHost, 0);
        const tsPeakFinderForm& f = lcDock.Form();
        f.thresholdSB->setValue(100);
        f.autoCB->setChecked(true);
        QVERIFY(!f.computePB->isEnabled());
        f.rowSB->setValue(-1);
        QCOMPARE(f.rowSB->text(), QStringLiteral("Ave"));
        emit lcHost.ImageCallbackReceived(PeakImage());
        const QList<tsRow> lcTable = Table(*f.tableWidget);
        QCOMPARE(lcTable.at(0).Value.toInt(), 500); // 1500 / 3
        QCOMPARE(lcTable.at(1).Value.toInt(), 333);
        QCOMPARE(lcTable.at(2).Value.toInt(), 233);
        // A row beyond the image: no profile, every row emptied.
        f.rowSB->setValue(50);
        QVERIFY(!Table(*f.tableWidget).at(0).Value.isValid());
    }

    void NumberOfPeaksSizesTheTable()
    {
        tcFakeHost lcHost;
        tcPeakFinderWidget lcDock(&lcHost, 0);
        QCOMPARE(lcDock.Form().tableWidget->rowCount(), 20);
        lcDock.Form().numPeaksSB->setValue(0);
        QCOMPARE(lcDock.Form().tableWidget->rowCount(), 0);
        emit lcHost.ImageCallbackReceived(PeakImage());
        lcDock.Form().computePB->click();
        QVERIFY(lcDock.PeakList().empty());
    }

    void CameraLimitsAndSettings()
    {
        {
            tcFakeHost lcHost;
            tcPeakFinderWidget lcDock(&lcHost, 0);
            QSignalSpy lcStatus(&lcDock, &tcPeakFinderWidget::StatusUpdate);
            emit lcHost.CameraHandleChanged(77); // no such camera
            QCOMPARE(lcStatus.count(), 1);
            QCOMPARE(lcDock.Form().rowSB->maximum(), 99);
            QCOMPARE(lcDock.Form().thresholdSB->maximum(), 2147483647);
            lcDock.Form().rowSB->setValue(-1);
            lcDock.Form().numPeaksSB->setValue(7);
            lcDock.Form().thresholdSB->setValue(1234);
            lcDock.Form().autoCB->setChecked(true);
        }
        QSettings lcSettings;
        QCOMPARE(lcSettings.value(QStringLiteral("Image Peaks/row")).toInt(), -1);
        QCOMPARE(lcSettings.value(QStringLiteral("Image Peaks/threshold")).toInt(), 1234);
        lcSettings.setValue(QStringLiteral("Image Peaks/row"), 500); // above the limit before a camera
        tcFakeHost lcHost;
        tcPeakFinderWidget lcDock(&lcHost, 0);
        QCOMPARE(lcDock.Form().rowSB->value(), 99);
        QCOMPARE(lcDock.Form().numPeaksSB->value(), 7);
        QCOMPARE(lcDock.Form().tableWidget->rowCount(), 7);
        QVERIFY(lcDock.Form().autoCB->isChecked());
    }

    void FormAsAnOperatorSeesIt()
    {
        tcFakeHost lcHost;
        tcPeakFinderWidget lcDock(&lcHost, 0);
        lcDock.Form().rowSB->setValue(1);
        lcDock.Form().numPeaksSB->setValue(5);
        emit lcHost.ImageCallbackReceived(PeakImage());
        lcDock.Form().computePB->click();
        lcDock.setWindowFlags(Qt::Window); // floating, as an undocked dock
        lcDock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcDock));
        const QTableWidget& lrTable = *lcDock.Form().tableWidget;
        // Shown: the columns share the viewport.
        QCOMPARE(lrTable.columnWidth(0), lrTable.viewport()->width() / 3 - 1);
        const tcLayoutCheck lcCheck(lcDock);
        SaveReviewScreenshot(lcDock, QStringLiteral("peakscan_dock"));
        QVERIFY2(lcCheck.Passed(), qPrintable(lcCheck.Lines().join('\n')));
    }
};

QTEST_MAIN(tcPeakDockTest)
#include "dock_test.moc"
