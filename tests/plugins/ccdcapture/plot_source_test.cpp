// The dock as image and plot source: its five image sources, plot ids and their metadata, the
// bounds of the plotted rows and columns (also when the corrected image's size differs from the raw
// image's), and the plot chooser: its index ranges, its preset, and a chooser that outlives its dock.
#include "DockRig.h"
#include "SnapshotPlotChooser.h"
#include "SnapshotTestConstants.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

// rows x cols; pixel (r, c) holds r * 10000 + c inside the whole-frame window.
tcIntCamImage PatternImage(int anRows, int anCols, int anType = VX_IMAGE_TYPE_AREA)
{
    // Starts from FlatImage's image of the requested type and size; the loop then writes every
    // pixel row by row, so in a 4 x 6 image pixel (2, 3) at index 2 * 6 + 3 = 15 holds 20003.
    tcIntCamImage lcImage = FlatImage(anType, 0, anRows, anCols);
    for (int r = 0; r < anRows; ++r)
        for (int c = 0; c < anCols; ++c)
            lcImage.Pixels[r * anCols + c] = r * 10000 + c;
    return lcImage;
}

// One row of the PlotIds table: the parameters given to EncodePlotId, the id it must return and
// the metadata it must leave in the map.
struct tsEncodeCase
{
    const char* Name;
    QVector<int> Params;
    int Id;
    const char* Title; // nullptr: not set
    // Compared through QLatin1String, so a nullptr here expects the x-label to be absent or empty.
    const char* XLabel;
    // Whether a "y-label" entry must exist; where it does, PlotIds also requires it to read
    // "Intensity".
    bool YLabel;
};

// An unknown kind, an index past kMaxPlotIndex and a negative index all give -1 and no title but
// still a y-label, while a wrong parameter count gives -1 with no y-label at all. The 0x101 row
// shows that only the low byte of the first parameter picks the kind.
const tsEncodeCase kEncodeCases[] = {
    {"raw row", {1, 10}, 2561, "Row 10", "Column", true},
    {"raw column", {2, 40}, ComposePlotId(2, 40), "Col 40", "Row", true},
    {"corrected row", {3, 10}, 2563, "Row 10 (Bckgnd Sub)", "Column", true},
    {"corrected column", {4, 7}, ComposePlotId(4, 7), "Col 7 (Bckgnd Sub)", "Row", true},
    {"kind from the low byte", {0x101, 5}, ComposePlotId(1, 5), "Row 5", "Column", true},
    {"unknown kind", {7, 10}, -1, nullptr, nullptr, true},
    {"index beyond the id", {1, kMaxPlotIndex + 1}, -1, nullptr, nullptr, true},
    {"negative index", {2, -1}, -1, nullptr, nullptr, true},
    {"one parameter", {1}, -1, nullptr, nullptr, false},
    {"three parameters", {1, 2, 3}, -1, nullptr, nullptr, false},
};

// One ChooserRanges row: whether the rig has a camera, whether an image is delivered, which combo
// entry is chosen, and the spin label, maximum and Changed signal that must follow.
struct tsRangeCase
{
    const char* Name;
    bool Camera;
    bool Image;
    int Entry;
    const char* Label;
    // The last valid index, one below the count: 24 camera rows give 23, and 6 image columns give
    // 5.
    int Maximum;
    bool Changed;
};

// The rig's camera has 24 x 40 pixels; the image below 4 x 6.
const tsRangeCase kRangeCases[] = {
    {"nothing yet", false, false, 0, "Row", 0, false},
    {"camera record: rows", true, false, 0, "Row", 23, true},
    {"camera record: columns", true, false, 1, "Column", 39, true},
    {"image: corrected rows", true, true, 2, "Row", 3, true},
    {"image: corrected columns", true, true, 3, "Col", 5, true},
    {"image without camera", false, true, 1, "Column", 5, true},
};
} // namespace

