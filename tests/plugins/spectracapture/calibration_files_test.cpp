// Calibration set files and spectrum files: the set's INI layout with typed floats, plain numbers
// read too, round trips, the refusal of every unusable file with the "ERROR!" box (the model, path
// and buttons left alone), the dock's "Set Reference...", "Load Cal Set..." and "CalibrationFile"
// setting, the reference dialog's save, and the spectrum file's lines.
#include "BadFiles.h"
#include "BadTargets.h"
#include "CalibrationSetFile.h"
#include "ReferenceCalibration.h"
#include "SpectralRig.h"
#include "SpectrumFile.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

namespace
{
using tmTable = tcWavelengthCalibration::tmPixelTable;
constexpr int kPixels = tcWavelengthCalibration::kPixelCount;
// Index into kNeon of the line NeonRow makes five times taller than the rest (20000 against 4000),
// so it stands out from every other peak.
constexpr int kNeonAnchor = 8;
// Line wavelengths in nm, one Gaussian peak each in NeonRow. At 0.072 nm per pixel from 530 nm,
// 534.1 lands near pixel 56.9, the anchor 585.2488 near 767.3 and 621.728 near 1274, past a
// 1024-pixel row.
const float kNeon[] = {534.1f,    540.05615f, 556.2767f, 565.6659f, 571.92255f, 574.8299f, 576.4419f, 580.44495f, 585.2488f,
                       588.1895f, 594.4834f,  597.5534f, 602.9997f, 607.4338f,  609.616f,  614.306f,  616.359f,  621.728f};

// A neon lamp spectrum at 0.072 nm per pixel from 530 nm, as integers of a camera row.
QVector<int> NeonRow(int anCols = kPixels)
{
    // Every column starts from a flat baseline of 100 counts; the peaks are added on top.
    QVector<int> lcRow(anCols, 100);
    for (int i = 0; i < anCols; ++i)
        for (int k = 0; k < int(sizeof kNeon / sizeof kNeon[0]); ++k)
        {
            // Distance of column i from the line's centre, in units of the 1.5-pixel width.
            // Example: 534.1 nm sits at (4.1 / 0.072) ≈ 56.94, so column 57 gets ldD ≈ 0.04.
            const double ldD = (i - (kNeon[k] - 530.0) / 0.072) / 1.5;
            // Sums the Gaussians of all lines into each column, rounding each contribution to the
            // nearest integer. A line off the end of the row adds next to nothing to the last
            // columns.
            lcRow[i] += int(std::lround((k == kNeonAnchor ? 20000.0 : 4000.0) * std::exp(-0.5 * ldD * ldD)));
        }
    return lcRow;
}

// Builds a model that calibrates from the synthetic row. The laser is set first because calibrate
// refuses while no line table is chosen, and 532 nm picks the table whose first line is 534.1.
// qFatal stops the whole run if this fails, since many tests compare against this model.
tcWavelengthCalibration CalibratedModel()
{
    tcWavelengthCalibration lcModel;
    lcModel.setLaserWavelength(532.0f);
    const QVector<int> lcRow = NeonRow();
    tmTable lcSpectrum{};
    for (int i = 0; i < kPixels; ++i) lcSpectrum[i] = float(lcRow[i]);
    if (!lcModel.calibrate(lcSpectrum)) qFatal("the neon spectrum does not calibrate");
    return lcModel;
}

// The {} initialisation zeroes the whole record. strncpy then stops at the field's size, so a
// model of that length or longer fills the field with no terminating zero.
TVXCameraHardware Hardware(const char* acModel, uint16_t anSerial)
{
    TVXCameraHardware lsHardware{};
    std::strncpy(lsHardware.ModelNumber, acModel, sizeof lsHardware.ModelNumber);
    lsHardware.SerialNumber = anSerial;
    return lsHardware;
}

// Truncate empties an existing file before writing. On a failed open, QVERIFY leaves only this
// helper; the calling test keeps running with the failure recorded.
void WriteText(const QString& acPath, const QByteArray& acText)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lcFile.write(acText);
}

