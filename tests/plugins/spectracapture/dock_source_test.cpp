// The spectral dock as image and plot source: plot ids with their titles and labels, spectra
// against pixels, wavelength and Raman shift, the laser presets, the plot chooser, and the
// background measurement and subtraction with the images each image announces.
#include "PlotChooserWidget.h"
#include "SpectralRig.h"
#include "SpectralSnapshotPlotChooser.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{
// Plot ids pack a kind and an index as kind + 256 * index, so {3, 1} gives 3 + 256 = 259 and {2,
// 300} gives 2 + 76800 = 76802.
constexpr int kRowKind = 1;
constexpr int kColumnKind = 2;
constexpr int kCorrectedRowKind = 3;
// The width of the calibration's pixel tables; a row wider than this is cut to it once the units
// are wavelength or Raman shift.
constexpr int kSpectrumCols = 1024;

// One EncodePlotId case: the units set before encoding, the parameters passed, the id expected
// back (-1 for a rejected request) and the title and x-label expected in the metadata.
struct tsEncodeCase
{
    const char* Name;
    int Units; // 0 pixels, 1 wavelength, 2 Raman shift
    QVector<int> Params;
    int Id;
    const char* Title; // nullptr: only "y-label" is set
    const char* XLabel;
};

// A spectrum image: one row of acValues (binned), or the values in row 0 of a taller frame (area).
tcIntCamImage Spectrum(int anType, const QVector<int>& acValues, int anRows = 1)
{
    // The image starts as all zeros, and only the first acValues.size() pixels are written, so any
    // rows after row 0 stay 0.
    tcIntCamImage lcImage = FlatImage(anType, 0, anRows, acValues.size());
    for (int c = 0; c < acValues.size(); ++c)
        lcImage.Pixels[c] = acValues.at(c);
    return lcImage;
}

QVector<double> Values(const QVarLengthArray<double, 256>& acValues)
{
    // Copies the plot arrays into a QVector so QCOMPARE can compare them with a list of expected
    // values.
    return QVector<double>(acValues.begin(), acValues.end());
}
} // namespace

