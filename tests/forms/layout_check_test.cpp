// The layout check against small fixture forms: a form laid out at its natural size passes, and each
// kind of broken form (a squashed group, siblings forced over each other, a cut label, button or
// window title, a control cut by its parent or by a panel scrolled sideways, a table without scroll
// bars that cuts off rows or values) is rejected with the fault on the widget that shows it. Also the screenshot helper the form tests use on failure.
#include "FormScreenshot.h"
#include "LayoutCheck.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
using tfFixture = std::function<QWidget*()>;
using tsFault = tcLayoutCheck::tsFault;

// Below any group box's contents: a title and one row of controls need more.
constexpr int kSquashedGroupPx = 30;
// Two groups held at this height, in a window half as high.
constexpr int kHeldGroupPx = 80;
constexpr int kTooLowForTwoPx = kHeldGroupPx;
// Narrower than any of the fixture texts.
constexpr int kNarrowPx = 24;
constexpr int kTableWidthPx = 120;
constexpr int kTableHeightPx = 100;
constexpr int kTableRows = 20;
constexpr int kNarrowColumnPx = 40;
// The screen a main window is fitted to.
constexpr QSize kScreenPx(400, 300);

// A group of labelled spin boxes, the shape of most groups of the docks.
QGroupBox* SpinGroup(const QString& acName, int anRows)
{
    auto* lpGroup = new QGroupBox(QStringLiteral("Number of Frames"));
    lpGroup->setObjectName(acName);
    auto* lpGrid = new QGridLayout(lpGroup);
    for (int lnRow = 0; lnRow < anRows; ++lnRow)
    {
        lpGrid->addWidget(new QLabel(QStringLiteral("Clear Cycles")), lnRow, 0);
        auto* lpSpin = new QSpinBox;
        lpSpin->setObjectName(QStringLiteral("%1Spin%2").arg(acName).arg(lnRow));
        lpGrid->addWidget(lpSpin, lnRow, 1);
    }
    return lpGroup;
}

QWidget* NaturalForm()
{
    auto* lpForm = new QWidget;
    auto* lpLayout = new QVBoxLayout(lpForm);
    lpLayout->addWidget(SpinGroup(QStringLiteral("frames"), 2));
    auto* lpRow = new QHBoxLayout;
    lpRow->addWidget(new QCheckBox(QStringLiteral("Continuous")));
    lpRow->addStretch();
    lpRow->addWidget(new QPushButton(QStringLiteral("Start Capture")));
    lpLayout->addLayout(lpRow);
    lpLayout->addStretch();
    lpForm->show();
    lpForm->resize(lpForm->sizeHint());
    return lpForm;
}

// The fault of the dock's form: a group whose minimum height was set below what its contents need,
// in a window made as small as it goes.
QWidget* SquashedGroup()
{
    auto* lpForm = new QWidget;
    auto* lpLayout = new QVBoxLayout(lpForm);
    QGroupBox* lpGroup = SpinGroup(QStringLiteral("squashed"), 2);
    lpGroup->setMinimumHeight(kSquashedGroupPx);
    lpLayout->addWidget(lpGroup);
    lpLayout->addWidget(new QPushButton(QStringLiteral("Measure")));
    lpForm->show();
    lpForm->resize(1, 1);
    return lpForm;
}

// Two groups each held at a minimum height, in a form whose layout lets the window be lower than
// both together: the second is pushed over the first.
QWidget* OverlappingGroups()
{
    auto* lpForm = new QWidget;
    auto* lpLayout = new QVBoxLayout(lpForm);
    lpLayout->setSizeConstraint(QLayout::SetNoConstraint);
    for (const char* lpName : {"upper", "lower"})
    {
        auto* lpGroup = new QGroupBox(QStringLiteral("Test"));
        lpGroup->setObjectName(QLatin1String(lpName));
        lpGroup->setMinimumHeight(kHeldGroupPx);
        lpLayout->addWidget(lpGroup);
    }
    lpForm->show();
    lpForm->resize(lpForm->sizeHint().width(), kTooLowForTwoPx);
    return lpForm;
}

// Placed by hand, outside any layout, narrower than their texts.
QWidget* CutLabel()
{
    auto* lpForm = new QWidget;
    auto* lpLabel = new QLabel(QStringLiteral("Acq. Time"), lpForm);
    lpLabel->setObjectName(QStringLiteral("cutLabel"));
    lpLabel->setGeometry(0, 0, kNarrowPx, lpLabel->sizeHint().height());
    lpForm->show();
    lpForm->resize(lpForm->sizeHint().expandedTo(QSize(kNarrowPx, kNarrowPx)));
    return lpForm;
}

