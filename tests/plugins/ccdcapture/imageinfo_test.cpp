// The image information window: its fifteen rows, the header values an image puts in them, the
// counter, the latest image shown when the window opens, the first-pixel address of an image without pixels,
// and where it opens: beside the main window, never over its menus.
#include "ImageInfo.h"
#include "WindowPlacement.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace
{
const QStringList kRowLabels = {"Image Type",  "Image Rows",  "Image Cols",   "Start Row",    "Start Col",
                                "Active Rows", "Active Cols", "Vert Bin Set", "Horz Bin Set", "Frame Seq #",
                                "Image #",     "Acq. Time",   "Min Value",    "Max Value",    "Data ptr"};

QTableWidget* Table(tcImageInfo& arInfo)
{
    return arInfo.findChild<QTableWidget*>("tableWidget");
}

QVariantList Values(tcImageInfo& arInfo)
{
    QVariantList lcValues;
    QTableWidget* lpTable = Table(arInfo);
    for (int lnRow = 0; lnRow < lpTable->rowCount(); ++lnRow)
        lcValues << lpTable->item(lnRow, 0)->data(Qt::DisplayRole);
    return lcValues;
}

QString CountText(tcImageInfo& arInfo)
{
    return arInfo.findChild<QLabel*>("ImageCountLabel")->text();
}

// A 3 x 2 binned window at row 4, column 5 of a 10 x 20 frame.
tcIntCamImage BinnedImage()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_BINNED;
    lcImage.Rows = 10;
    lcImage.Cols = 20;
    lcImage.StartRow = 4;
    lcImage.StartCol = 5;
    lcImage.ActiveRows = 2;
    lcImage.ActiveCols = 3;
    lcImage.VerticalBinSet = 6;
    lcImage.HorizontalBinSet = 7;
    lcImage.FrameSeqNo = 3;
    lcImage.ImageNo = -2; // the camera's counter past 2^31
    lcImage.Timestamp = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    lcImage.Pixels = QVector<int>{70001, 70002, 70003, 70004, 70005, 70006};
    lcImage.MinPixel = 70001;
    lcImage.MaxPixel = 70006;
    return lcImage;
}
} // namespace

class tcImageInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void RowsAreLabelledAndEmpty()
    {
        tcImageInfo lcInfo(nullptr, Qt::Tool);
        QTableWidget* lpTable = Table(lcInfo);
        QCOMPARE(lcInfo.windowTitle(), QStringLiteral("Image Info"));
        QCOMPARE(lpTable->rowCount(), kRowLabels.size());
        QCOMPARE(lpTable->columnCount(), 1);
        for (int lnRow = 0; lnRow < kRowLabels.size(); ++lnRow)
        {
            QCOMPARE(lpTable->verticalHeaderItem(lnRow)->text(), kRowLabels[lnRow]);
            QVERIFY(lpTable->item(lnRow, 0));
        }
        QCOMPARE(lpTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(lpTable->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(CountText(lcInfo).isEmpty());
    }

    void ImageFillsEveryRow()
    {
        tcImageInfo lcInfo(nullptr, Qt::Tool);
        const tcIntCamImage lcImage = BinnedImage();
        lcInfo.ShowImageInfo(lcImage);
        const QVariantList lcExpected = {
            QStringLiteral("Binned"),
            10,
            20,
            4,
            5,
            2,
            3,
            6,
            7,
            3,
            4294967294u,
            QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC),
            70001,
            70006,
            QString::number(reinterpret_cast<quintptr>(lcImage.Pixels.constData()), 16)};
        QCOMPARE(Values(lcInfo), lcExpected);
        QCOMPARE(Values(lcInfo)[tcImageInfo::keRowImageNo].userType(), int(QMetaType::UInt));
        QCOMPARE(CountText(lcInfo), QStringLiteral("1"));
    }

    void TypeNamesAndEmptyImages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("area") << int(VX_IMAGE_TYPE_AREA) << "Area";
        QTest::newRow("custom") << int(VX_IMAGE_TYPE_CUSTOM) << "Custom";
        QTest::newRow("unknown type") << 7 << "UNK 7";
        QTest::newRow("negative type") << -1 << "UNK -1";
    }

    // An image without pixels has no first pixel to point at: the row shows the null address.
    void TypeNamesAndEmptyImages()
    {
        QFETCH(int, type);
        QFETCH(QString, typeName);
        tcImageInfo lcInfo(nullptr, Qt::Tool);
        tcIntCamImage lcImage;
        lcImage.ImageType = type;
        lcInfo.ShowImageInfo(lcImage);
        const QVariantList lcValues = Values(lcInfo);
        QCOMPARE(lcValues[tcImageInfo::keRowImageType].toString(), typeName);
        QCOMPARE(lcValues[tcImageInfo::keRowDataPtr].toString(), QStringLiteral("0"));
        QCOMPARE(lcValues[tcImageInfo::keRowActiveRows].toInt(), 0);
    }

    // Opening the window shows the latest image the dock gave it, also one given while it was
    // closed, without counting it again; only a dock without an image opens it blank. The counter
    // carries on from where it was.
    void OpeningShowsTheLatestImage_data()
    {
        QTest::addColumn<int>("imagesWhileOpen");
        QTest::addColumn<bool>("givenWhileClosed");
        QTest::addColumn<QString>("countShown");
        QTest::newRow("no image yet: blank") << 0 << false << QString();
        QTest::newRow("counted images, then opened again") << 2 << false << QStringLiteral("2");
        QTest::newRow("image arrived while closed") << 0 << true << QString();
        QTest::newRow("counted, then one arrived while closed") << 1 << true << QStringLiteral("1");
    }
    void OpeningShowsTheLatestImage()
    {
        QFETCH(int, imagesWhileOpen);
        QFETCH(bool, givenWhileClosed);
        QFETCH(QString, countShown);
        tcImageInfo lcInfo(nullptr, Qt::Tool);
        tcIntCamImage lcArea = BinnedImage();
        lcArea.ImageType = VX_IMAGE_TYPE_AREA;
        lcArea.MaxPixel = 70009;
        for (int i = 0; i < imagesWhileOpen; ++i)
            lcInfo.ShowImageInfo(lcArea);
        if (givenWhileClosed) lcInfo.TakeImage(BinnedImage()); // closed: taken, not counted
        lcInfo.show();

        const QVariantList lcValues = Values(lcInfo);
        if (imagesWhileOpen == 0 && !givenWhileClosed)
            for (const QVariant& lrValue : lcValues)
                QVERIFY(!lrValue.isValid());
        else
        {
            QCOMPARE(lcValues[tcImageInfo::keRowImageType].toString(),
                     QLatin1String(givenWhileClosed ? "Binned" : "Area"));
            QCOMPARE(lcValues[tcImageInfo::keRowMaxValue].toInt(), givenWhileClosed ? 70006 : 70009);
            QCOMPARE(lcValues[tcImageInfo::keRowActiveCols].toInt(), 3);
        }
        QCOMPARE(CountText(lcInfo), countShown);

        lcInfo.TakeImage(lcArea);
        QCOMPARE(Values(lcInfo)[tcImageInfo::keRowImageType].toString(), QStringLiteral("Area"));
        QCOMPARE(CountText(lcInfo), QString::number(imagesWhileOpen + 1));

        lcInfo.findChild<QPushButton*>("closeButton")->click();
        QVERIFY(lcInfo.isHidden());
    }

    // A window restored open waits hidden for the dock's next image and opens with it, filled,
    // never blank; until then it counts as open. One the operator opens first stops waiting.
    void RestoredWindowOpensWithTheNextImage_data()
    {
        QTest::addColumn<bool>("openedFirst");
        QTest::newRow("waits for the image") << false;
        QTest::newRow("opened by the button before the image") << true;
    }
    void RestoredWindowOpensWithTheNextImage()
    {
        QFETCH(bool, openedFirst);
        tcImageInfo lcInfo(nullptr, Qt::Tool);
        lcInfo.OpenAtNextImage();
        QVERIFY(lcInfo.isHidden());
        QVERIFY(lcInfo.IsOpenOrWaiting());
        if (openedFirst)
        {
            lcInfo.show();
            lcInfo.hide(); // and closed again: it waits no more
            QVERIFY(!lcInfo.IsOpenOrWaiting());
        }

        lcInfo.TakeImage(BinnedImage());
        QCOMPARE(lcInfo.isVisible(), !openedFirst);
        if (openedFirst)
        {
            QVERIFY(CountText(lcInfo).isEmpty()); // a hidden window counts nothing
            return;
        }
        QCOMPARE(Values(lcInfo)[tcImageInfo::keRowImageType].toString(), QStringLiteral("Binned"));
        QCOMPARE(Values(lcInfo)[tcImageInfo::keRowMaxValue].toInt(), 70006);
        QCOMPARE(CountText(lcInfo), QStringLiteral("1"));
        lcInfo.TakeImage(BinnedImage());
        QCOMPARE(CountText(lcInfo), QStringLiteral("2"));
        lcInfo.findChild<QPushButton*>("closeButton")->click();
        QVERIFY(!lcInfo.IsOpenOrWaiting());
        lcInfo.TakeImage(BinnedImage()); // closed: it stays closed
        QVERIFY(lcInfo.isHidden());
    }

    // The window of a capture dock opens beside the main window (over the top right of its work
    // area when the window fills the screen), or at its saved place when that is clear of the main
    // window's title, menu and tool bars and on the screen.
    void OpensBesideTheMainWindow_data()
    {
        QTest::addColumn<bool>("fillsScreen");
        QTest::addColumn<int>("saved"); // 0 none, 1 over the menus, 2 clear of the window
        QTest::newRow("first open") << false << 0;
        QTest::newRow("first open, the window fills the screen") << true << 0;
        QTest::newRow("saved over the menus") << false << 1;
        QTest::newRow("saved clear of the window") << false << 2;
    }
    void OpensBesideTheMainWindow()
    {
        QFETCH(bool, fillsScreen);
        QFETCH(int, saved);
        const QRect lcAvailable = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow lcWindow;
        lcWindow.setCentralWidget(new QWidget);
        lcWindow.menuBar()->addMenu(QStringLiteral("&File"));
        lcWindow.addToolBar(QStringLiteral("Main Toolbar"))->addAction(QStringLiteral("Show Log"));
        auto* lpDock = new QDockWidget(QStringLiteral("Snapshot Control"), &lcWindow);
        auto* lpForm = new QWidget;
        lpForm->setMinimumSize(200, 300);
        lpDock->setWidget(lpForm);
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        auto* lpInfo = new tcImageInfo(lpForm, Qt::Tool);
        if (fillsScreen)
            lcWindow.setGeometry(lcAvailable);
        else
            lcWindow.setGeometry(lcAvailable.left(), lcAvailable.top(), lcAvailable.width() / 2, lcAvailable.height() * 3 / 4);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        const QRect lcFrame = lcWindow.frameGeometry();
        const QRect lcWork(lcWindow.centralWidget()->mapToGlobal(QPoint(0, 0)), lcWindow.centralWidget()->size());
        const QRect lcClear(lcFrame.right() + 5, lcFrame.top() + 30, 220, 300);
        if (saved == 1) lpInfo->setGeometry(QRect(lcFrame.topLeft(), QSize(220, 300)));
        if (saved == 2) lpInfo->setGeometry(lcClear);

        lpInfo->show();
        const QRect lcPlaced = lpInfo->frameGeometry();
        QVERIFY(IsClearPlace(lcPlaced, lcFrame, lcWork, lcAvailable));
        if (saved == 2)
            QCOMPARE(lpInfo->geometry().topLeft(), lcClear.topLeft());
        else if (fillsScreen)
            QCOMPARE(lcPlaced.topLeft(), QPoint(lcWork.right() + 1 - lcPlaced.width(), lcWork.top()));
        else
            QCOMPARE(lcPlaced.topLeft(), QPoint(lcFrame.right() + 1, lcFrame.top()));
    }
};

QTEST_MAIN(tcImageInfoTest)
#include "imageinfo_test.moc"