// Each slot builds its own tcSpectralRig, so units, presets and backgrounds set in one slot never
// reach another.
class tcDockSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void PlotIdsWithTitlesAndLabels()
    {
        // The expected Raman label ends in "cm", a superscript minus and a superscript one.
        const QString kRaman = QStringLiteral("Raman Shift (cm") + QChar(0x207B) + QChar(0x00B9) + ")";
        const tsEncodeCase kCases[] = {
            {"raw spectrum", 0, {1, 0}, 1, "Spectrum 0", "Column"},
            {"corrected spectrum, wavelength", 1, {3, 1}, 259, "Spectrum 1 (Bckgnd Sub)", "Wavelength (nm)"},
            {"raw column", 2, {2, 300}, 76802, "Col 300", "Row"},
            {"corrected column", 1, {4, 2}, 516, "Col 2 (Bckgnd Sub)", "Row"},
            {"unknown kind", 0, {5, 1}, -1, nullptr, nullptr},
            {"one parameter", 0, {1}, -1, nullptr, nullptr},
        };
        for (const tsEncodeCase& lrCase : kCases)
        {
            // A fresh rig per case keeps the units chosen for one case from changing the x-label
            // of the next.
            tcSpectralRig lcRig(false);
            // The wavelength and Raman buttons come with a calibration; their slots set the units.
            if (lrCase.Units == 1) lcRig.mpDock->onWaveLengths();
            if (lrCase.Units == 2) lcRig.mpDock->onRamanShift();
            tmStringMap lcMeta;
            QVERIFY2(lcRig.mpDock->EncodePlotId(lrCase.Params, lcMeta) == lrCase.Id, lrCase.Name);
            // Only a pair of parameters is encoded; a single parameter gives -1 and leaves the
            // metadata empty.
            if (lrCase.Params.size() != 2)
            {
                QVERIFY2(lcMeta.isEmpty(), lrCase.Name);
                continue;
            }
            QVERIFY2(lcMeta.value("y-label") == "Intensity", lrCase.Name);
            // With a null Title the comparison is against an empty string, so the unknown kind
            // must set neither a title nor an x-label.
            QVERIFY2(lcMeta.value("title") == QLatin1String(lrCase.Title), lrCase.Name);
            QVERIFY2(lcMeta.value("x-label") == QLatin1String(lrCase.XLabel), lrCase.Name);
        }
        tcSpectralRig lcRig(false);
        lcRig.mpDock->onRamanShift();
        QCOMPARE(lcRig.mpDock->UnitsLabel(), kRaman);
        // 1026 is 2 + 256 * 4, so decoding gives the kind "2" and then the index "4".
        QCOMPARE(lcRig.mpDock->DecodePlotId(1026), (QStringList{"2", "4"}));
        QCOMPARE(lcRig.mpDock->DecodePlotId(76802), (QStringList{"2", "300"}));
    }

    void PlotDataOfRowsAndColumns()
    {
        tcSpectralRig lcRig(false);
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        // Before any image there is no row.
        QVERIFY(!lcRig.mpDock->GetPlotData(ComposePlotId(kRowKind, 0), lcX, lcY));

        // A 2-row, 3-column area image whose second row is all 0.
        lcRig.Deliver(Spectrum(VX_IMAGE_TYPE_AREA, {5, 6, 7}, 2));
        QVERIFY(lcRig.mpDock->GetPlotData(ComposePlotId(kRowKind, 0), lcX, lcY));
        QCOMPARE(Values(lcX), (QVector<double>{0, 1, 2}));
        QCOMPARE(Values(lcY), (QVector<double>{5, 6, 7}));
        // Column 1 is plotted against row numbers, so x is {0, 1} and y is row 0's 6 followed by
        // row 1's 0.
        QVERIFY(lcRig.mpDock->GetPlotData(ComposePlotId(kColumnKind, 1), lcX, lcY));
        QCOMPARE(Values(lcX), (QVector<double>{0, 1}));
        QCOMPARE(Values(lcY), (QVector<double>{6, 0}));
        // No corrected image yet: its values are 0, not undefined.
        QVERIFY(lcRig.mpDock->GetPlotData(ComposePlotId(kCorrectedRowKind, 0), lcX, lcY));
        QCOMPARE(Values(lcY), (QVector<double>{0, 0, 0}));
        // Row 2 and column 3 are one past the image's 2 rows and 3 columns, so both are refused.
        QVERIFY(!lcRig.mpDock->GetPlotData(ComposePlotId(kRowKind, 2), lcX, lcY));
        QVERIFY(!lcRig.mpDock->GetPlotData(ComposePlotId(kColumnKind, 3), lcX, lcY));
        // -256 + 1 decodes as kind 1 with index -1, which is refused just like an index that is
        // too large.
        QVERIFY(!lcRig.mpDock->GetPlotData(-256 + kRowKind, lcX, lcY)); // a negative index
    }

    void SpectraAgainstWavelengthAndRamanShift()
    {
        tcSpectralRig lcRig(false);
        // 1030 columns, six more than the calibration covers.
        QVector<int> lcValues(kSpectrumCols + 6, 3);
        lcRig.Deliver(Spectrum(VX_IMAGE_TYPE_BINNED, lcValues));
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        const int lnId = ComposePlotId(kRowKind, 0);
        QVERIFY(lcRig.mpDock->GetPlotData(lnId, lcX, lcY));
        QCOMPARE(lcX.size(), kSpectrumCols + 6); // pixels: the whole row

        // The calibration covers 1024 pixels: a wider spectrum is cut there.
        lcRig.mpDock->onRamanShift();
        QVERIFY(lcRig.mpDock->GetPlotData(lnId, lcX, lcY));
        QCOMPARE(lcX.size(), kSpectrumCols);
        QCOMPARE(lcY.size(), kSpectrumCols);
        tcWavelengthCalibration& lrCalibration = lcRig.mpDock->Calibration();
        for (int i = 0; i < kSpectrumCols; ++i)
            QCOMPARE(lcX[i], double(lrCalibration.PixelRamanShifts()[i]));
        QCOMPARE(lcX[5], 5.0); // uncalibrated: the tables count pixels

        // A laser change announces all plots; the same id gives the recomputed shifts.
        QSignalSpy lcPlots(lcRig.mpDock, SIGNAL(PlotReady(PravixWidget*, int)));
        tcWavelengthCalibration::tmPixelTable lcWavelengths;
        for (int i = 0; i < kSpectrumCols; ++i)
            lcWavelengths[i] = 800.0f + 0.1f * float(i);
        lrCalibration.SetPixelWavelengths(lcWavelengths);
        lcRig.Find<QDoubleSpinBox>("LaserWaveLength")->setValue(785.0);
        QCOMPARE(lcPlots.size(), 1);
        // Index -1 in PlotReady is the announcement of all plots at once.
        QCOMPARE(lcPlots.front().at(1).toInt(), -1);
        QVERIFY(lcRig.mpDock->GetPlotData(lnId, lcX, lcY));
        // The laser wavenumber in cm^-1: 785 nm is 785e-7 cm, giving about 12738.9.
        const float lfLaser = static_cast<float>(1.0 / (785.0 * 1e-7));
        for (int i : {0, 511, 1023})
        {
            // Raman shift = laser wavenumber - 1e7 / wavelength in nm; at pixel 0 this is 12738.9
            // - 12500 = 238.9.
            const float lfExpected = lfLaser - static_cast<float>(1e7 / lcWavelengths[i]);
            QCOMPARE(lcX[i], double(lfExpected));
        }
        QVERIFY(lcX[0] > 200.0 && lcX[0] < 250.0); // 800 nm against a 785 nm laser: about 239 cm^-1
        lcRig.mpDock->onWaveLengths();
        QVERIFY(lcRig.mpDock->GetPlotData(lnId, lcX, lcY));
        // Switching back to wavelengths plots the table itself, here 800 + 0.1 * 1023 = 902.3 nm
        // at the last pixel.
        QCOMPARE(lcX[1023], double(lcWavelengths[1023]));
    }

    void TheUnitsButtonsAnnounceTheirLabel()
    {
        tcSpectralRig lcRig(false);
        // The chooser is created only so that its Changed signal can be counted.
        std::unique_ptr<PlotChooserWidget> lpChooser(lcRig.mpDock->CreatePlotChooser(-1));
        QSignalSpy lcChanged(lpChooser.get(), SIGNAL(Changed()));
        QSignalSpy lcMeta(lcRig.mpDock, SIGNAL(PlotMetaData(PravixWidget*, tmStringMap)));
        QSignalSpy lcPlots(lcRig.mpDock, SIGNAL(PlotReady(PravixWidget*, int)));

        lcRig.mpDock->onRamanShift();
        QCOMPARE(lcChanged.size(), 1);
        // The laser group is enabled only with Raman shifts, since only they depend on the laser.
        QVERIFY(lcRig.Enabled("groupBoxWaveLength"));
        lcRig.mpDock->onWaveLengths();
        QCOMPARE(lcChanged.size(), 2);
        QVERIFY(!lcRig.Enabled("groupBoxWaveLength"));
        lcRig.Click("PixelsBtn");
        QCOMPARE(lcChanged.size(), 2); // pixels announce the label but no chooser change
        // Each of the three unit changes sends one metadata update and one PlotReady, and the last
        // update carries the pixel label "Column".
        QCOMPARE(lcMeta.size(), 3);
        QCOMPARE(lcMeta.last().at(1).value<tmStringMap>(), (tmStringMap{{"x-label", "Column"}}));
        QCOMPARE(lcPlots.size(), 3);
        QCOMPARE(lcRig.mpDock->DisplayUnits(), 0);
        QVERIFY(!lcRig.Find<QAbstractButton>("WaveLengthsBtn")->isChecked());
        QVERIFY(!lcRig.Find<QAbstractButton>("RamanBtn")->isChecked());
    }

    void TheLaserPresets()
    {
        tcSpectralRig lcRig(false);
        lcRig.LoadSettings(
            [](QSettings& arSettings)
            {
                arSettings.setValue("UiLaserWaveLen", 785.0f);
                arSettings.setValue("UiLaserWaveLen2", 532.0f);
                arSettings.setValue("WLButton2Label", "Green");
            });
        auto* lpLaser = lcRig.Find<QDoubleSpinBox>("LaserWaveLength");
        QCOMPARE(lpLaser->minimum(), 400.0);
        QCOMPARE(lpLaser->maximum(), 1200.0);
        QCOMPARE(lpLaser->value(), 785.0);
        // No label is stored for button A, so it shows "Stretch"; B shows the stored "Green".
        QCOMPARE(lcRig.Find<QAbstractButton>("WaveLengthABtn")->text(), QStringLiteral("Stretch"));
        QCOMPARE(lcRig.Find<QAbstractButton>("WaveLengthBBtn")->text(), QStringLiteral("Green"));
        QCOMPARE(lcRig.mpDock->Calibration().LaserWavelength(), 785.0f);

        lcRig.mpDock->onRamanShift(); // the presets are offered with Raman shifts
        lcRig.Click("WaveLengthBBtn");
        QCOMPARE(lpLaser->value(), 532.0);
        QCOMPARE(lcRig.mpDock->Calibration().LaserWavelength(), 532.0f);
        lpLaser->setValue(530.0); // edits preset B while B is chosen
        // While B is chosen, the spin box writes into preset B and leaves preset A at 785.
        QCOMPARE(lcRig.mpDock->PresetB(), 530.0f);
        QCOMPARE(lcRig.mpDock->PresetA(), 785.0f);

        // Pressing the chosen preset again changes nothing.
        QSignalSpy lcPlots(lcRig.mpDock, SIGNAL(PlotReady(PravixWidget*, int)));
        lcRig.Click("WaveLengthBBtn");
        QCOMPARE(lcPlots.size(), 0);
        lcRig.Click("WaveLengthABtn");
        QCOMPARE(lpLaser->value(), 785.0);
        QCOMPARE(lcPlots.size(), 1);

        // The group "saved" keeps this output apart from the keys loaded above.
        QSettings lcSaved;
        lcSaved.beginGroup("saved");
        lcRig.mpDock->SaveSettings(lcSaved);
        QCOMPARE(lcSaved.value("UiLaserWaveLen").toFloat(), 785.0f);
        QCOMPARE(lcSaved.value("UiLaserWaveLen2").toFloat(), 530.0f);
        // The default exposure of 20 and ShowInfo off are written even though they were never
        // loaded.
        QCOMPARE(lcSaved.value("ExposureTime").toInt(), 20);
        QCOMPARE(lcSaved.value("ShowInfo").toBool(), false);
        // The spin box's 400 to 1200 limits are not saved.
        QVERIFY(!lcSaved.contains("UiLaserWaveLenMin"));

        // Without presets: A from the calibration parameters' laser, B as A.
        tcSpectralRig lcOther(false);
        lcOther.LoadSettings([](QSettings& arSettings)
                             { arSettings.setValue("CalibrationParams/LaserWavelength", 633.0f); });
        QCOMPARE(lcOther.mpDock->PresetA(), 633.0f);
        QCOMPARE(lcOther.mpDock->PresetB(), 633.0f);
    }

    void TheChooserOffersTheReadOutRows()
    {
        tcSpectralRig lcRig(true);
        QVERIFY(lcRig.mnHandle >= 0);
        // The combo index is the plot kind minus 1, so a column id opens the chooser on index 1
        // with the spin box at index 7.
        std::unique_ptr<PlotChooserWidget> lpChooser(lcRig.mpDock->CreatePlotChooser(ComposePlotId(kColumnKind, 7)));
        auto* lpSpin = lpChooser->findChild<QSpinBox*>("mpSpinBox1");
        auto* lpCombo = lpChooser->findChild<QComboBox*>("mpSourceCombo");
        QCOMPARE(lpCombo->count(), 4);
        QCOMPARE(lpCombo->itemText(0), QStringLiteral("Row Data (raw)"));
        QCOMPARE(lpCombo->currentIndex(), 1);
        QCOMPARE(lpSpin->value(), 7);
        // In column mode the spin box spans the sensor's columns; in row mode, before any image,
        // it spans the sensor's rows.
        QCOMPARE(lpSpin->maximum(), kRigSensorCols - 1); // before any image: the sensor's
        lpCombo->setCurrentIndex(0);
        QCOMPARE(lpSpin->maximum(), kRigSensorRows - 1);

        // A binned spectrum is one read-out row of the sensor's 70: row 0 only.
        tcIntCamImage lcBinned = Spectrum(VX_IMAGE_TYPE_BINNED, QVector<int>(kSpectrumCols, 1), kRigSensorRows);
        // The pixel buffer holds the full sensor height, but the image claims one row; that claim
        // is what caps the spin box at 0.
        lcBinned.Rows = 1;
        lcRig.Deliver(lcBinned);
        lpSpin->setValue(0);
        QSignalSpy lcChanged(lpChooser.get(), SIGNAL(Changed()));
        lpCombo->setCurrentIndex(2);
        QCOMPARE(lpSpin->maximum(), 0);
        QCOMPARE(lcChanged.size(), 1);
        // A Refresh from the dock also makes the chooser report a change.
        emit lcRig.mpDock->Refresh();
        QCOMPARE(lcChanged.size(), 2);
        tmStringMap lcMeta;
        // Corrected-row mode at spin value 0 yields id 3, i.e. kind 3 with index 0.
        QCOMPARE(static_cast<tcSpectralSnapshotPlotChooser*>(lpChooser.get())->GetPlotId(lcMeta), 3);
        QCOMPARE(lcMeta.value("title"), QStringLiteral("Spectrum 0 (Bckgnd Sub)"));
    }

    void BackgroundAveragingAndSubtraction()
    {
        {
            tcSpectralRig lcRig(false);
            lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
            lcRig.Click("MeasureDarkCurrent"); // no camera: the read fails and the measurement ends
            QCOMPARE(lcRig.mHost.StatusTexts(),
                     QStringList{"Error: ReadCCD call failed (return value non-zero)"});
            QVERIFY(!lcRig.mpDock->Measurement().Measuring());
            QCOMPARE(lcRig.Label(), QStringLiteral("Background Invalid"));
        }
        // The camera's frames go nowhere; the test hands the dock its dark frames.
        tcSpectralRig lcRig(true);
        QSignalSpy lcImages(lcRig.mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcRig.Find<QSpinBox>("DarkFrames")->setValue(3);
        lcRig.Click("MeasureDarkCurrent");
        QVERIFY(lcRig.mpDock->Measurement().Measuring());
        QCOMPARE(lcRig.Label(), QStringLiteral("Measuring BG..."));
        QVERIFY(lcRig.mHost.LogLines().contains("Calling programROI() : 0"));
        // The 3 in the read call matches the DarkFrames value set above.
        QVERIFY(lcRig.mHost.LogLines().contains("Calling VXReadCCDArea(3,0) : 0"));
        // 10, 11, 13 average to 10, 10, 11.
        QList<int> lcAverages;
        // The running average truncates: 10, then 21 / 2 = 10, then 34 / 3 = 11.
        for (int lnValue : {10, 11, 13})
        {
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_BINNED, lnValue));
            // Image 2 holds the binned background as it has been averaged so far.
            const tcIntCamImage lcNoise = lcRig.mpDock->GetImage(2);
            QVERIFY(!lcNoise.Pixels.isEmpty());
            lcAverages.append(lcNoise.Pixels.at(0));
            if (lnValue == 10) QCOMPARE(lcRig.Label(), QStringLiteral("Measuring Frame 1"));
        }
        QCOMPARE(lcAverages, (QList<int>{10, 10, 11}));
        QCOMPARE(lcRig.Label(), QStringLiteral("Background Valid"));
        // The image that completes the background is its own corrected image.
        QCOMPARE(lcRig.mpDock->GetImage(4).Pixels.at(0), 13);
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_BINNED, 30));
        // 30 minus the background of 11 gives 19.
        QCOMPARE(lcRig.mpDock->GetImage(4).Pixels.at(0), 19);
        QList<int> lcIndexes;
        for (const QList<QVariant>& lrArgs : lcImages)
            lcIndexes.append(lrArgs.at(1).toInt());
        // Every frame announces raw image 0 and background image 2; once the background is
        // complete, each frame also announces corrected image 4.
        QCOMPARE(lcIndexes, (QList<int>{0, 2, 0, 2, 0, 2, 4, 0, 2, 4}));
    }

    void StopAndACameraChangeEndAMeasurement()
    {
        // Both a stop and the loss of the camera handle must end the measurement in the same
        // state.
        for (const bool lbStop : {true, false})
        {
            tcSpectralRig lcRig(true);
            lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
            lcRig.Find<QSpinBox>("DarkFrames")->setValue(3);
            lcRig.Click("MeasureDarkCurrent");
            // The first of the three requested frames.
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 10));
            QCOMPARE(lcRig.Label(), QStringLiteral("Measuring Frame 1"));
            if (lbStop)
                lcRig.mpDock->onAquireStop();
            else
                lcRig.mHost.SetCameraHandle(-1);
            QVERIFY(!lcRig.mpDock->Measurement().Measuring());
            QCOMPARE(lcRig.Label(), QStringLiteral("Background Invalid"));
            // Frames still on their way are not averaged in.
            lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 50));
            QVERIFY(!lcRig.mpDock->AreaBackground().Valid);
            // Image 1 keeps the single frame taken before the measurement ended, so the late 50
            // was not averaged in.
            QCOMPARE(lcRig.mpDock->GetImage(1).Pixels.at(0), 10);
        }
    }

    void ABackgroundOfOneFrameAndOtherImageTypes()
    {
        tcSpectralRig lcRig(true);
        QSignalSpy lcImages(lcRig.mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcRig.Click("MeasureDarkCurrent");
        // With DarkFrames left unchanged, this single area frame already makes the area background
        // valid.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 7));
        QVERIFY(lcRig.mpDock->AreaBackground().Valid);
        QCOMPARE(lcRig.mpDock->GetImage(3).Pixels.at(0), 7);
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 9));
        // 9 minus the area background of 7 gives 2.
        QCOMPARE(lcRig.mpDock->GetImage(3).Pixels.at(0), 2);

        // Another type goes through the binned background but announces only the raw image.
        lcImages.clear();
        VXAbortRead(lcRig.mnHandle); // the first measurement's read counts as finished
        lcRig.Click("MeasureDarkCurrent");
        QVERIFY(lcRig.mpDock->Measurement().Measuring());
        // A type that is neither area nor binned is averaged into the binned background.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_CUSTOM, 4));
        QVERIFY(lcRig.mpDock->BinnedBackground().Valid);
        QCOMPARE(lcImages.size(), 1);
        QCOMPARE(lcImages.front().at(1).toInt(), 0);

        // Windows that differ: the warning names this dock's subtraction; the image stays uncorrected.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^tcSpectralSnapshotDock::SubtractImages :Images are not the same "
                                                "dimension +L = 0,0 6x2 +  R = 0,0 6x4$"));
        // This frame's size differs from the area background's, as the warning's 6x2 and 6x4 show,
        // so corrected image 3 keeps the raw value 12.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 12, 4, 6, 0, 2));
        QCOMPARE(lcRig.mpDock->GetImage(3).Pixels.at(0), 12);
    }
};

QTEST_MAIN(tcDockSourceTest)
#include "dock_source_test.moc"
