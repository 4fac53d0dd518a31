// The network page against the simulated camera: the record shown (MAC bytes below 0x10 as one
// digit), Apply as a table of edits with what reaches the camera and the boxes shown, a failed send,
// and the page following the handle.
#include "FactoryRig.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QtEndian>

#include <functional>

namespace
{
// The application name set in initTestCase; each recorded prompt line reads "title|text", so
// expected lines are built as kAppTitle + "|" + text.
constexpr char kAppTitle[] = "factorysetup_network_page_test";
// The information box Apply shows after a send succeeds; each Sent case expects exactly this one
// line and each unsent case none.
constexpr char kSentText[] = "Network settings have been successfully sent to the camera.\n"
                             "You must power cycle the camera for them to take effect.";
// The question Apply asks when the page's record equals the stored one; each answer in a case's
// Questions pairs with one such line.
constexpr char kUnchangedText[] = "Network config has not changed... send to camera anyway?";
constexpr uint16_t kCameraPort = 5000;

// The record the simulated camera starts with: addresses go in network byte order, so 0xC0A8010A
// is shown as 192.168.1.10.
tsNetworkConfig CameraRecord()
{
    tsNetworkConfig lsConfig{};
    lsConfig.port = kCameraPort;
    // 0x00 and 0x0a are the bytes below 0x10, which the page shows as "0" and "a", giving
    // "0:a:1b:2c:3d:4e".
    const uint8_t kMac[6] = {0x00, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e};
    std::memcpy(lsConfig.mac, kMac, sizeof kMac);
    lsConfig.ipAddress = qToBigEndian<uint32_t>(0xC0A8010A);  // 192.168.1.10
    lsConfig.gateway = qToBigEndian<uint32_t>(0xC0A80101);    // 192.168.1.1
    lsConfig.netmask = qToBigEndian<uint32_t>(0xFFFFFF00);    // 255.255.255.0
    // Sent cases zero flags before applying Expect, so this nonzero value shows whether a send
    // rewrote the field.
    lsConfig.flags = 0x5A; // the page passes on 0
    return lsConfig;
}

// Copies the record byte for byte into the simulated state; passed to each rig so the page shows
// this record when it is built.
void PutRecord(tcSimCamera& arCamera)
{
    const tsNetworkConfig lsConfig = CameraRecord();
    arCamera.UpdateState([&](tsSimState& arState) { std::memcpy(arState.Network.data(), &lsConfig, sizeof lsConfig); });
}

// The inverse of PutRecord: reads back what the camera now holds, for the byte-wise comparison
// with the expected record.
tsNetworkConfig SimRecord(const tcSimCamera& arCamera)
{
    tsNetworkConfig lsConfig;
    std::memcpy(&lsConfig, arCamera.State().Network.data(), sizeof lsConfig);
    return lsConfig;
}

using tfEdit = std::function<void(tcFactoryRig&)>;

// One row of the Apply table: an edit, the answers queued for Apply's questions, the warnings
// expected, and what reaches the camera.
struct tsApplyCase
{
    const char* Name;
    // Empty for the "unchanged" cases, which Apply with the record as read.
    tfEdit Edit;
    std::vector<bool> Questions; // answers to the questions Apply asks
    QStringList Warnings;        // text of each warning box
    // True when exactly one set-network request reaches the camera and the success box appears.
    bool Sent;
    // Called only when Sent, on CameraRecord with flags already zeroed; empty in the unsent cases.
    std::function<void(tsNetworkConfig&)> Expect; // the record the camera holds, from the one it had
};

QLineEdit* Field(const tcFactoryRig& arRig, const char* acName)
{
    return arRig.Find<QLineEdit>(acName);
}

tfEdit SetField(const char* acName, const char* acText)
{
    return [=](tcFactoryRig& arRig) { Field(arRig, acName)->setText(QString::fromLatin1(acText)); };
}

// The MAC field starts read-only, so the edit first unlocks it; setText would change a read-only
// field anyway, so the read-only check is what proves the unlock took effect.
tfEdit SetMac(const char* acText)
{
    return [=](tcFactoryRig& arRig)
    {
        // The unlock click asks a question, so its answer is queued before the click.
        arRig.mPrompt.AnswerQuestion(true);
        arRig.Click("mpUnlockMac");
        QLineEdit* lpMac = Field(arRig, "mpMacAddr");
        if (lpMac->isReadOnly()) qFatal("the MAC field stays locked");
        lpMac->setText(QString::fromLatin1(acText));
    };
}

// The second argument is the text as the page reports it: the table expects "1.2.3." for a typed
// "1.2.3" and "..." for an empty field.
QString AddressWarning(const char* acField, const char* acText)
{
    return QStringLiteral("The %1 \"%2\" is not an address of four numbers from 0 to 255; nothing was sent.")
        .arg(QLatin1String(acField), QLatin1String(acText));
}
} // namespace

class tcNetworkPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(kAppTitle); }

    void TheRecordIsShown()
    {
        tcFactoryRig lcRig(true, PutRecord);
        QVERIFY(lcRig.mpDock->NetworkPage()->isEnabled());
        // The first two MAC bytes, 0x00 and 0x0a, come out as one digit each.
        QCOMPARE(Field(lcRig, "mpMacAddr")->text(), QString("0:a:1b:2c:3d:4e"));
        QVERIFY(Field(lcRig, "mpMacAddr")->isReadOnly());
        QCOMPARE(Field(lcRig, "mpIpAddr")->text(), QString("192.168.1.10"));
        QCOMPARE(Field(lcRig, "mpGateway")->text(), QString("192.168.1.1"));
        QCOMPARE(Field(lcRig, "mpNetmask")->text(), QString("255.255.255.0"));
        QCOMPARE(lcRig.Find<QSpinBox>("mpPort")->value(), int(kCameraPort));
        QVERIFY(!lcRig.Find<QCheckBox>("mpDhcp")->isChecked());
        // The camera holds flags 0x5A, but the page's stored record holds 0.
        QCOMPARE(lcRig.mpDock->NetworkPage()->StoredConfig().flags, uint8_t(0));
        // Once by the dock and once by the page's own connection... at construction only the dock's.
        QCOMPARE(lcRig.mHost.LogLines().count("calling VXGetCameraNetworkConfig() rv = 0"), 1);
        // Announcing the same handle again still counts as a change: the read count goes from 1 to
        // 3.
        lcRig.ChangeHandle(lcRig.mnHandle);
        QCOMPARE(lcRig.mHost.LogLines().count("calling VXGetCameraNetworkConfig() rv = 0"), 3);
    }

    void Apply()
    {
        const tsApplyCase kCases[] = {
            {"new address", SetField("mpIpAddr", "10.0.0.7"), {}, {}, true,
             [](tsNetworkConfig& arConfig) { arConfig.ipAddress = qToBigEndian<uint32_t>(0x0A000007); }},
            {"zero-padded octets are decimal", SetField("mpGateway", "192.168.001.010"), {}, {}, true,
             [](tsNetworkConfig& arConfig) { arConfig.gateway = qToBigEndian<uint32_t>(0xC0A8010A); }},
            {"MAC read back unchanged, port changed",
             [](tcFactoryRig& arRig) { arRig.Find<QSpinBox>("mpPort")->setValue(6000); }, {}, {}, true,
             [](tsNetworkConfig& arConfig) { arConfig.port = 6000; }},
            {"new MAC", SetMac("de:ad:be:ef:00:01"), {}, {}, true,
             [](tsNetworkConfig& arConfig)
             {
                 const uint8_t kMac[6] = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01};
                 std::memcpy(arConfig.mac, kMac, sizeof kMac);
             }},
            {"MAC of five groups", SetMac("de:ad:be:ef:01"), {}, {"Malformed MAC address!"}, false, {}},
            {"DHCP on sends the addresses too",
             [](tcFactoryRig& arRig)
             {
                 arRig.Find<QCheckBox>("mpDhcp")->setChecked(true);
                 for (const char* lpName : {"mpIpAddr", "mpNetmask", "mpGateway"})
                     if (Field(arRig, lpName)->isEnabled()) qFatal("%s stays enabled under DHCP", lpName);
             },
             {}, {}, true, [](tsNetworkConfig& arConfig) { arConfig.useDhcp = 1; }},
            {"three parts", SetField("mpIpAddr", "1.2.3"), {}, {AddressWarning("IP Address", "1.2.3.")}, false, {}},
            {"256", SetField("mpNetmask", "256.255.255.0"), {},
             {AddressWarning("Netmask", "256.255.255.0")}, false, {}},
            {"empty", SetField("mpGateway", ""), {}, {AddressWarning("Gateway", "...")}, false, {}},
            {"unchanged, No", {}, {false}, {}, false, {}},
            {"unchanged, Yes", {}, {true}, {}, true, [](tsNetworkConfig& arConfig) { arConfig.flags = 0; }},
        };
        for (const tsApplyCase& lrCase : kCases)
        {
            // A fresh rig for each case, so no case inherits another's stored record or queued
            // answers.
            tcFactoryRig lcRig(true, PutRecord);
            if (lrCase.Edit) lrCase.Edit(lcRig);
            for (bool lbYes : lrCase.Questions)
                lcRig.mPrompt.AnswerQuestion(lbYes);
            // Drops prompts recorded during the edit, such as the MAC unlock question, so only
            // Apply's prompts are checked.
            lcRig.mPrompt.ClearRecords();
            // Only requests sent from here on count at the set-network check.
            lcRig.Camera().ClearReceived();
            lcRig.Click("mpApply");
            QVERIFY2(lcRig.mPrompt.Errors().isEmpty(), lrCase.Name);
            QVERIFY2(lcRig.mPrompt.UnusedAnswers() == 0, lrCase.Name);
            QStringList lcWarnings;
            for (const tcScriptedPrompt::tsPrompt& lrPrompt : lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning))
                lcWarnings << lrPrompt.Text;
            QVERIFY2(lcWarnings == lrCase.Warnings, qPrintable(QString(lrCase.Name) + ": " + lcWarnings.join('|')));
            const QStringList lcQuestions = lcRig.mPrompt.Lines(tcScriptedPrompt::eQuestion);
            QVERIFY2(lcQuestions.size() == int(lrCase.Questions.size()), lrCase.Name);
            for (const QString& lcLine : lcQuestions)
                QVERIFY2(lcLine == QString(kAppTitle) + "|" + kUnchangedText, lrCase.Name);
            // A record in flight would come before this read's request.
            lcRig.Click("GetDataButton");
            // Once the hardware-info request has arrived, the set-network count is final.
            QVERIFY(lcRig.AwaitReceived(kSimGetHardwareInfo, 1));
            QVERIFY2(lcRig.Camera().ReceivedCount(kSimSetNetworkConfig) == (lrCase.Sent ? 1u : 0u), lrCase.Name);
            QVERIFY2(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation) ==
                         (lrCase.Sent ? QStringList{QString(kAppTitle) + "|" + kSentText} : QStringList()),
                     lrCase.Name);
            tsNetworkConfig lsExpected = CameraRecord();
            if (lrCase.Sent)
            {
                lsExpected.flags = 0;
                lrCase.Expect(lsExpected);
            }
            const tsNetworkConfig lsHeld = SimRecord(lcRig.Camera());
            QVERIFY2(std::memcmp(&lsHeld, &lsExpected, sizeof lsHeld) == 0, lrCase.Name);
            if (lrCase.Sent)
            {
                // After a send the page's stored record is the one sent, so a later Apply compares
                // against it.
                QVERIFY2(std::memcmp(&lcRig.mpDock->NetworkPage()->StoredConfig(), &lsExpected, sizeof lsExpected) == 0,
                         lrCase.Name);
                QVERIFY(lcRig.mHost.LogLines().contains("calling VXSetCameraNetworkConfig() rv = 0"));
            }
        }
    }

    void AfterASendTheSameRecordIsQuestionedAgain()
    {
        tcFactoryRig lcRig(true, PutRecord);
        Field(lcRig, "mpIpAddr")->setText("10.1.1.1");
        lcRig.Click("mpApply");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 1);
        lcRig.mPrompt.AnswerQuestion(false);
        lcRig.Click("mpApply");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eQuestion), 1);
        // Revert shows the record last sent.
        Field(lcRig, "mpIpAddr")->setText("10.9.9.9");
        lcRig.Click("mpRevert");
        QCOMPARE(Field(lcRig, "mpIpAddr")->text(), QString("10.1.1.1"));
    }

    void AFailedSendKeepsTheStoredRecord()
    {
        tcFactoryRig lcRig(true, PutRecord);
        const tsNetworkConfig lsStored = lcRig.mpDock->NetworkPage()->StoredConfig();
        // The camera is closed behind the window's back, so Apply still tries the send and the
        // call returns -3.
        VXCloseCamera(lcRig.mnHandle); // the window still holds the handle
        Field(lcRig, "mpIpAddr")->setText("10.1.1.1");
        lcRig.Click("mpApply");
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QString(kAppTitle) + "|There was an error sending the Network settings to the camera.\n"
                                                  "Check the log for details."});
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
        QVERIFY(std::memcmp(&lcRig.mpDock->NetworkPage()->StoredConfig(), &lsStored, sizeof lsStored) == 0);
        // The typed text stays in the field, so the user can try again.
        QCOMPARE(Field(lcRig, "mpIpAddr")->text(), QString("10.1.1.1"));
        QVERIFY(lcRig.mHost.LogLines().contains("calling VXSetCameraNetworkConfig() rv = -3"));
        lcRig.mnHandle = -1;
    }

    void ThePageFollowsTheHandle()
    {
        tcFactoryRig lcRig(true, PutRecord);
        // Handle -1 means no camera: the page is disabled and its fields keep what was last read.
        lcRig.ChangeHandle(-1);
        QVERIFY(!lcRig.mpDock->NetworkPage()->isEnabled());
        QCOMPARE(Field(lcRig, "mpIpAddr")->text(), QString("192.168.1.10")); // nothing read, nothing shown
        lcRig.Camera().ClearReceived();
        lcRig.Click("mpApply"); // no camera: nothing sent, nothing asked
        QCOMPARE(lcRig.mPrompt.Prompts().size(), 0);
        // Restoring the handle enables the page and reads the record again; none of these steps
        // sent a record.
        lcRig.ChangeHandle(lcRig.mnHandle);
        QVERIFY(lcRig.mpDock->NetworkPage()->isEnabled());
        QCOMPARE(Field(lcRig, "mpMacAddr")->text(), QString("0:a:1b:2c:3d:4e"));
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimSetNetworkConfig), size_t(0));
    }

    void AFailedReadDisablesThePageAndShowsZeros()
    {
        // The fault changes the size of the reply to the network read, so that read fails.
        tcFactoryRig lcRig(true, PutRecord,
                           [](tcSimCamera& arCamera)
                           { arCamera.AddReplyFault({teSimReplyFault::Resize, kSimGetNetworkConfig, 1, 0}); });
        QVERIFY(!lcRig.mpDock->NetworkPage()->isEnabled());
        // A failed read shows zeros instead of the last record and leaves the page disabled.
        QCOMPARE(Field(lcRig, "mpIpAddr")->text(), QString("0.0.0.0"));
        QCOMPARE(Field(lcRig, "mpMacAddr")->text(), QString("0:0:0:0:0:0"));
        // Exactly one failed read is logged; the message is expected nowhere else.
        QVERIFY(lcRig.mHost.LogLines().filter(QRegularExpression("^calling VXGetCameraNetworkConfig\\(\\) rv = -")).size() == 1);
    }
};

QTEST_MAIN(tcNetworkPageTest)
#include "network_page_test.moc"