// A set in plain numbers: laser line, then arrays of anEntries (values from afValue).
QByteArray PlainSet(const QByteArray& acLaser, int anEntries, const QByteArray& acOddValue = QByteArray(),
                    bool abGroup = true)
{
    // A set with no CalibrationParams group is exactly these two lines, which the "no
    // CalibrationParams" row relies on.
    QByteArray lcText = "[ReferenceCalibration]\nversion=1\n";
    if (!abGroup) return lcText;
    lcText += "[CalibrationParams]\n" + acLaser + "\n";
    // Writes both arrays in the settings array layout: 1-based "Name\i\Key=value" entries, then
    // "Name\size=n". Both arrays get the same numbers.
    for (const char* lcArray : {"PixelWavelengths", "PixelWaveNumbers"})
    {
        const QByteArray lcKey = QByteArray(lcArray) == "PixelWavelengths" ? "WaveLength" : "WaveNumber";
        for (int i = 1; i <= anEntries; ++i)
        {
            // Entry i holds 500 + i × 0.25: entry 1 is 500.25 and entry 1024 is 756. Only entry 5
            // is replaced, and only when acOddValue is given.
            const QByteArray lcValue = (i == 5 && !acOddValue.isEmpty()) ? acOddValue : QByteArray::number(500 + i * 0.25);
            lcText += QByteArray(lcArray) + "\\" + QByteArray::number(i) + "\\" + lcKey + "=" + lcValue + "\n";
        }
        lcText += QByteArray(lcArray) + "\\size=" + QByteArray::number(anEntries) + "\n";
    }
    return lcText;
}

