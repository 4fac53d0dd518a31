// The hardware page through the camera library against the simulated camera: how the record and
// the PID values are shown, what Send Data writes (the camera's own record with only the four
// service fields changed), the PID round trip, Send refused outside service mode and without a
// whole read of this camera's record, and the two warning boxes.
#include "FactoryRig.h"

#include "SimFaults.h"

#include <QFile>
#include <QTemporaryDir>

namespace
{
constexpr uint32_t kShortRecordBytes = 50; // a hardware reply cut to half a record

// Builds a record in which every field, the reserved bytes included, differs from zero, so a
// whole-struct memcmp against a fresh copy shows any byte the page changed; each call returns the
// same bytes, which is what WhatWasWritten and the send cases compare against.
TVXCameraHardware SampleRecord()
{
    TVXCameraHardware lsRecord{};
    // The model row must show exactly these sixteen characters, so the page stops at the field's
    // end rather than at a terminator.
    std::memcpy(lsRecord.ModelNumber, "ABCDEFGHIJKLMNOP", 16); // fills the field: no zero byte
    lsRecord.SerialNumber = 31337;
    // The manufacturer row expects U+00E4 here, so the page reads this byte as Latin-1.
    std::strcpy(lsRecord.Manufacturer, "Pr\xe4vix Optics"); // Latin-1 a-umlaut
    lsRecord.NumRows = kRigSensorRows;
    lsRecord.NumCols = kRigSensorCols;
    // Shown as "01.05" and 0x0A0B below as "10.11": the high and low bytes each appear as two
    // decimal digits.
    lsRecord.FpgaVersion = 0x0105;
    lsRecord.DspVersion = 0x0A0B;
    lsRecord.ThermistorBeta = 3950;
    lsRecord.TECMaxCurrentMa = 1500;
    lsRecord.MaskedRowsBottom = 2;
    lsRecord.MaskedRowsTop = 3;
    lsRecord.PixelWidthNm = 7400;
    lsRecord.PixelHeightNm = 5200;
    std::memset(lsRecord.Reserved72, 0xA5, sizeof lsRecord.Reserved72); // must come back as it was
    lsRecord.Reserved44[0] = 0x11;
    lsRecord.Reserved52[1] = 0x22;
    return lsRecord;
}

// Passed to every tcFactoryRig below; TheRowsShowTheRecord shows these values in the rows, so the
// sample is in the camera before the dock's first read.
void PutSample(tcSimCamera& arCamera)
{
    PutSimHardware(arCamera, SampleRecord());
    // All three values are exact in float, so the == checks in WhatWasWritten and the rows' "1.5",
    // "0.25", "-2" hold without tolerance.
    arCamera.UpdateState([](tsSimState& arState) { arState.Pid = {1.5f, 0.25f, -2.0f}; });
}

// Reads the record once more (a write still on its way would reach the camera before this request)
// and says what of the camera's record and PID values was written: empty when nothing was and
// the camera keeps the sample's.
QString WhatWasWritten(tcFactoryRig& arRig)
{
    arRig.Click("GetDataButton");
    // Callers clear the received counts before Send, so this waits only for the read just clicked.
    if (!arRig.AwaitReceived(kSimGetHardwareInfo, 1)) return QStringLiteral("no answer to the last read");
    QStringList lcWritten;
    // Any write counts, even one that carried the same bytes back.
    if (arRig.Camera().ReceivedCount(kSimSetHardwareInfo) != 0) lcWritten << "a hardware record write";
    if (arRig.Camera().ReceivedCount(kSimSetPid) != 0) lcWritten << "a PID write";
    const TVXCameraHardware lsKept = SimHardware(arRig.Camera());
    const TVXCameraHardware lsSample = SampleRecord();
    // The whole struct is compared, so a change to reserved bytes is reported too.
    if (std::memcmp(&lsKept, &lsSample, sizeof lsKept) != 0) lcWritten << "another record";
    const tsSimPid lsPid = arRig.Camera().State().Pid;
    if (!(lsPid.P == 1.5f && lsPid.I == 0.25f && lsPid.D == -2.0f)) lcWritten << "other PID values";
    // With nothing found the list joins to an empty string, which callers compare with QString().
    return lcWritten.join(QStringLiteral(", "));
}

// One Send Data case: Model, Serial, Manufacturer and Beta are typed into the cells, as a number
// or as text through QVariant, and the Sent fields are what the camera's record must then hold.
struct tsSendCase
{
    const char* Name;
    QString Model;
    QVariant Serial;
    QString Manufacturer;
    QVariant Beta;
    const char* SentModel; // 16 bytes
    uint16_t SentSerial;
    uint16_t SentBeta;
};
} // namespace