// Each slot builds its own tcDockRig; a true argument gives it a camera, which the mnHandle checks
// confirm.
class tcPlotSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void ImageSources()
    {
        tcDockRig lcRig(false);
        tcSnapshotDock* lpDock = lcRig.mpDock;
        QVERIFY(lpDock->HasImageSources());
        QCOMPARE(lpDock->GetImageSourceNames(), (QStringList{"Raw Image", "Noise - Area", "Noise - Binned",
                                                             "Corrected Area", "Corrected Binned"}));
        // Deliver hands the dock an image; the raw source then returns exactly its pixels.
        lcRig.Deliver(PatternImage(4, 6));
        QCOMPARE(lpDock->GetImage(tcSnapshotDock::keSourceRaw).Pixels, PatternImage(4, 6).Pixels);
        // Both ends just outside the source list, -1 and keSourceCount, give an empty area image
        // with zero active rows.
        for (int lnSource : {-1, int(tcSnapshotDock::keSourceCount)})
        {
            const tcIntCamImage lcImage = lpDock->GetImage(lnSource);
            QVERIFY(lcImage.Pixels.isEmpty());
            QCOMPARE(lcImage.ActiveRows, 0);
            QCOMPARE(lcImage.ImageType, int(VX_IMAGE_TYPE_AREA));
        }
    }

    void PlotIds()
    {
        tcDockRig lcRig(false);
        for (const tsEncodeCase& lrCase : kEncodeCases)
        {
            tmStringMap lcMeta;
            // EncodePlotId fills lcMeta as it returns the id; each check names its case, so a
            // failure shows which row broke.
            QVERIFY2(lcRig.mpDock->EncodePlotId(lrCase.Params, lcMeta) == lrCase.Id, lrCase.Name);
            QVERIFY2(lcMeta.value("title") == QLatin1String(lrCase.Title), lrCase.Name);
            QVERIFY2(lcMeta.contains("title") == (lrCase.Title != nullptr), lrCase.Name);
            QVERIFY2(lcMeta.value("x-label") == QLatin1String(lrCase.XLabel), lrCase.Name);
            QVERIFY2(lcMeta.contains("y-label") == lrCase.YLabel, lrCase.Name);
            if (lrCase.YLabel) QCOMPARE(lcMeta.value("y-label"), QStringLiteral("Intensity"));
        }
        // DecodePlotId gives the kind and the index back as decimal strings; the second call
        // round-trips the largest index, 0x7FFFFF.
        QCOMPARE(lcRig.mpDock->DecodePlotId(ComposePlotId(1, 300)), (QStringList{"1", "300"}));
        QCOMPARE(lcRig.mpDock->DecodePlotId(ComposePlotId(4, 0x7FFFFF)), (QStringList{"4", "8388607"}));
    }

    void PlotDataStaysInsideTheRawImage()
    {
        tcDockRig lcRig(false);
        tcSnapshotDock* lpDock = lcRig.mpDock;
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(!lpDock->GetPlotData(ComposePlotId(1, 0), lcX, lcY)); // no image yet

        // In this 256 x 1024 pattern row 5 runs from 50000 to 51023, and column 1023 ends at 255 *
        // 10000 + 1023 = 2551023.
        const tcIntCamImage lcImage = PatternImage(256, 1024);
        lcRig.Deliver(lcImage);
        QVERIFY(lpDock->GetPlotData(ComposePlotId(1, 5), lcX, lcY));
        QCOMPARE(lcX.size(), 1024);
        QCOMPARE(lcY.size(), 1024);
        QCOMPARE(lcX[0], 0.0);
        QCOMPARE(lcX[1023], 1023.0);
        QCOMPARE(lcY[0], 50000.0);
        QCOMPARE(lcY[1023], 51023.0);

        QVERIFY(lpDock->GetPlotData(ComposePlotId(2, 1023), lcX, lcY));
        // lcY held 1024 values from the row plot; the column plot resizes it to the 256 rows.
        QCOMPARE(lcY.size(), 256);
        QCOMPARE(lcY[255], 2551023.0);

        // Unknown kinds plot raw rows.
        QVERIFY(lpDock->GetPlotData(ComposePlotId(9, 255), lcX, lcY));
        // Kind 9 with index 255 plots raw row 255, so point 3 is 255 * 10000 + 3.
        QCOMPARE(lcY[3], 2550003.0);

        // Index 256 is one past the last row and 1024 one past the last column, for raw and
        // corrected kinds alike; -256 | 1 and -1 are negative ids. All are refused.
        for (const int lnId : {ComposePlotId(1, 256), ComposePlotId(3, 256), ComposePlotId(2, 1024),
                               ComposePlotId(4, 1024), -256 | 1, -1})
            QVERIFY2(!lpDock->GetPlotData(lnId, lcX, lcY), qPrintable(QString::number(lnId)));

        // No background yet: the corrected row is all zero, over the raw image's width.
        QVERIFY(lpDock->GetPlotData(ComposePlotId(3, 2), lcX, lcY));
        QCOMPARE(lcY.size(), 1024);
        QCOMPARE(*std::max_element(lcY.begin(), lcY.end()), 0.0);
    }

    // The point count always follows the raw image: a narrower corrected row is padded with zeros,
    // a wider one is cut at the raw width, and a column outside the corrected image reads all
    // zero.
    void CorrectedPlotsOfAnotherSizeFillOnlyTheRawImagesPoints_data()
    {
        QTest::addColumn<int>("backgroundRows");
        QTest::addColumn<int>("backgroundCols");
        QTest::addColumn<int>("rawRows");
        QTest::addColumn<int>("rawCols");
        QTest::addColumn<int>("plotId");
        QTest::addColumn<QVector<double>>("expected");
        QTest::newRow("corrected image narrower")
            << 2 << 3 << 4 << 6 << ComposePlotId(3, 1) << QVector<double>{10000, 10001, 10002, 0, 0, 0};
        QTest::newRow("corrected image wider")
            << 4 << 6 << 2 << 3 << ComposePlotId(3, 1) << QVector<double>{10000, 10001, 10002};
        QTest::newRow("column beyond the corrected image")
            << 2 << 3 << 4 << 6 << ComposePlotId(4, 5) << QVector<double>{0, 0, 0, 0};
        QTest::newRow("corrected image taller")
            << 4 << 6 << 2 << 3 << ComposePlotId(4, 2) << QVector<double>{2, 10002};
    }

    void CorrectedPlotsOfAnotherSizeFillOnlyTheRawImagesPoints()
    {
        QFETCH(int, backgroundRows);
        QFETCH(int, backgroundCols);
        QFETCH(int, rawRows);
        QFETCH(int, rawCols);
        QFETCH(int, plotId);
        QFETCH(QVector<double>, expected);
        tcDockRig lcRig(true);
        QVERIFY(lcRig.mnHandle >= 0);
        // A one-frame background: its frame is the corrected image until the next one.
        lcRig.SetBackgroundSubtraction(true);
        // With subtraction on, the next delivered frame becomes the background; Valid confirms one
        // was taken.
        lcRig.Click("MeasureDarkCurrent");
        lcRig.Deliver(PatternImage(backgroundRows, backgroundCols));
        QVERIFY(lcRig.mpDock->AreaBackground().Valid);
        lcRig.SetBackgroundSubtraction(false);
        // This second frame sets the raw image whose size decides how many points are plotted.
        lcRig.Deliver(PatternImage(rawRows, rawCols));

        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(lcRig.mpDock->GetPlotData(plotId, lcX, lcY));
        // Y is compared as a vector so that a wrong length shows with its values; X must match it
        // in length.
        QCOMPARE(QVector<double>(lcY.begin(), lcY.end()), expected);
        QCOMPARE(lcX.size(), expected.size());
    }

    void ChooserRanges()
    {
        for (const tsRangeCase& lrCase : kRangeCases)
        {
            tcDockRig lcRig(lrCase.Camera);
            if (lrCase.Camera) QVERIFY(lcRig.mnHandle >= 0);
            // With a camera, raw entries take their range from its 24 x 40 record and corrected
            // entries from the image; without a camera the image sets the raw range too.
            if (lrCase.Image) lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 1));
            std::unique_ptr<PlotChooserWidget> lpChooser(lcRig.mpDock->CreatePlotChooser(kNoPlotId));
            auto* lpCombo = lpChooser->findChild<QComboBox*>("mpSourceCombo");
            auto* lpSpin = lpChooser->findChild<QSpinBox*>("mpSpinBox1");
            auto* lpLabel = lpChooser->findChild<QLabel*>("mpLabel1");
            // Four kinds are listed, each entry's data being its kind, so entry 3 holds kind 4;
            // CurrentKind is checked against the same entry + 1 rule.
            QCOMPARE(lpCombo->count(), 4);
            QCOMPARE(lpCombo->itemText(2), QStringLiteral("Row Data (Bckgnd Sub)"));
            QCOMPARE(lpCombo->itemData(3).toInt(), 4);
            QVERIFY(lpChooser->findChild<QSpinBox*>("mpSpinBox2")->isHidden());

            QSignalSpy lcChanged(lpChooser.get(), SIGNAL(Changed()));
            lpCombo->setCurrentIndex(lrCase.Entry);
            static_cast<tcSnapshotPlotChooser*>(lpChooser.get())->onSpin1Change(0);
            QVERIFY2(lpLabel->text() == QLatin1String(lrCase.Label), lrCase.Name);
            QVERIFY2(lpSpin->maximum() == lrCase.Maximum, lrCase.Name);
            QVERIFY2(!lpSpin->isHidden() && !lpLabel->isHidden(), lrCase.Name);
            // Changed is expected only once a camera record or an image gives the spin a range; in
            // "nothing yet" the maximum stays 0 and nothing is emitted.
            QVERIFY2((lcChanged.size() > 0) == lrCase.Changed, lrCase.Name);
            QVERIFY2(static_cast<tcSnapshotPlotChooser*>(lpChooser.get())->CurrentKind() == lrCase.Entry + 1,
                     lrCase.Name);
        }
    }

    void ChooserPresetAndIndexChanges()
    {
        tcDockRig lcRig(false);
        // A 60 x 50 image, so the largest column index is 49.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 1, 60, 50));
        // The preset, kind 2 with index 40, selects the raw column entry and puts 40 in the spin.
        std::unique_ptr<PlotChooserWidget> lpChooser(lcRig.mpDock->CreatePlotChooser(ComposePlotId(2, 40)));
        auto* lpCombo = lpChooser->findChild<QComboBox*>("mpSourceCombo");
        auto* lpSpin = lpChooser->findChild<QSpinBox*>("mpSpinBox1");
        QCOMPARE(lpCombo->currentText(), QStringLiteral("Col Data (raw)"));
        QCOMPARE(lpChooser->findChild<QLabel*>("mpLabel1")->text(), QStringLiteral("Column"));
        QCOMPARE(lpSpin->value(), 40);
        QCOMPARE(lpSpin->maximum(), 49);
        tmStringMap lcMeta;
        QCOMPARE(lpChooser->GetPlotId(lcMeta), ComposePlotId(2, 40));
        QCOMPARE(lcMeta.value("title"), QStringLiteral("Col 40"));

        // Every index change announces the choice again.
        QSignalSpy lcChanged(lpChooser.get(), SIGNAL(Changed()));
        lpSpin->setValue(12);
        QCOMPARE(lcChanged.size(), 1);
        QCOMPARE(lpChooser->GetPlotId(lcMeta), ComposePlotId(2, 12));

        // An id of a kind the chooser does not list leaves the first entry chosen.
        std::unique_ptr<PlotChooserWidget> lpOther(lcRig.mpDock->CreatePlotChooser(ComposePlotId(9, 3)));
        QCOMPARE(lpOther->findChild<QComboBox*>("mpSourceCombo")->currentIndex(), 0);
        // The fallback choice reports kind 1 at index 0.
        QCOMPARE(lpOther->GetPlotId(lcMeta), ComposePlotId(1, 0));
    }

    void AChooserOutlivingItsDockNamesNoPlot()
    {
        QWidget lcDisplay; // the plot display takes the chooser into a window of its own
        PlotChooserWidget* lpChooser = nullptr;
        {
            tcDockRig lcRig(false);
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 1));
            lpChooser = lcRig.mpDock->CreatePlotChooser(ComposePlotId(1, 2));
            // Parented to lcDisplay, the chooser outlives the rig, which is destroyed at the
            // closing brace below.
            lpChooser->setParent(&lcDisplay);
        }
        tmStringMap lcMeta;
        // With its dock gone the chooser names no plot, leaves the metadata empty, emits no
        // Changed on later edits and keeps its spin maximum at 0.
        QCOMPARE(lpChooser->GetPlotId(lcMeta), kNoPlotId);
        QVERIFY(lcMeta.isEmpty());
        QSignalSpy lcChanged(lpChooser, SIGNAL(Changed()));
        lpChooser->findChild<QComboBox*>("mpSourceCombo")->setCurrentIndex(3);
        lpChooser->findChild<QSpinBox*>("mpSpinBox1")->setValue(1);
        QCOMPARE(lcChanged.size(), 0);
        QCOMPARE(lpChooser->findChild<QSpinBox*>("mpSpinBox1")->maximum(), 0);
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot in turn, feeding
// every _data table to its test.
QTEST_MAIN(tcPlotSourceTest)
#include "plot_source_test.moc"
