// The spectral dock's bin codes reach the image: against a simulated spectral camera whose rows
// differ, the dock's default bin list gives the sum of sensor rows 50 to 58, and an edited list
// gives the sums it names.
#include "PravixWidget.h"
#include "SpectralViewer.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::vector<int>>)

namespace
{

// Pixel (r, c) of the camera's picture names its row and column.
int PicturePixel(int anRow, int anCol)
{
    return anRow * 1000 + anCol;
}
} // namespace

class tcBinCodesViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(AppendSpectralPluginGroups());
    }

    void TheBinCodesSayWhichRowsAreSummed_data()
    {
        QTest::addColumn<QVariant>("bins"); // invalid: the dock's default list
        QTest::addColumn<std::vector<std::vector<int>>>("summed"); // per image row
        std::vector<int> lcDefault;
        for (int r = 50; r <= 58; ++r) lcDefault.push_back(r);
        QTest::newRow("default list") << QVariant() << std::vector<std::vector<int>>{lcDefault};
        // Sum 10 and 11, Send 12; Discard 20; Sum 30, Bin 31, Sum 32, Send 33; the rest Bin, each
        // Bin row shifted into the row being built: rows 0 to 11, then 21 to 32.
        QStringList lcEdited;
        for (int r = 0; r < kSimSpectralRows; ++r)
        {
            const bool lbSum = r == 10 || r == 11 || r == 30 || r == 32;
            lcEdited << QString::number(lbSum ? 4 : r == 12 || r == 33 ? 5 : r == 20 ? 6 : 0);
        }
        std::vector<int> lcFirst;
        for (int r = 0; r <= 11; ++r) lcFirst.push_back(r);
        std::vector<int> lcSecond;
        for (int r = 21; r <= 32; ++r) lcSecond.push_back(r);
        QTest::newRow("edited list") << QVariant(lcEdited) << std::vector<std::vector<int>>{lcFirst, lcSecond};
    }
    void TheBinCodesSayWhichRowsAreSummed()
    {
        QFETCH(QVariant, bins);
        QFETCH(std::vector<std::vector<int>>, summed);
        mpHarness = std::make_unique<tcViewerHarness>(SpectralConfig());
        tmSimPicture lcPicture(size_t(kSimSpectralRows) * kSimSpectralCols);
        for (int r = 0; r < kSimSpectralRows; ++r)
            for (int c = 0; c < kSimSpectralCols; ++c) lcPicture[size_t(r) * kSimSpectralCols + c] = PicturePixel(r, c);
        mpHarness->Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.Pictures = MakeSimPictures({lcPicture});
                arState.HeartbeatPeriodMs = 0; // the reads need no cooled camera
            });
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        QTRY_VERIFY_WITH_TIMEOUT(mpHarness->FindPlugin(QLatin1String(kDockName)), kWaitMs);
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QSettings& lrSettings = mpHarness->Settings();
        lrSettings.beginGroup(QLatin1String(kDockName));
        if (bins.isValid()) lrSettings.setValue(QStringLiteral("bins"), bins);
        mpDock->LoadSettings(lrSettings); // sends the codes
        lrSettings.endGroup();

        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        mpDock->findChild<QAbstractButton*>(QStringLiteral("AcquireSingleButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 1, kWaitMs);
        const tcIntCamImage lcImage = mpDock->GetImage(0);
        QCOMPARE(lcImage.ImageType, int(VX_IMAGE_TYPE_BINNED));
        QCOMPARE(lcImage.Rows, int(summed.size()));
        for (int i = 0; i < lcImage.Rows; ++i)
        {
            const QVector<int> lcRow = lcImage.GetRow(i);
            for (const int lnCol : {0, 517, kSimSpectralCols - 1})
            {
                int lnWant = 0;
                for (const int lnRow : summed[size_t(i)]) lnWant += PicturePixel(lnRow, lnCol);
                QCOMPARE(lcRow.value(lnCol), lnWant);
            }
        }
    }

    void cleanup() { mpHarness.reset(); }

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
};

VX_VIEWER_TEST_MAIN(tcBinCodesViewerTest, {"connectdock", "spectracapture"}, {"Connection"})

#include "e2e_bin_codes_viewer_test.moc"