QWidget* CutButton()
{
    auto* lpForm = new QWidget;
    auto* lpButton = new QPushButton(QStringLiteral("Start Capture"), lpForm);
    lpButton->setObjectName(QStringLiteral("cutButton"));
    lpButton->setGeometry(0, 0, kNarrowPx, lpButton->sizeHint().height());
    lpForm->show();
    return lpForm;
}

QWidget* CutCheckBox()
{
    auto* lpForm = new QWidget;
    auto* lpBox = new QCheckBox(QStringLiteral("Continuous"), lpForm);
    lpBox->setObjectName(QStringLiteral("cutCheckBox"));
    lpBox->setGeometry(0, 0, kNarrowPx, lpBox->sizeHint().height());
    lpForm->show();
    return lpForm;
}

QWidget* CutGroupTitle()
{
    auto* lpForm = new QWidget;
    auto* lpGroup = new QGroupBox(QStringLiteral("Background Subtraction"), lpForm);
    lpGroup->setObjectName(QStringLiteral("cutGroup"));
    lpGroup->setCheckable(true);
    lpGroup->setGeometry(0, 0, kNarrowPx * 2, kNarrowPx * 2);
    lpForm->show();
    return lpForm;
}

// Two docks tabbed in one area: the one behind its tab is not seen, whatever it holds; the one in
// front is judged.
QWidget* TabbedDocks(bool abFrontCut)
{
    auto* lpWindow = new QMainWindow;
    lpWindow->setCentralWidget(new QWidget);
    QDockWidget* lpDocks[2] = {};
    for (int lnDock = 0; lnDock < 2; ++lnDock)
    {
        lpDocks[lnDock] = new QDockWidget(QStringLiteral("Dock %1").arg(lnDock), lpWindow);
        auto* lpContents = new QWidget;
        auto* lpCut = new QLabel(QStringLiteral("Background Invalid"), lpContents);
        lpCut->setObjectName(QStringLiteral("label%1").arg(lnDock));
        lpCut->setGeometry(0, 0, kNarrowPx, lpCut->sizeHint().height());
        lpDocks[lnDock]->setWidget(lpContents);
        lpWindow->addDockWidget(Qt::LeftDockWidgetArea, lpDocks[lnDock]);
    }
    lpWindow->tabifyDockWidget(lpDocks[0], lpDocks[1]);
    lpWindow->show();
    // The label of the front dock is made whole unless the fixture wants it cut.
    QDockWidget* lpFront = lpDocks[1];
    lpFront->raise();
    if (!abFrontCut) lpFront->findChild<QLabel*>()->adjustSize();
    return lpWindow;
}

QWidget* CutWindowTitle()
{
    auto* lpDialog = new QDialog;
    lpDialog->setObjectName(QStringLiteral("cutTitle"));
    lpDialog->setWindowTitle(QStringLiteral("Test Pattern Config"));
    lpDialog->setFixedSize(kNarrowPx * 2, kNarrowPx * 2);
    lpDialog->show();
    return lpDialog;
}

// A table that cannot scroll, as the image information window's: too low for its rows, and one
// value wider than its column.
QWidget* CutTable(bool abRowsFit, bool abValueFits)
{
    auto* lpTable = new QTableWidget(abRowsFit ? 1 : kTableRows, 1);
    lpTable->setObjectName(QStringLiteral("cutTable"));
    lpTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lpTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lpTable->horizontalHeader()->hide();
    lpTable->setItem(
        0, 0,
        new QTableWidgetItem(abValueFits ? QStringLiteral("7") : QStringLiteral("Sat Dec 28 22:58:58 2024")));
    lpTable->setColumnWidth(0, kNarrowColumnPx);
    lpTable->show();
    lpTable->resize(kTableWidthPx, kTableHeightPx);
    return lpTable;
}

// Squashed widgets that are hidden, and a picture label whose size policy ignores its hint, are
// nothing an operator sees as broken.
QWidget* HiddenAndIgnored()
{
    auto* lpForm = new QWidget;
    auto* lpLayout = new QVBoxLayout(lpForm);
    QGroupBox* lpHidden = SpinGroup(QStringLiteral("hidden"), 3);
    lpHidden->setMaximumHeight(kSquashedGroupPx);
    lpLayout->addWidget(lpHidden);
    lpHidden->hide();
    auto* lpPicture = new QLabel;
    lpPicture->setPixmap(QPixmap(kTableWidthPx, kTableWidthPx));
    lpPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lpLayout->addWidget(lpPicture);
    lpLayout->addWidget(new QPushButton(QStringLiteral("Clear")));
    lpForm->show();
    lpForm->resize(lpForm->minimumSizeHint());
    return lpForm;
}