class tcHardwarePageTest : public QObject
{
    Q_OBJECT

private slots:
    // Set once for every test; each test then enters service mode with EnterCode(kAdmin).
    void initTestCase() { SetAccessCodes(kAdmin, nullptr); }

    void TheRowsShowTheRecord()
    {
        tcFactoryRig lcRig(true, PutSample);
        // A negative handle means no camera; the rig's camera must have opened.
        QVERIFY(lcRig.mnHandle >= 0);
        const struct
        {
            int Row;
            QString Text;
        } kRows[] = {
            {eModelNumberRow, "ABCDEFGHIJKLMNOP"},
            {eSerialNumberRow, "31337"},
            {eManufacturerRow, QString::fromUtf8("Pr\u00e4vix Optics")},
            {eTotalRowsRow, QString::number(kRigSensorRows)},
            {eTotalColumnsRow, QString::number(kRigSensorCols)},
            {eFpgaVersionRow, "01.05"},
            {eDspVersionRow, "10.11"},
            {eThermistorBetaRow, "3950"},
            {eTecMaxCurrentRow, "1500"},
            {eMaskedRowsBottomRow, "2"},
            {eMaskedRowsTopRow, "3"},
            {ePixelWidthRow, "7400"}, // the first word is the width
            {ePixelHeightRow, "5200"},
            {ePRow, "1.5"},
            {eIRow, "0.25"},
            {eDRow, "-2"},
        };
        for (const auto& lrRow : kRows)
            QCOMPARE(lcRig.Cell(lrRow.Row)->text(), lrRow.Text);
        // The read went through the camera library and returned 0.
        QVERIFY(lcRig.mHost.LogLines().contains("Called VXGetCameraHardwareInfo : 0"));
        // A double set into a value cell shows five decimals.
        lcRig.SetCell(ePRow, 0.1);
        QCOMPARE(lcRig.Cell(ePRow)->text(), QString("0.10000"));
    }

    void SendWritesTheServiceFieldsOnly()
    {
        // Sixteen characters fill the model exactly, 65535 is the largest serial and beta and is
        // also given as text, and " 0" and "7 " must be read as 0 and 7.
        const tsSendCase kCases[] = {
            {"sixteen characters", "MODEL-0123456789", 12, "Maker", 4000, "MODEL-0123456789", 12, 4000},
            {"largest numbers", "MODEL-0123456789", 65535, "Maker", "65535", "MODEL-0123456789", 65535,
             65535},
            {"short model, no manufacturer, blanks around numbers", "M1", " 0", "", "7 ", "M1", 0, 7},
        };
        for (const tsSendCase& lrCase : kCases)
        {
            // A fresh rig per case, so each send starts from the sample record.
            tcFactoryRig lcRig(true, PutSample);
            QVERIFY(lcRig.mnHandle >= 0);
            lcRig.EnterCode(kAdmin);
            lcRig.SetCell(eModelNumberRow, lrCase.Model);
            lcRig.SetCell(eSerialNumberRow, lrCase.Serial);
            lcRig.SetCell(eManufacturerRow, lrCase.Manufacturer);
            lcRig.SetCell(eThermistorBetaRow, lrCase.Beta);
            lcRig.SetCell(ePRow, "3.5");
            lcRig.SetCell(eIRow, 0.125);
            lcRig.SetCell(eDRow, "-1");
            // Counts from the setup reads are dropped, so the counts below come from this send
            // alone.
            lcRig.Camera().ClearReceived();
            lcRig.Click("SendDataButton");
            // The record write goes out before the PID write, so once the PID write has arrived
            // the record can be checked.
            QVERIFY2(lcRig.AwaitReceived(kSimSetPid, 1), lrCase.Name);
            QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning) == 0, lrCase.Name);

