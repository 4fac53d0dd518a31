// The CIS dock's binning and area rule against the simulated Rook7340 in the viewer's main window:
// the readout page's binning boxes make the camera's images smaller, each pixel the sum of its
// block; and the dock refuses exactly the areas the camera would refuse.
#include "CisAreaRule.h"
#include "CisTestConstants.h"
#include "DockSession.h"
#include "PravixWidget.h"
#include "SimCisSensor.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
// The area starts at column 64 and is 128 columns by 256 rows. The width is divisible by 64, and
// the 64 KiB area is accepted as small by the rule.
constexpr int kAreaStartRow = 16;
constexpr int kAreaStartCol = 64;
constexpr int kAreaCols = 128;
constexpr int kAreaRows = 256;

// Pixel (r, c) of the camera's picture: small enough that block sums stay within 16 bits.
int PicturePixel(int anRow, int anCol)
{
    // Values reach at most 1023 + 1023 = 2046, so even an 8-pixel block sums to at most 16368.
    return anRow + anCol;
}
} // namespace

class tcCisBinningViewerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    // Becomes null if the dock is destroyed, for example when the harness is reset.
    QPointer<PravixWidget> mpDock;
    // Filled by the session's callback, and only with images of index 0.
    QList<tcIntCamImage> mcImages;

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        return mpDock->findChild<tWidget*>(QLatin1String(acName));
    }

private slots:
    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "Rook7340";
        lsConfig.Rows = kSensorRows;
        lsConfig.Cols = kSensorCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        // Row-major over the whole sensor: pixel (r, c) sits at r * 1024 + c.
        tmSimPicture lcPicture(size_t(kSensorRows) * kSensorCols);
        for (int r = 0; r < kSensorRows; ++r)
            for (int c = 0; c < kSensorCols; ++c) lcPicture[size_t(r) * kSensorCols + c] = PicturePixel(r, c);
        mpHarness->Camera().UpdateState([&](tsSimState& arState) { arState.Pictures = MakeSimPictures({lcPicture}); });
        OpenDockSession(*mpHarness, kDockName, this, mpDock, [this](PravixWidget* apSource, int anIndex) {
            if (anIndex == 0) mcImages.append(apSource->GetImage(0));
        });
        // Without an open dock, Find would run on a null pointer.
        if (QTest::currentTestFailed()) return;
        // The binning boxes are disabled until the page has a camera, so the test waits for them.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QComboBox>("VerticalBinCB")->isEnabled(), kWaitMs);
    }

    void cleanup()
    {
        // Destroying the harness also ends the dock, which mpDock then shows as null.
        mpHarness.reset();
        mcImages.clear();
    }

    void BinningShrinksTheImageAndSumsItsBlocks_data()
    {
        QTest::addColumn<int>("verticalEntry"); // entries x1, x2, x4, x8
        QTest::addColumn<int>("horizontalEntry");
        QTest::newRow("x1 by x1") << 0 << 0;
        QTest::newRow("x2 rows by x4 columns") << 1 << 2;
        QTest::newRow("x8 rows by x1") << 3 << 0;
    }
    void BinningShrinksTheImageAndSumsItsBlocks()
    {
        QFETCH(int, verticalEntry);
        QFETCH(int, horizontalEntry);
        // The factor is 2 to the power of the entry: entry 2 gives 4.
        const int lnRowsPerPixel = 1 << verticalEntry;
        const int lnColsPerPixel = 1 << horizontalEntry;
        Find<QSpinBox>("startRow")->setValue(kAreaStartRow);
        Find<QSpinBox>("startCol")->setValue(kAreaStartCol);
        Find<QSpinBox>("endRow")->setValue(kAreaStartRow + kAreaRows - 1);
        Find<QSpinBox>("endCol")->setValue(kAreaStartCol + kAreaCols - 1);
        Find<QComboBox>("VerticalBinCB")->setCurrentIndex(verticalEntry);
        Find<QComboBox>("HorizontalBinCB")->setCurrentIndex(horizontalEntry);
        // Waits until the camera holds both factors, so the capture below is made with them.
        QTRY_VERIFY_WITH_TIMEOUT(mpHarness->Camera().State().SimpleBinning.A == uint32_t(lnRowsPerPixel) &&
                                     mpHarness->Camera().State().SimpleBinning.B == uint32_t(lnColsPerPixel),
                                 kWaitMs);

        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcImages.size(), 1, kWaitMs);
        const tcIntCamImage& lrImage = mcImages[0];
        // The area shrinks by the factors; for example, x2 by x4 gives 256 / 2 = 128 rows and 128
        // / 4 = 32 columns.
        QCOMPARE(lrImage.Rows, kAreaRows / lnRowsPerPixel);
        QCOMPARE(lrImage.Cols, kAreaCols / lnColsPerPixel);
        // Binning leaves the area's start where it was.
        QCOMPARE(lrImage.StartRow, kAreaStartRow);
        QCOMPARE(lrImage.StartCol, kAreaStartCol);
        // Checks the first pixel, the last one, and one inside the image.
        for (const auto& [lnRow, lnCol] : {std::pair<int, int>{0, 0}, {lrImage.Rows - 1, lrImage.Cols - 1}, {5, 3}})
        {
            // For (5, 3) at x2 by x4, the block is rows 26..27 and columns 76..79, so the sum is 4
            // * (26 + 27) + 2 * (76 + 77 + 78 + 79) = 832.
            int lnWant = 0;
            for (int r = 0; r < lnRowsPerPixel; ++r)
                for (int c = 0; c < lnColsPerPixel; ++c)
                    lnWant += PicturePixel(kAreaStartRow + lnRow * lnRowsPerPixel + r,
                                           kAreaStartCol + lnCol * lnColsPerPixel + c);
            // Pixels are indexed on the full active width, offset by the area's start row and
            // column.
            const int lnIndex = (lrImage.StartRow + lnRow) * lrImage.ActiveCols + lrImage.StartCol + lnCol;
            // value rather than at: an index past the end gives 0 and a failed comparison instead
            // of a crash.
            QCOMPARE(lrImage.Pixels.value(lnIndex), lnWant);
        }
    }

    void TheDockRefusesWhatTheCameraWouldRefuse()
    {
        const int kWidths[] = {1, 3, 32, 64, 96, 100, 128, 192, 200, 256, 320, 1000, 1024};
        const int kHeights[] = {1, 2, 3, 64, 255, 256, 512, 1000, 1023, 1024};
        // Each pair must be refused by the dock exactly when the simulated camera does not accept
        // it.
        for (const int lnWidth : kWidths)
            for (const int lnHeight : kHeights)
                QVERIFY2((CheckCisArea(lnWidth, lnHeight) == teCisArea::Refused) !=
                             SimCisAreaAccepted(uint32_t(lnWidth), uint32_t(lnHeight)),
                         qPrintable(QStringLiteral("%1 x %2").arg(lnWidth).arg(lnHeight)));
    }
};

// Loads the connection dock and the CIS plugin and opens both docks by their titles.
VX_VIEWER_TEST_MAIN(tcCisBinningViewerTest, {"connectdock", "ciscapture"}, {"Connection", "CIS Snapshot Control"})

#include "e2e_binning_viewer_test.moc"