// A side panel in a scroll area, as the display windows hold theirs: the area as wide as the panel
// but lower (it scrolls up and down), or narrower than the panel (its controls are cut at the edge).
QWidget* ScrolledPanel(bool abNarrow)
{
    auto* lpWindow = new QWidget;
    auto* lpLayout = new QHBoxLayout(lpWindow);
    auto* lpArea = new QScrollArea;
    lpArea->setWidgetResizable(true);
    auto* lpPanel = new QWidget;
    auto* lpPanelLayout = new QVBoxLayout(lpPanel);
    auto* lpSource = new QPushButton(QStringLiteral("Source: Snapshot Control - Raw Image"));
    lpSource->setObjectName(QStringLiteral("panelButton"));
    lpPanelLayout->addWidget(lpSource);
    lpPanelLayout->addWidget(SpinGroup(QStringLiteral("panelGroup"), kTableRows));
    lpArea->setWidget(lpPanel);
    lpLayout->addWidget(lpArea);
    lpWindow->show();
    const int lnWide = lpPanel->minimumSizeHint().width() + lpArea->verticalScrollBar()->sizeHint().width() +
                       2 * lpArea->frameWidth();
    lpArea->setFixedSize(abNarrow ? lnWide / 2 : lnWide, lpPanel->minimumSizeHint().height() / 2);
    return lpWindow;
}

// A button placed by hand half outside the frame that holds it.
QWidget* ButtonOutsideItsFrame()
{
    auto* lpForm = new QWidget;
    auto* lpFrame = new QWidget(lpForm);
    auto* lpButton = new QPushButton(QStringLiteral("Pause Updating"), lpFrame);
    lpButton->setObjectName(QStringLiteral("outsideButton"));
    lpButton->resize(lpButton->sizeHint());
    lpFrame->setGeometry(0, 0, lpButton->width() / 2, lpButton->height());
    lpForm->resize(lpButton->size() * 2);
    lpForm->show();
    return lpForm;
}

struct tsExpected
{
    tsFault::teKind Kind;
    QString Widget; // the last part of the faulty widget's path
};
} // namespace

Q_DECLARE_METATYPE(tfFixture)
Q_DECLARE_METATYPE(QList<tsExpected>)

class tcLayoutCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void Fixtures_data()
    {
        QTest::addColumn<tfFixture>("fixture");
        QTest::addColumn<QList<tsExpected>>("expected");
        QTest::newRow("natural form passes") << tfFixture(NaturalForm) << QList<tsExpected>();
        QTest::newRow("hidden and ignored pass") << tfFixture(HiddenAndIgnored) << QList<tsExpected>();
        QTest::newRow("table that fits passes")
            << tfFixture([] { return CutTable(true, true); }) << QList<tsExpected>();
        QTest::newRow("squashed group")
            << tfFixture(SquashedGroup)
            << QList<tsExpected>{{tsFault::eBelowMinimum, QStringLiteral("squashed")},
                                 {tsFault::eBelowMinimum, QStringLiteral("squashedSpin1")}};
        QTest::newRow("overlapping groups")
            << tfFixture(OverlappingGroups)
            << QList<tsExpected>{{tsFault::eOverlap, QStringLiteral("upper")}};
        QTest::newRow("cut label") << tfFixture(CutLabel)
                                   << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("cutLabel")}};
        QTest::newRow("cut button") << tfFixture(CutButton)
                                    << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("cutButton")}};
        QTest::newRow("cut check box")
            << tfFixture(CutCheckBox)
            << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("cutCheckBox")}};
        QTest::newRow("cut group title")
            << tfFixture(CutGroupTitle) << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("cutGroup")}};
        QTest::newRow("dock behind its tab passes")
            << tfFixture([] { return TabbedDocks(false); }) << QList<tsExpected>();
        QTest::newRow("dock in front judged")
            << tfFixture([] { return TabbedDocks(true); })
            << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("label1")}};
        QTest::newRow("cut window title")
            << tfFixture(CutWindowTitle)
            << QList<tsExpected>{{tsFault::eTextCut, QStringLiteral("cutTitle")}};
        QTest::newRow("panel scrolling up and down passes")
            << tfFixture([] { return ScrolledPanel(false); }) << QList<tsExpected>();
        QTest::newRow("panel scrolled sideways")
            << tfFixture([] { return ScrolledPanel(true); })
            << QList<tsExpected>{{tsFault::eClipped, QStringLiteral("panelButton")},
                                 {tsFault::eClipped, QStringLiteral("panelGroupSpin0")}};
        QTest::newRow("button outside its frame")
            << tfFixture(ButtonOutsideItsFrame)
            << QList<tsExpected>{{tsFault::eClipped, QStringLiteral("outsideButton")}};
        QTest::newRow("table rows cut") << tfFixture([] { return CutTable(false, true); })
                                        << QList<tsExpected>{{tsFault::eCellCut, QStringLiteral("cutTable")}};
        QTest::newRow("table value cut")
            << tfFixture([] { return CutTable(true, false); })
            << QList<tsExpected>{{tsFault::eCellCut, QStringLiteral("cutTable")}};
    }

    void Fixtures()
    {
        QFETCH(tfFixture, fixture);
        QFETCH(QList<tsExpected>, expected);
        const std::unique_ptr<QWidget> lpForm(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(lpForm.get()));
        QCoreApplication::processEvents();
        const tcLayoutCheck lcCheck(*lpForm);
        const QString lcFound = lcCheck.Lines().join(QLatin1Char('\n'));
        if (expected.isEmpty())
        {
            QVERIFY2(lcCheck.Passed(), qPrintable(lcFound));
            return;
        }
        for (const tsExpected& lrExpected : expected)
        {
            bool lbFound = false;
            for (const tsFault& lrFault : lcCheck.Faults())
                lbFound = lbFound || (lrFault.Kind == lrExpected.Kind &&
                                      lrFault.Widget.section(QLatin1Char('/'), -1) == lrExpected.Widget);
            QVERIFY2(lbFound, qPrintable(QStringLiteral("no %1 fault on %2 among:\n%3")
                                             .arg(QLatin1String(tcLayoutCheck::KindName(lrExpected.Kind)),
                                                  lrExpected.Widget, lcFound)));
        }
    }

    // A main window whose dock needs more height than the screen has reaches past its bottom; the
    // same window with a dock that fits lies inside it.
    void OffScreen_data()
    {
        QTest::addColumn<int>("dockHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("dock fits") << kScreenPx.height() / 2 << true;
        QTest::newRow("dock taller than the screen") << kScreenPx.height() * 2 << false;
    }
    void OffScreen()
    {
        QFETCH(int, dockHeight);
        QFETCH(bool, fits);
        QMainWindow lcWindow;
        lcWindow.setObjectName(QStringLiteral("window"));
        lcWindow.setCentralWidget(new QWidget);
        auto* lpDock = new QDockWidget(QStringLiteral("Dock"), &lcWindow);
        auto* lpForm = new QWidget;
        lpForm->setMinimumHeight(dockHeight);
        lpDock->setWidget(lpForm);
        lcWindow.addDockWidget(Qt::RightDockWidgetArea, lpDock);
        lcWindow.statusBar()->showMessage(QStringLiteral("Camera Connection Closed!"));
        lcWindow.move(0, 0);
        lcWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWindow));
        // The frame, as the screen shows it, is the screen's size.
        lcWindow.resize(kScreenPx - (lcWindow.frameGeometry().size() - lcWindow.size()));
        QCoreApplication::processEvents();
        const tcLayoutCheck lcCheck(lcWindow, QRect(QPoint(0, 0), kScreenPx));
        bool lbOffScreen = false;
        for (const tsFault& lrFault : lcCheck.Faults())
            lbOffScreen = lbOffScreen || lrFault.Kind == tsFault::eOffScreen;
        QVERIFY2(lbOffScreen != fits, qPrintable(lcCheck.Lines().join(QLatin1Char('\n'))));
    }

    // The picture of a failing form: a PNG of the widget's size, named after the form.
    void ScreenshotIsSaved()
    {
        QTemporaryDir lcFolder;
        QVERIFY(lcFolder.isValid());
        const std::unique_ptr<QWidget> lpForm(SquashedGroup());
        QVERIFY(QTest::qWaitForWindowExposed(lpForm.get()));
        const QString lcSub = lcFolder.filePath(QStringLiteral("layout-failures"));
        const QString lcPath =
            SaveFormScreenshot(*lpForm, lcSub, QStringLiteral("Snapshot Control/docked, minimum"));
        QCOMPARE(lcPath, lcSub + QStringLiteral("/Snapshot_Control_docked__minimum.png"));
        const QImage lcImage(lcPath);
        QCOMPARE(lcImage.size(), lpForm->grab().size());

        // A folder that cannot be made gives no path.
        const QString lcFile = lcFolder.filePath(QStringLiteral("plain-file"));
        QFile lcPlain(lcFile);
        QVERIFY(lcPlain.open(QIODevice::WriteOnly));
        lcPlain.close();
        QCOMPARE(SaveFormScreenshot(*lpForm, lcFile, QStringLiteral("form")), QString());
    }
};

QTEST_MAIN(tcLayoutCheckTest)

#include "layout_check_test.moc"