            TVXCameraHardware lsExpected = SampleRecord();
            // The text fields are zeroed before copying, so a shorter text such as "M1" leaves
            // zeros after it in the field.
            std::memset(lsExpected.ModelNumber, 0, sizeof lsExpected.ModelNumber);
            std::memcpy(lsExpected.ModelNumber, lrCase.SentModel, std::strlen(lrCase.SentModel));
            lsExpected.SerialNumber = lrCase.SentSerial;
            std::memset(lsExpected.Manufacturer, 0, sizeof lsExpected.Manufacturer);
            // For Latin-1 text the byte count equals size(); the empty manufacturer copies nothing
            // and leaves the field all zeros.
            std::memcpy(lsExpected.Manufacturer, lrCase.Manufacturer.toLatin1().constData(),
                        lrCase.Manufacturer.size());
            lsExpected.ThermistorBeta = lrCase.SentBeta;
            const TVXCameraHardware lsSent = SimHardware(lcRig.Camera());
            // Only the four service fields may differ from the sample; every other byte, reserved
            // ones included, must come back as it was.
            QVERIFY2(std::memcmp(&lsSent, &lsExpected, sizeof lsSent) == 0, lrCase.Name);
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimSetHardwareInfo) == 1, lrCase.Name);

            const tsSimPid lsPid = lcRig.Camera().State().Pid;
            QVERIFY2(lsPid.P == 3.5f && lsPid.I == 0.125f && lsPid.D == -1.0f, lrCase.Name);
            const QStringList lcLog = lcRig.mHost.LogLines();
            QVERIFY(lcLog.contains("Called VXEngineeringCommand(ENGCMD_SETHWPARAMS) : 0"));
            QVERIFY(lcLog.contains("Called VXEngineeringCommand(ENGCMD_SETPID) : 0"));
        }
    }

    // A params file of another camera, loaded and sent: outside service mode the rows show it but the
    // camera keeps its identity and PID values; in service mode (entered before or after the load)
    // they go out.
    void AParamsFileReachesTheCameraOnlyInServiceMode()
    {
        // The directory and the params file are removed when the test function returns.
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("other.ini");
        {
            QFile lcFile(lcPath);
            QVERIFY(lcFile.open(QIODevice::WriteOnly));
            lcFile.write("[HardwareParams]\nModelNumber=OTHER-MODEL\nSerialNumber=999\nManufacturer=Other Maker\n"
                         "ThermistorBeta=3000\nP=4.5\nI=0.5\nD=1\n");
        }
        const struct
        {
            const char* Name;
            bool AdminBeforeLoad;
            bool AdminAfterLoad;
        } kCases[] = {{"outside service mode", false, false},
                      {"service mode, then load", true, false},
                      {"load, then service mode", false, true}};
        for (const auto& lrCase : kCases)
        {
            tcFactoryRig lcRig(true, PutSample);
            QVERIFY(lcRig.mnHandle >= 0);
            if (lrCase.AdminBeforeLoad) lcRig.EnterCode(kAdmin);
            lcRig.mPrompt.AnswerOpenFile(lcPath);
            lcRig.Click("FileLoadButton");
            // Loading fills the rows in every case, whether or not service mode is on.
            QVERIFY2(lcRig.Cell(eModelNumberRow)->text() == "OTHER-MODEL", lrCase.Name);
            if (lrCase.AdminAfterLoad) lcRig.EnterCode(kAdmin);
            lcRig.Camera().ClearReceived();
            lcRig.Click("SendDataButton");
            // Service mode entered before or after the load makes no difference to what is sent.
            const bool lbService = lrCase.AdminBeforeLoad || lrCase.AdminAfterLoad;
            if (lbService)
            {
                QVERIFY2(lcRig.AwaitReceived(kSimSetPid, 1), lrCase.Name);
                QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning) == 0, lrCase.Name);
                const TVXCameraHardware lsSent = SimHardware(lcRig.Camera());
                QVERIFY2(QByteArray(lsSent.ModelNumber) == "OTHER-MODEL" && lsSent.SerialNumber == 999, lrCase.Name);
                QVERIFY2(lcRig.Camera().State().Pid.P == 4.5f, lrCase.Name);
                // The outside-service checks below apply only to the first case.
                continue;
            }
            const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
            // Exactly one warning, titled "Set Hardware Params", which says service mode is
            // needed.
            QVERIFY2(lcWarnings.size() == 1 && lcWarnings.first().startsWith("Set Hardware Params|") &&
                         lcWarnings.first().contains("service mode"),
                     qPrintable(lcWarnings.join('\n')));
            // The camera keeps the sample's record and PID values.
            QCOMPARE(WhatWasWritten(lcRig), QString());
        }
    }

    void ThePidValuesGoRoundTrip()
    {
        tcFactoryRig lcRig(true, PutSample);
        lcRig.EnterCode(kAdmin);
        lcRig.SetCell(ePRow, "0.75");
        lcRig.SetCell(eIRow, "0.5");
        lcRig.SetCell(eDRow, "8");
        lcRig.Click("SendDataButton");
        QVERIFY(lcRig.AwaitReceived(kSimSetPid, 1));
        // The cells are emptied so the values shown after Get Data can only come from the camera.
        for (int lnRow : {ePRow, eIRow, eDRow})
            lcRig.SetCell(lnRow, QVariant());
        lcRig.Click("GetDataButton");
        // Value gives the cell's data as a float QVariant, so 0.75 read from the camera compares
        // exactly.
        QCOMPARE(lcRig.Value(ePRow), QVariant(0.75f));
        QCOMPARE(lcRig.Value(eIRow), QVariant(0.5f));
        QCOMPARE(lcRig.Value(eDRow), QVariant(8.0f));
    }

    void SendIsRefusedWithoutAWholeRead()
    {
        const struct
        {
            const char* Name;
            bool ReadAgainShort; // a handle change reads again, and the reply is cut short
            bool ShortAtStart;   // the dock's first read is cut short
        } kCases[] = {
            {"first read cut short", false, true},
            {"good read, then a handle change with a short read", true, false},
        };
        // Adds a fault that cuts the camera's hardware-info reply to kShortRecordBytes.
        const auto lfShort = [](tcSimCamera& arCamera)
        { arCamera.AddReplyFault({teSimReplyFault::Resize, kSimGetHardwareInfo, 1, kShortRecordBytes}); };
        for (const auto& lrCase : kCases)
        {
            // The fault goes into the setup step only for the case whose first read is short; the
            // other gets an empty step.
            tcFactoryRig lcRig(true, PutSample, lrCase.ShortAtStart ? tfSimStep(lfShort) : tfSimStep());
            QVERIFY(lcRig.mnHandle >= 0);
            if (lrCase.ReadAgainShort)
            {
                lfShort(lcRig.Camera());
                // Setting the same handle again makes the dock read the record once more, this
                // time short.
                lcRig.ChangeHandle(lcRig.mnHandle);
            }
            lcRig.EnterCode(kAdmin);
            lcRig.Camera().ClearReceived();
            lcRig.Click("SendDataButton");
            // Send is refused with one warning even in service mode, since the last read was not
            // whole.
            QVERIFY2(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning).size() == 1, lrCase.Name);
            QVERIFY2(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first().Title == "Set Hardware Params",
                     lrCase.Name);
            // A request still in flight would come after this other one.
            lcRig.Click("GetDataButton");
            QVERIFY(lcRig.AwaitReceived(kSimGetHardwareInfo, 1));
            // The Get Data above has been answered, so any write sent before it would have been
            // counted by now.
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimSetHardwareInfo) == 0, lrCase.Name);
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimSetPid) == 0, lrCase.Name);
        }
    }

    void AnotherCameraNeverGetsTheFirstOnesRecord()
    {
        tcFactoryRig lcRig(true, PutSample);
        lcRig.EnterCode(kAdmin);
        // A second camera whose record read comes back cut short.
        tcSimCameraRig lcOther("OTHER-CAM", kRigSensorRows, kRigSensorCols, StopSimHeartbeats);
        const int lnOther = lcOther.mnHandle;
        QVERIFY(lnOther >= 0);
        // Kept before the fault is added, to check at the end that the second camera's record is
        // untouched.
        const TVXCameraHardware lsOtherRecord = SimHardware(lcOther.Camera());
        lcOther.Camera().AddReplyFault({teSimReplyFault::Resize, kSimGetHardwareInfo, 1, kShortRecordBytes});
        // The dock now reads the second camera, and that reply is cut short.
        lcRig.ChangeHandle(lnOther);
        lcOther.Camera().ClearReceived();
        lcRig.Click("SendDataButton");
        // One warning: the first camera's whole read does not allow a send to the second camera.
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        lcRig.ChangeHandle(-1); // reads nothing
        lcRig.Click("SendDataButton");
        // The count stays at 1: the send with no handle shows no further warning box.
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcOther.Close() == 0);
        QCOMPARE(lcOther.Camera().ReceivedCount(kSimSetHardwareInfo), size_t(0));
        QCOMPARE(lcOther.Camera().ReceivedCount(kSimSetPid), size_t(0));
        const TVXCameraHardware lsAfter = SimHardware(lcOther.Camera());
        QVERIFY(std::memcmp(&lsAfter, &lsOtherRecord, sizeof lsAfter) == 0);

        // Back on the first camera, a good read allows the write again.
        lcRig.ChangeHandle(lcRig.mnHandle);
        lcRig.Camera().ClearReceived();
        lcRig.Click("SendDataButton");
        QVERIFY(lcRig.AwaitReceived(kSimSetPid, 1));
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimSetHardwareInfo), size_t(1));
        // Still only the earlier warning; this send raised none.
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
    }

    // Empty PID cells after a failed PID read are bad cells like any other: nothing goes out, not
    // even the record.
    void AFailedPidReadSendsNothing()
    {
        // The PID reply is cut to zero bytes, so the PID read fails and the three cells stay
        // empty.
        tcFactoryRig lcRig(true, PutSample,
                           [](tcSimCamera& arCamera)
                           { arCamera.AddReplyFault({teSimReplyFault::Resize, kSimGetPid, 1, 0}); });
        QCOMPARE(lcRig.Cell(ePRow)->text(), QString());
        lcRig.EnterCode(kAdmin);
        lcRig.Camera().ClearReceived();
        lcRig.Click("SendDataButton");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        const tcScriptedPrompt::tsPrompt lsWarning =
            lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first();
        QCOMPARE(lsWarning.Title, QString("Set Hardware Params"));
        // The warning names each PID cell with its empty text on a line of its own.
        for (const char* lcRow : {"\nP: \"\"", "\nI: \"\"", "\nD: \"\""})
            QVERIFY2(lsWarning.Text.contains(lcRow), qPrintable(lsWarning.Text));
        QCOMPARE(WhatWasWritten(lcRig), QString());
    }

    // Every service cell is checked before anything is sent: one bad cell sends neither the record
    // nor the PID values, and the warning names the cell and what it allows. Nothing is cut to fit.
    void BadCellsSendNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("value");
        // Each row sets one cell to a bad value; the warning must name that cell in this exact
        // line.
        QTest::addColumn<QString>("named"); // the line of the warning that names the cell
        const QString lcWord = QStringLiteral("is not a whole number from 0 to 65535");
        // The range printed is that of a float, so values beyond it or not finite are refused.
        const QString lcFloat = QStringLiteral("is not a number from -3.40282e+38 to 3.40282e+38");
        QTest::newRow("serial of letters")
            << int(eSerialNumberRow) << QVariant("abc") << "Serial Number: \"abc\" " + lcWord;
        // 70000 is above 65535 and is refused rather than wrapped to 16 bits.
        QTest::newRow("serial above 16 bits")
            << int(eSerialNumberRow) << QVariant(70000) << "Serial Number: \"70000\" " + lcWord;
        QTest::newRow("negative serial")
            << int(eSerialNumberRow) << QVariant("-1") << "Serial Number: \"-1\" " + lcWord;
        QTest::newRow("serial with a fraction")
            << int(eSerialNumberRow) << QVariant("12.5") << "Serial Number: \"12.5\" " + lcWord;
        QTest::newRow("empty thermistor beta")
            << int(eThermistorBetaRow) << QVariant("") << "Thermistor Beta: \"\" " + lcWord;
        // Seventeen characters, one more than the model field holds; nothing is cut to fit.
        QTest::newRow("model of 17 characters")
            << int(eModelNumberRow) << QVariant("MODEL-0123456789A")
            << "Model Number: \"MODEL-0123456789A\" is not a text of at most 16 Latin-1 characters";
        // Twenty-five characters, one more than the manufacturer field's twenty-four.
        QTest::newRow("manufacturer of 25 characters")
            << int(eManufacturerRow) << QVariant("Pravix Optics and Cameras")
            << "Manufacturer: \"Pravix Optics and Cameras\" is not a text of at most 24 Latin-1 characters";
        // Only six characters, but U+03A0 has no Latin-1 byte, so the text is refused.
        QTest::newRow("manufacturer outside Latin-1")
            << int(eManufacturerRow) << QVariant(QString::fromUtf8("\u03a0ravix"))
            << QString::fromUtf8(
                   "Manufacturer: \"\u03a0ravix\" is not a text of at most 24 Latin-1 characters");
        QTest::newRow("P not a number") << int(ePRow) << QVariant("x") << "P: \"x\" " + lcFloat;
        // 1e39 is beyond the largest float, about 3.40282e+38.
        QTest::newRow("I beyond a float") << int(eIRow) << QVariant("1e39") << "I: \"1e39\" " + lcFloat;
        QTest::newRow("D not finite") << int(eDRow) << QVariant("nan") << "D: \"nan\" " + lcFloat;
    }

    void BadCellsSendNothing()
    {
        QFETCH(int, row);
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        tcFactoryRig lcRig(true, PutSample);
        QVERIFY(lcRig.mnHandle >= 0);
        lcRig.EnterCode(kAdmin);
        // Model and serial are set to good values first, so the row under test is the only bad
        // cell; a serial row case overwrites the 12.
        lcRig.SetCell(eModelNumberRow, "GOOD-MODEL");
        lcRig.SetCell(eSerialNumberRow, 12);
        lcRig.SetCell(row, value);
        lcRig.Camera().ClearReceived();
        lcRig.Click("SendDataButton");
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings =
            lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.first().Title, QString("Set Hardware Params"));
        const QStringList lcLines = lcWarnings.first().Text.split('\n');
        // The first line says nothing was sent, and after it comes exactly one line, the named
        // cell.
        QVERIFY2(lcLines.first().startsWith("Nothing was sent"), qPrintable(lcWarnings.first().Text));
        QCOMPARE(lcLines.mid(1), QStringList{named});
        QCOMPARE(WhatWasWritten(lcRig), QString());
        // The record write was never attempted through the library.
        QVERIFY(!lcRig.mHost.LogLines().contains("Called VXEngineeringCommand(ENGCMD_SETHWPARAMS) : 0"));
    }

    // All bad cells are named in the one warning, in the page's order.
    void EveryBadCellIsNamed()
    {
        tcFactoryRig lcRig(true, PutSample);
        lcRig.EnterCode(kAdmin);
        lcRig.SetCell(eSerialNumberRow, "abc");
        lcRig.SetCell(eDRow, "x");
        lcRig.Click("SendDataButton");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        const QStringList lcLines =
            lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first().Text.split('\n');
        // The opening line plus one line for each bad cell: the serial row comes before D, as on
        // the page.
        QCOMPARE(lcLines.size(), 3);
        QVERIFY(lcLines[1].startsWith("Serial Number: \"abc\""));
        QVERIFY(lcLines[2].startsWith("D: \"x\""));
    }

    void FailedWritesShowTheirBoxes()
    {
        tcFactoryRig lcRig(true, PutSample);
        lcRig.EnterCode(kAdmin);
        // The camera is gone while the window still holds its handle: both writes fail.
        VXCloseCamera(lcRig.mnHandle);
        lcRig.mnHandle = -1;
        lcRig.Click("SendDataButton");
        // Both writes are attempted and each failure shows its own box, the record first and then
        // the PID values.
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList({"Set Hardware Params|There was a problem setting the hardware parameters",
                              "Set Hardware Params|There was a problem setting the PID loop parameters"}));
        // The library returned -3 for each write on the closed handle, and the log records it.
        QVERIFY(lcRig.mHost.LogLines().contains("Called VXEngineeringCommand(ENGCMD_SETHWPARAMS) : -3"));
        QVERIFY(lcRig.mHost.LogLines().contains("Called VXEngineeringCommand(ENGCMD_SETPID) : -3"));
    }
};

// Builds the application and runs every private slot of the test in turn.
QTEST_MAIN(tcHardwarePageTest)
#include "hardware_page_test.moc"