// Returns an empty list when the file cannot be opened. SkipEmptyParts drops blank lines,
// including the one after the final line feed, so the counts below equal the lines of text.
QStringList FileLines(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(lcFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// Test cases for calibration sets and spectrum files; each _data slot supplies the rows for the
// slot of the same name.
class tcCalibrationFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so a remembered CalibrationFile or a set saved in the
    // calibration folder by one test cannot load into, or enable "Load Cal Set..." for, the next.
    // The rig here is built only to learn the folder's path.
    void init()
    {
        QSettings().clear();
        QDir(tcSpectralRig(false).mpDock->CalibrationFolder()).removeRecursively();
    }

    void setRoundTripWithTypedFloats()
    {
        QTemporaryDir lcDir;
        const tcWavelengthCalibration lcModel = CalibratedModel();
        const QString lcPath = lcDir.filePath(QStringLiteral("set.ini"));
        QString lcReason;
        tsCalibrationSetHeader lsHeader{QStringLiteral("Ne - 780nm Grating"), 532.0};
        // The header's text and wavelength come back as lightsrcsndgrating and wavelength lines,
        // as checked here and in referenceDialogFromTheDock.
        QVERIFY(WriteCalibrationSet(lcPath, Hardware("Orivo8000", 77), lsHeader, lcModel, lcReason));

        const QStringList lcLines = FileLines(lcPath);
        // The laser wavelength is stored as a typed float value rather than plain text; the exact
        // typed form is checked.
        QVERIFY(lcLines.contains(QStringLiteral("LaserWavelength=@Variant(\\0\\0\\0\\x87\\x44\\x5\\0\\0)")));
        QVERIFY(lcLines.contains(QStringLiteral("PixelWavelengths\\size=1024")));
        QVERIFY(lcLines.contains(QStringLiteral("model=Orivo8000")));
        QVERIFY(lcLines.contains(QStringLiteral("serial=77")));
        QVERIFY(lcLines.contains(QStringLiteral("lightsrcsndgrating=Ne - 780nm Grating")));

        tcWavelengthCalibration lcRead;
        QVERIFY2(ReadCalibrationSet(lcPath, lcRead, lcReason), qPrintable(lcReason));
        // The whole tables are compared for equality, so writing and reading must keep every float
        // exactly.
        QVERIFY(lcRead.PixelWavelengths() == lcModel.PixelWavelengths());
        QVERIFY(lcRead.PixelRamanShifts() == lcModel.PixelRamanShifts());
        QCOMPARE(lcRead.LaserWavelength(), 532.0f);
        QCOMPARE(lcRead.LineTable()[0], 534.1f); // the laser selected its lines
        QVERIFY(!lcRead.Calibrated());           // loading leaves the flag alone
    }

    // A model text that starts with the typed-value marker is written with the marker doubled: text.
    void setOfModelStartingWithMarker()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("at.ini"));
        QString lcReason;
        QVERIFY(WriteCalibrationSet(lcPath, Hardware("@Orivo", 5), {}, CalibratedModel(), lcReason));
        QVERIFY(FileLines(lcPath).contains(QStringLiteral("model=@@Orivo")));
        tcWavelengthCalibration lcRead;
        QVERIFY2(ReadCalibrationSet(lcPath, lcRead, lcReason), qPrintable(lcReason));
        // The doubled marker is read back as text and does not hide the tables, which still match
        // a fresh calibration.
        QVERIFY(lcRead.PixelWavelengths() == CalibratedModel().PixelWavelengths());
    }

    void setInPlainNumbers()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("plain.ini"));
        WriteText(lcPath, PlainSet("LaserWavelength=785", kPixels + 1)); // the extra entry is ignored
        tcWavelengthCalibration lcModel;
        QString lcReason;
        QVERIFY2(ReadCalibrationSet(lcPath, lcModel, lcReason), qPrintable(lcReason));
        QCOMPARE(lcModel.LaserWavelength(), 785.0f);
        // Index 0 comes from file entry 1: 500 + 0.25 = 500.25.
        QCOMPARE(lcModel.PixelWavelengths()[0], 500.25f);
        // Index 1023 comes from entry 1024: 500 + 1024 × 0.25 = 756. The stored shift is taken as
        // written rather than recomputed from the 785 nm laser.
        QCOMPARE(lcModel.PixelRamanShifts()[kPixels - 1], 756.0f);
    }

    void badSetsRefused_data()
    {
        // Only the "file" rows use content; the others make the path by other means in
        // badSetsRefused.
        QTest::addColumn<QByteArray>("content"); // empty: see "kind"
        QTest::addColumn<QString>("kind");       // "file", "missing", "directory", "fifo", "large"
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "missing" << "does not exist";
        QTest::newRow("directory") << QByteArray() << "directory" << "not a regular file";
        QTest::newRow("fifo") << QByteArray() << "fifo" << "not a regular file";
        // The file is one byte longer than kMaxCalibrationSetBytes (see the "large" branch below).
        QTest::newRow("over 4 MiB") << QByteArray() << "large" << "larger than";
        // The group header lacks its closing bracket, so the settings parser reports an error
        // status.
        QTest::newRow("settings error") << QByteArray("[CalibrationParams\nx=1\n") << "file" << "Error 2 loading file";
        QTest::newRow("no CalibrationParams") << PlainSet("", 0, {}, false) << "file" << "no group CalibrationParams";
        QTest::newRow("laser missing") << PlainSet("Other=1", kPixels) << "file" << "LaserWavelength";
        QTest::newRow("laser 0") << PlainSet("LaserWavelength=0", kPixels) << "file" << "LaserWavelength";
        QTest::newRow("laser nan") << PlainSet("LaserWavelength=nan", kPixels) << "file" << "LaserWavelength";
        // One entry short of the 1024 pixels.
        QTest::newRow("1023 entries") << PlainSet("LaserWavelength=785", kPixels - 1) << "file" << "holds 1023 entries";
        QTest::newRow("text value") << PlainSet("LaserWavelength=785", kPixels, "abc") << "file" << "entry 5";
        QTest::newRow("infinite value") << PlainSet("LaserWavelength=785", kPixels, "inf") << "file" << "entry 5";
        // A typed list whose count is damaged: the settings library would try to allocate it whole.
        QTest::newRow("typed value not a float")
            << PlainSet("LaserWavelength=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)", kPixels) << "file"
            << "line 4 holds a value that is not a number";
        // The same damaged typed value, written inside double quotes, must be caught as well.
        QTest::newRow("quoted typed value not a float")
            << PlainSet("LaserWavelength=\"@Variant(\\0\\0\\0\\t,\\xff)\"", kPixels) << "file"
            << "line 4 holds a value that is not a number";
        // The same behind an escaped marker in a later list item, and on a continued line.
        QTest::newRow("escaped typed list item")
            << PlainSet("LaserWavelength=785, \\x40Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)", kPixels)
            << "file" << "line 4 holds a value that is not a number";
        QTest::newRow("typed value on a continued line")
            << PlainSet("LaserWavelength=\\\n@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)", kPixels) << "file"
            << "line 4 holds a value that is not a number";
    }
    // Each row must fail inside LoadCalibrationFile with exactly one "ERROR!" warning naming both
    // the path and the cause. The dock's tables, CalibrationFile, both buttons and the file-name
    // label must stay as they were.
    void badSetsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir lcDir;
        QString lcPath = lcDir.filePath(QStringLiteral("bad.ini"));
        if (kind == QLatin1String("file")) WriteText(lcPath, content);
        if (kind == QLatin1String("directory")) QVERIFY(QDir().mkdir(lcPath));
        // A named pipe exists but is no regular file; the expected reason says so.
        if (kind == QLatin1String("fifo")) QCOMPARE(mkfifo(QFile::encodeName(lcPath).constData(), 0600), 0);
        // kMaxCalibrationSetBytes + 1 line feeds, one byte past the size limit.
        if (kind == QLatin1String("large")) WriteText(lcPath, QByteArray(int(kMaxCalibrationSetBytes) + 1, '\n'));

        tcSpectralRig lcRig(false);
        tcWavelengthCalibration& lrModel = lcRig.mpDock->Calibration();
        // Copies of the tables before the load, so an attempted load that changed them in place
        // would show.
        const tmTable lcWavelengths = lrModel.PixelWavelengths();
        const tmTable lcShifts = lrModel.PixelRamanShifts();
        QVERIFY(!lcRig.mpDock->LoadCalibrationFile(lcPath));
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        const tcScriptedPrompt::tsPrompt lsBox = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).at(0);
        QCOMPARE(lsBox.Title, QStringLiteral("ERROR!"));
        QVERIFY2(lsBox.Text.contains(lcPath) && lsBox.Text.contains(reason), qPrintable(lsBox.Text));
        QVERIFY(lrModel.PixelWavelengths() == lcWavelengths);
        QVERIFY(lrModel.PixelRamanShifts() == lcShifts);
        QVERIFY(lcRig.mpDock->CalibrationFile().isEmpty());
        QVERIFY(!lcRig.Enabled("WaveLengthsBtn"));
        QVERIFY(!lcRig.Enabled("RamanBtn"));
        QVERIFY(lcRig.Find<QLabel>("CalibrationFilenameLabel")->text().isEmpty());
    }

    // A set loaded by the dock: buttons, base name, title, shifts recomputed for the dock's laser;
    // saved as "CalibrationFile" and loaded again from the settings.
    void dockLoadsSetAndRemembersIt()
    {
        QTemporaryDir lcDir;
        const tcWavelengthCalibration lcModel = CalibratedModel();
        // The name has two dots and an upper-case ending. The label expected below is "lamp", the
        // part before the first dot.
        const QString lcPath = lcDir.filePath(QStringLiteral("lamp.v2.INI"));
        QString lcReason;
        QVERIFY(WriteCalibrationSet(lcPath, Hardware("Orivo8000", 1), {}, lcModel, lcReason));
        {
            tcSpectralRig lcRig(false);
            lcRig.LoadSettings();
            // The laser is changed before loading, so the shifts must be computed from the loaded
            // wavelengths and 785 nm, not taken from the file.
            lcRig.Find<QDoubleSpinBox>("LaserWaveLength")->setValue(785.0);
            lcRig.mPrompt.AnswerOpenFile(lcPath); // ends with the ending in capitals: used as it is
            lcRig.mpDock->onLoadCalibSettings(); // the button waits for a set in the calibration folder
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eOpenFile), 1);
            QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eOpenFile).at(0).Title,
                     QStringLiteral("Select a calibration settings file"));
            QCOMPARE(lcRig.mpDock->CalibrationFile(), lcPath);
            QVERIFY(lcRig.Enabled("WaveLengthsBtn") && lcRig.Enabled("RamanBtn"));
            QCOMPARE(lcRig.Find<QLabel>("CalibrationFilenameLabel")->text(), QStringLiteral("lamp"));
            QCOMPARE(lcRig.mpDock->windowTitle(), lcPath);
            const tcWavelengthCalibration& lrModel = lcRig.mpDock->Calibration();
            QVERIFY(lrModel.PixelWavelengths() == lcModel.PixelWavelengths());
            // Expected shift at pixel 300 is 1e7 / 785 ≈ 12738.85 cm^-1 minus 1e7 divided by that
            // pixel's wavelength, each term rounded to float as it is built.
            const float lfExpected = float(1.0 / (785.0 * 1e-7)) - float(1e7 / lcModel.PixelWavelengths()[300]);
            QCOMPARE(lrModel.PixelRamanShifts()[300], lfExpected);

            QSettings lcSettings;
            lcSettings.beginGroup(QLatin1String(kDockGroup));
            // SaveSettings writes into the group already opened on lcSettings, so the key is read
            // back without a prefix.
            lcRig.mpDock->SaveSettings(lcSettings);
            QCOMPARE(lcSettings.value(QStringLiteral("CalibrationFile")).toString(), lcPath);
        }
        // The first rig has gone out of scope. This one must find the set only through the
        // CalibrationFile value that the callback puts into the settings it loads.
        tcSpectralRig lcRestarted(false);
        lcRestarted.LoadSettings([&](QSettings& arSettings) {
            arSettings.setValue(QStringLiteral("CalibrationFile"), lcPath);
        });
        QCOMPARE(lcRestarted.mpDock->CalibrationFile(), lcPath);
        QVERIFY(lcRestarted.mpDock->Calibration().PixelWavelengths() == lcModel.PixelWavelengths());
        QVERIFY(lcRestarted.Enabled("RamanBtn"));
    }

    void loadAppendsIniEnding()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("lamp.ini"));
        QString lcReason;
        QVERIFY(WriteCalibrationSet(lcPath, Hardware("x", 1), {}, CalibratedModel(), lcReason));
        tcSpectralRig lcRig(false);
        // The answer has no ending; the dock adds ".ini" and so finds lamp.ini.
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath(QStringLiteral("lamp")));
        lcRig.mpDock->onLoadCalibSettings();
        QCOMPARE(lcRig.mpDock->CalibrationFile(), lcPath);
        lcRig.mPrompt.AnswerOpenFile(QString()); // cancelled: nothing changes
        lcRig.mpDock->onLoadCalibSettings();
        QCOMPARE(lcRig.mpDock->CalibrationFile(), lcPath);
    }

    // "Load Cal Set..." offers itself when the calibration folder holds a set, and after the
    // reference dialog closed; the dialog calibrates the dock's model from row 0 of the raw image
    // (of a longer row the first 1024 values) and saves the set under the camera's model name.
    void referenceDialogFromTheDock()
    {
        tcSpectralRig lcRig(true);
        // init emptied the calibration folder, so there is no set to offer yet.
        QVERIFY(!lcRig.Enabled("LoadSettingsBtn"));
        // A row of 2048 values. Lines past pixel 1023 (from about 603.7 nm on) appear only in its
        // second half, which the dialog is expected to ignore.
        QVector<int> lcRow = NeonRow(2 * kPixels);
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_BINNED, 0, 1, lcRow.size());
        for (int i = 0; i < lcRow.size(); ++i) lcImage.Pixels[i] = lcRow[i];
        lcRig.Deliver(lcImage);

        const QString lcFolder = lcRig.mpDock->CalibrationFolder();
        // Folder plus a bare name: the file appears as neon.ini, as read below.
        lcRig.mPrompt.AnswerSaveFile(lcFolder + QStringLiteral("neon"));
        // Plays the modal dialog: sets 532 nm and combo index 2, calibrates, saves, then closes it
        // as rejected. The file read below shows that index 2 wrote the "Xe - 850nm Grating" text.
        lcRig.mPrompt.AnswerModal([](QDialog& arDialog) {
            arDialog.findChild<QDoubleSpinBox*>(QStringLiteral("Wavelength"))->setValue(532.0);
            arDialog.findChild<QComboBox*>(QStringLiteral("SetCalibCombo"))->setCurrentIndex(2);
            arDialog.findChild<QPushButton*>(QStringLiteral("CalibrateButton"))->click();
            arDialog.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
            return int(QDialog::Rejected);
        });
        lcRig.Click("SetReferenceBtn");
        // Exactly one information message, reporting success.
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation),
                 QStringList{QStringLiteral("Calibration|\n    Success     ")});
        const tcScriptedPrompt::tsPrompt lsSave = lcRig.mPrompt.Prompts(tcScriptedPrompt::eSaveFile).at(0);
        QCOMPARE(lsSave.Title, QStringLiteral("Save calibrations settings to file"));
        // The save dialog proposes the camera's model name inside the calibration folder, with an
        // ini filter.
        QCOMPARE(QFileInfo(lsSave.Text).fileName(), QString::fromLatin1(kRigModel));
        QCOMPARE(QFileInfo(lsSave.Text).absolutePath(), QFileInfo(lcFolder).absolutePath());
        QCOMPARE(lsSave.Detail, QStringLiteral("ini Files (*.ini)"));
        // The dock's own model was calibrated, not a copy held by the dialog.
        QVERIFY(lcRig.mpDock->Calibration().Calibrated());
        QVERIFY(lcRig.Enabled("LoadSettingsBtn") && lcRig.Enabled("WaveLengthsBtn") && lcRig.Enabled("RamanBtn"));

        const QStringList lcLines = FileLines(lcFolder + QStringLiteral("neon.ini"));
        QVERIFY(lcLines.contains(QStringLiteral("lightsrcsndgrating=Xe - 850nm Grating")));
        QVERIFY(lcLines.contains(QStringLiteral("wavelength=532")));
        tcSpectralRig lcSecond(false);
        // A fresh rig finds neon.ini in the folder and enables the button from the start.
        QVERIFY(lcSecond.Enabled("LoadSettingsBtn")); // the folder holds a set now
    }

    void referenceDialogFailsAndKeeps()
    {
        tcSpectralRig lcRig(false);
        lcRig.mPrompt.AnswerModal([](QDialog& arDialog) {
            arDialog.findChild<QPushButton*>(QStringLiteral("CalibrateButton"))->click();
            return int(QDialog::Rejected);
        });
        const tmTable lcBefore = lcRig.mpDock->Calibration().PixelWavelengths();
        lcRig.Click("SetReferenceBtn"); // before any image: an empty spectrum
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation),
                 QStringList{QStringLiteral("Calibration|\n    Failed     ")});
        // The failed calibration leaves the wavelengths exactly as before.
        QVERIFY(lcRig.mpDock->Calibration().PixelWavelengths() == lcBefore);
    }

    void defaultSetNames_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QByteArray("Orivo8000") << "Orivo8000";
        // Dots and slashes are dropped, leaving "xy".
        QTest::newRow("path parts") << QByteArray("../x/y") << "xy";
        // Nothing usable is left, so the fallback name "calibration" is used.
        QTest::newRow("nothing left") << QByteArray("../") << "calibration";
        // With no terminating zero in the field, the name stops at 16 characters.
        QTest::newRow("full field, no end") << QByteArray("ABCDEFGHIJKLMNOPQRS") << "ABCDEFGHIJKLMNOP";
        // The space is dropped; letters, dash and underscore stay.
        QTest::newRow("dash and underscore kept") << QByteArray("a-b_c d") << "a-b_cd";
    }
    void defaultSetNames()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, name);
        TVXCameraHardware lsHardware{};
        // Copies at most the field's size and adds no terminator; the {} initialisation leaves the
        // rest of the field zero for shorter models.
        std::memcpy(lsHardware.ModelNumber, model.constData(),
                    std::min(size_t(model.size()), sizeof lsHardware.ModelNumber));
        QCOMPARE(DefaultSetName(lsHardware), name);
    }

    void iniEnding()
    {
        // The ending is matched case-insensitively (".INI" is kept), and only the final suffix
        // counts, so ".ini.txt" still gets ".ini" added.
        QCOMPARE(WithIniSuffix(QStringLiteral("/a/b")), QStringLiteral("/a/b.ini"));
        QCOMPARE(WithIniSuffix(QStringLiteral("/a/b.INI")), QStringLiteral("/a/b.INI"));
        QCOMPARE(WithIniSuffix(QStringLiteral("/a/b.ini.txt")), QStringLiteral("/a/b.ini.txt.ini"));
    }

    void saveFailureWarns()
    {
        QTemporaryDir lcDir;
        tcSpectralRig lcRig(false);
        // The dialog is built directly on the dock's model with the dock as parent, so its prompts
        // are the rig's scripted ones.
        tcReferenceCalibration lcDialog(lcDir.path(), Hardware("Orivo8000", 1), {}, lcRig.mpDock->Calibration(),
                                        lcRig.mpDock);
        // The dialog is marked as having unsaved changes; a failed save must keep the mark
        // (checked below).
        lcDialog.setWindowModified(true);
        // A plain file where the folder should be: the set cannot be written.
        WriteText(lcDir.filePath(QStringLiteral("plain")), "x");
        // "plain" is a file, so "plain/set.ini" cannot be created. The warning names the path with
        // ".ini" already added.
        lcRig.mPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("plain/set")));
        lcDialog.onSave();
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).at(0).Text.contains(QStringLiteral("plain/set.ini")));
        QVERIFY(lcDialog.isWindowModified());
        lcRig.mPrompt.AnswerSaveFile(QString()); // cancelled: nothing written, nothing said
        lcDialog.onSave();
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
    }

    // The spectrum file's text (TZ is UTC for the tests: the time line is fixed in form).
    void spectrumText_data()
    {
        // calibrated picks CalibratedModel or a default model; values is the length of the value
        // row; lines counts the text lines, three of them header lines.
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<int>("values");
        QTest::addColumn<int>("activeCols");
        QTest::addColumn<int>("lines");
        // 6 values give 3 + 6 = 9 lines.
        QTest::newRow("uncalibrated") << false << 6 << 6 << 9;
        QTest::newRow("before any image") << false << 0 << 0 << 3;
        // A wide active area without values still yields only the header.
        QTest::newRow("corrected row missing") << false << 0 << 1024 << 3;
        // 2048 values against a calibrated model give 3 + 1024 lines, one per calibrated pixel.
        QTest::newRow("wider than the calibration") << true << 2048 << 2048 << 3 + kPixels;
    }
    void spectrumText()
    {
        QFETCH(bool, calibrated);
        QFETCH(int, values);
        QFETCH(int, activeCols);
        QFETCH(int, lines);
        const tcWavelengthCalibration lcModel = calibrated ? CalibratedModel() : tcWavelengthCalibration();
        QVector<int> lcValues(values);
        // Value i is 10 × i − 7: −7 at pixel 0, 43 at pixel 5, 9993 at pixel 1000.
        for (int i = 0; i < values; ++i) lcValues[i] = 10 * i - 7;
        const QStringList lcLines = QString::fromUtf8(SpectrumFileText(Hardware("Orivo8000", 65535), lcModel, lcValues,
                                                                       activeCols))
                                        .split(QLatin1Char('\n'));
        // The split yields one item more than there are lines, since the text ends with a line
        // feed.
        QCOMPARE(lcLines.size(), lines + 1);
        QVERIFY(lcLines.last().isEmpty()); // every line ends with a line feed
        // Either of two forms of the saved time is accepted: a day padded with a space to two
        // places, or a day of one or two digits.
        QVERIFY(QRegularExpression(QStringLiteral("^# Saved \"\\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\"$"))
                    .match(lcLines[0]).hasMatch() ||
                QRegularExpression(QStringLiteral("^# Saved \"\\w{3} \\w{3} \\d{1,2} \\d\\d:\\d\\d:\\d\\d \\d{4}\"$"))
                    .match(lcLines[0]).hasMatch());
        QCOMPARE(lcLines[1], QStringLiteral("# Sensor: Orivo8000 SN: 65535"));
        QCOMPARE(lcLines[2], QStringLiteral("X,WL,WN,Value"));
        if (!calibrated && values > 0)
        {
            // With no calibration, the WL and WN columns repeat the pixel index.
            QCOMPARE(lcLines[3], QStringLiteral("0,0,0,-7"));
            QCOMPARE(lcLines[8], QStringLiteral("5,5,5,43"));
        }
        if (calibrated)
        {
            // Six significant digits, as Qt's text stream writes numbers.
            const float lfWavelength = lcModel.PixelWavelengths()[1000];
            const QStringList lcFields = lcLines[3 + 1000].split(QLatin1Char(','));
            QCOMPARE(lcFields[1], QString::number(double(lfWavelength), 'g', 6));
            QCOMPARE(lcFields[2], QString::number(double(lcModel.PixelRamanShifts()[1000]), 'g', 6));
            QCOMPARE(lcFields[3], QStringLiteral("9993"));
        }
    }

    void spectrumFromTheDock()
    {
        QTemporaryDir lcDir;
        tcSpectralRig lcRig(true);
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 5, 2, 8);
        lcImage.Pixels[3] = 99;
        lcRig.Deliver(lcImage);
        const QString lcPath = lcDir.filePath(QStringLiteral("spectrum.csv"));
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.Click("SaveBtn");
        const tcScriptedPrompt::tsPrompt lsSave = lcRig.mPrompt.Prompts(tcScriptedPrompt::eSaveFile).at(0);
        QCOMPARE(lsSave.Title, QStringLiteral("Save Specrometer Data"));
        // The first save proposes no folder; the second proposes the one used here.
        QCOMPARE(lsSave.Text, QString());
        QCOMPARE(lsSave.Detail, QStringLiteral("CSV Files (*.csv)"));
        QStringList lcLines = FileLines(lcPath);
        // Three header lines plus eight data lines.
        QCOMPARE(lcLines.size(), 3 + 8);
        QVERIFY2(QRegularExpression(QStringLiteral("^# Sensor: %1 SN: \\d+$").arg(QLatin1String(kRigModel)))
                     .match(lcLines[1])
                     .hasMatch(),
                 qPrintable(lcLines[1]));
        QCOMPARE(lcLines[3 + 3], QStringLiteral("3,3,3,99"));

        // With the background subtraction checked and no corrected image yet: the header only.
        lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.Click("SaveBtn");
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eSaveFile).at(1).Text, lcDir.path()); // the folder last used
        QCOMPARE(FileLines(lcPath).size(), 3);

        // A file that cannot be written is reported.
        lcRig.mPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("no/such/folder.csv")));
        lcRig.Click("SaveBtn");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).at(0).Text.contains(QStringLiteral("no/such/folder.csv")));

        // A bare name is written as a CSV file.
        lcRig.mPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("spec1")));
        lcRig.Click("SaveBtn");
        // Only spec1.csv exists, and no further warning was raised.
        QVERIFY(!QFile::exists(lcDir.filePath(QStringLiteral("spec1"))));
        QCOMPARE(FileLines(lcDir.filePath(QStringLiteral("spec1.csv"))).size(), 3);
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
    }

    void spectrumNotFullyWritten()
    {
        QString lcReason;
        // /dev/full accepts the open and refuses the bytes.
        if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full");
        // The write fails, and the reason names the path.
        QVERIFY(!WriteSpectrumFile(QStringLiteral("/dev/full"), QByteArray(100000, 'x'), lcReason));
        QVERIFY(lcReason.contains(QStringLiteral("/dev/full")));
    }

    // A set no reader may take is refused at once, the model unchanged and the cause named.
    void badSetFilesRefusedAtOnce_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        // The rows, with their Kind and expected Reason, come from AddBadFileRows.
        AddBadFileRows();
    }
    void badSetFilesRefusedAtOnce()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcGood = lcDir.filePath(QStringLiteral("good.ini"));
        QString lcReason;
        QVERIFY(WriteCalibrationSet(lcGood, Hardware("Orivo8000", 1), {}, CalibratedModel(), lcReason));
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.ini"));
        // The bad file is built from the bytes of a good set, with kMaxCalibrationSetBytes + 1
        // passed as the oversize length.
        tcBadFile lcBad(teBadFile(Kind), lcPath, ReadTestFile(lcGood), kMaxCalibrationSetBytes + 1);
        QVERIFY(lcBad.IsMade());
        tcWavelengthCalibration lcModel;
        // For these kinds the path first reads as a good set and loads. After Swap, the second
        // read must fail and keep the laser wavelength of the first load.
        if (lcBad.ReadsGoodFirst())
        {
            QVERIFY2(ReadCalibrationSet(lcPath, lcModel, lcReason), qPrintable(lcReason));
            QVERIFY(lcBad.Swap());
        }
        const float lrBefore = lcModel.LaserWavelength();
        QVERIFY(!ReadCalibrationSet(lcPath, lcModel, lcReason));
        QVERIFY2(lcReason.contains(lcPath) && lcReason.contains(Reason), qPrintable(lcReason));
        QCOMPARE(lcModel.LaserWavelength(), lrBefore);
    }

    // Sets and spectrum files are saved whole or not at all; a target that is no regular file stays.
    void badSaveTargetsKeepTheOldFile_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        QTest::addColumn<bool>("Spectrum");
        for (const bool lbSpectrum : {false, true})
        {
            const char* lcWhat = lbSpectrum ? "spectrum" : "set";
            // Six target kinds, each for sets and for spectra. Only eTargetDamaged expects the
            // save to succeed.
            const QList<QPair<int, bool>> lcRows{{eTargetFifo, false},  {eTargetDevice, false},
                                                 {eTargetDevFull, false}, {eTargetDamaged, true},
                                                 {eTargetReadOnlyFolder, false}, {eTargetFullDisk, false}};
            for (const auto& lrRow : lcRows)
                QTest::addRow("%s target %d", lcWhat, lrRow.first) << lrRow.first << lrRow.second << lbSpectrum;
        }
    }
    void badSaveTargetsKeepTheOldFile()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QFETCH(bool, Spectrum);
        QTemporaryDir lcDir;
        QString lcReason;
        QString lcPath;
        bool lbSaved = false;
        bool lbUnchanged = false;
        {
            // Each target starts with the old contents "[Old]\nx=1\n" at out.ini, or in the place
            // the target kind chooses.
            tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("out.ini"), "[Old]\nx=1\n");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lbSaved = Spectrum ? WriteSpectrumFile(lcPath, QByteArray("X,WL,WN,Value\n"), lcReason)
                               : WriteCalibrationSet(lcPath, Hardware("Orivo8000", 1), {}, CalibratedModel(), lcReason);
            // Checked while the target still exists, before its destructor runs.
            lbUnchanged = lcTarget.Unchanged();
        }
        QCOMPARE(lbSaved, Saved);
        if (!Saved)
        {
            // On a refused save, the old file must be unchanged and the reason must name the path.
            QVERIFY(lbUnchanged);
            QVERIFY2(lcReason.contains(lcPath), qPrintable(lcReason));
            return;
        }
        // Only a saved set is read back; a spectrum file is not a set.
        if (Spectrum) return;
        tcWavelengthCalibration lcModel;
        QVERIFY2(ReadCalibrationSet(lcPath, lcModel, lcReason), qPrintable(lcReason));
    }
};

// Creates the application object the widget-based tests need, then runs every slot above.
QTEST_MAIN(tcCalibrationFilesTest)
#include "calibration_files_test.moc"
