// The lists of found cameras: how discovery passes add, renew, age and remove entries, what each
// entry carries, how a found Ethernet camera fills the address fields, and that a pass never reads
// beyond the records handed over.
#include "ConnectTestRig.h"
#include "FoundCameraList.h"
#include "PollThread.h"

#include <QComboBox>
#include <QtTest>

#include <vector>

namespace
{
// One pass of a kind as the thread hands it over: the records, and the count the library answered.
struct tsUsbPass
{
    std::vector<tsUSBData> Records;
    int Count;
};

QStringList Texts(const QComboBox& arList)
{
    QStringList lcTexts;
    for (int lnIndex = 0; lnIndex < arList.count(); ++lnIndex)
        lcTexts.append(arList.itemText(lnIndex));
    return lcTexts;
}

QStringList DataOf(const QComboBox& arList, const QString& acText)
{
    return arList.itemData(arList.findText(acText)).toStringList();
}

bool InvokeEnet(tcConnectionDock* apDock, tsEnetData* apList, int anCount)
{
    return QMetaObject::invokeMethod(apDock, "onNewEthernetCams", Q_ARG(tsEnetData*, apList),
                                     Q_ARG(int, anCount));
}

bool InvokeUsb(tcConnectionDock* apDock, tsUSBData* apList, int anCount)
{
    return QMetaObject::invokeMethod(apDock, "onNewUSBCams", Q_ARG(tsUSBData*, apList), Q_ARG(int, anCount));
}

class tcFoundListTest : public QObject
{
    Q_OBJECT

private slots:
    void UsbPassesAddRenewAndAge()
    {
        const tsUSBData lsA = MakeUsbRecord("CamA", 0, 1);
        const tsUSBData lsB = MakeUsbRecord("CamB", 1, 0);
        const tsUSBData lsAMoved = MakeUsbRecord("CamA", 3, 0);
        struct tsStep
        {
            const char* Name;
            tsUsbPass Pass;
            QStringList Listed;
        };
        const std::vector<tsStep> lcSteps = {
            {"first pass adds both", {{lsA, lsB}, 2}, {"CamA", "CamB"}},
            {"reported again: both stay", {{lsB, lsA}, 2}, {"CamA", "CamB"}},
            {"A missing from a pass: removed", {{lsB}, 1}, {"CamB"}},
            {"a duplicate in one pass is listed once", {{lsA, lsA}, 2}, {"CamA"}},
            {"records beyond the count are not read", {{lsAMoved, lsB}, 1}, {"CamA"}},
            {"a failed discovery ages like an empty pass", {{lsA}, -1}, {}},
        };
        QComboBox lcList;
        for (const tsStep& lrStep : lcSteps)
        {
            MergeUsbPass(lcList, lrStep.Pass.Records.data(), lrStep.Pass.Count);
            QVERIFY2(Texts(lcList) == lrStep.Listed, lrStep.Name);
            for (const QString& lcText : lrStep.Listed)
                QVERIFY2(DataOf(lcList, lcText).value(kFoundAgeField) == QLatin1String("1"), lrStep.Name);
        }
        // What an entry carries: name, device index, ready flag, age; a renewal updates index and
        // flag.
        MergeUsbPass(lcList, &lsA, 1);
        QCOMPARE(DataOf(lcList, "CamA"), (QStringList{"CamA", "0", "1", "1"}));
        MergeUsbPass(lcList, &lsAMoved, 1);
        QCOMPARE(DataOf(lcList, "CamA"), (QStringList{"CamA", "3", "0", "1"}));
    }

    void RestoredUsbEntries()
    {
        // Entries restored from the settings may carry fewer texts: a pass that reports the camera
        // completes them, one that does not removes them.
        QComboBox lcList;
        lcList.addItem(QStringLiteral("Kept"), QStringList{"Kept", "9", "1"});
        lcList.addItem(QStringLiteral("Dropped"), QStringList{"Dropped", "2", "1"});
        lcList.addItem(QStringLiteral("NoData"));
        const tsUSBData lsKept = MakeUsbRecord("Kept", 4, 1);
        MergeUsbPass(lcList, &lsKept, 1);
        QCOMPARE(Texts(lcList), QStringList{"Kept"});
        QCOMPARE(DataOf(lcList, "Kept"), (QStringList{"Kept", "4", "1", "1"}));
    }

    void UsbNameFillingTheWholeField()
    {
        QComboBox lcList;
        const QByteArray lcName(sizeof(tsUSBData::name), 'N');
        const tsUSBData lsRecord = MakeUsbRecord(lcName.constData(), 0, 1);
        MergeUsbPass(lcList, &lsRecord, 1);
        QCOMPARE(lcList.itemText(0), QString::fromLatin1(lcName));
    }

    void EthernetEntriesKeepTheirFirstAddress()
    {
        QComboBox lcList;
        tsEnetData lcFirst[] = {MakeEnetRecord(4711, "127.0.0.2", 5001, 3),
                                MakeEnetRecord(12, "127.0.0.3", 5002)};
        MergeEnetPass(lcList, lcFirst, 2);
        QCOMPARE(Texts(lcList), (QStringList{"Serial No - 4711", "Serial No - 12"}));
        QCOMPARE(DataOf(lcList, "Serial No - 4711"), (QStringList{"127.0.0.2", "5001", "3", "1"}));

        // The same serial number from another address: address and port stay, the age renews.
        tsEnetData lcSecond[] = {MakeEnetRecord(4711, "127.0.0.9", 6000, 3)};
        MergeEnetPass(lcList, lcSecond, 1);
        QCOMPARE(Texts(lcList), QStringList{"Serial No - 4711"});
        QCOMPARE(DataOf(lcList, "Serial No - 4711"), (QStringList{"127.0.0.2", "5001", "3", "1"}));

        MergeEnetPass(lcList, nullptr, 0);
        QCOMPARE(lcList.count(), 0);
    }

    void FoundEthernetCameraFillsTheAddressFields()
    {
        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        QLineEdit* lpIp = lsRig.Child<QLineEdit>("ipBox");
        QSpinBox* lpPort = lsRig.Child<QSpinBox>("ipPortBox");
        QComboBox* lpFound = lsRig.Combo("etherFoundSerialBox");
        QVERIFY(lpIp && lpPort && lpFound);
        QCOMPARE(lpIp->inputMask(), QStringLiteral("000.000.000.000;_"));

        // The first camera added to an empty list becomes current and fills the fields at once.
        tsEnetData lcRecords[] = {MakeEnetRecord(31, "127.0.0.2", 5001),
                                  MakeEnetRecord(32, "127.0.0.3", 5002)};
        QVERIFY(InvokeEnet(lsRig.Dock, lcRecords, 2));
        QCOMPARE(lpFound->currentIndex(), 0);
        QCOMPARE(lpIp->inputMask(), QString());
        QCOMPARE(lpIp->text(), QStringLiteral("127.0.0.2"));
        QCOMPARE(lpPort->value(), 5001);

        lpFound->setCurrentIndex(1);
        QCOMPARE(lpIp->text(), QStringLiteral("127.0.0.3"));
        QCOMPARE(lpPort->value(), 5002);

        // Selecting text in the address box brings the mask back.
        lpIp->selectAll();
        QCOMPARE(lpIp->inputMask(), QStringLiteral("000.000.000.000;_"));
    }

    void DockPassesNeverReadBeyondTheBuffer()
    {
        // A count larger than the thread's buffer (a faulty library) reads only the buffer.
        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        std::vector<tsEnetData> lcEnet;
        std::vector<tsUSBData> lcUsb;
        for (int lnIndex = 0; lnIndex < kPollMaxRecords; ++lnIndex)
        {
            lcEnet.push_back(MakeEnetRecord(static_cast<uint32_t>(lnIndex), "127.0.0.2", 5000));
            lcUsb.push_back(MakeUsbRecord(qPrintable(QStringLiteral("Cam%1").arg(lnIndex)), lnIndex, 1));
        }
        QVERIFY(InvokeEnet(lsRig.Dock, lcEnet.data(), 1000));
        QVERIFY(InvokeUsb(lsRig.Dock, lcUsb.data(), 1000));
        QCOMPARE(lsRig.Combo("etherFoundSerialBox")->count(), kPollMaxRecords);
        QCOMPARE(lsRig.Combo("USBDevIndexCombo")->count(), kPollMaxRecords);
    }

    void ScanFillsTheListsThroughTheThread()
    {
        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        lsRig.Library.EnetFound = {MakeEnetRecord(77, "127.0.0.4", 5077)};
        lsRig.Library.UsbFound = {MakeUsbRecord("HSCam", 2, 1)};
        lsRig.Button("scanButton")->click();
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(Texts(*lsRig.Combo("etherFoundSerialBox")), QStringList{"Serial No - 77"});
        QCOMPARE(Texts(*lsRig.Combo("USBDevIndexCombo")), QStringList{"HSCam"});
        QCOMPARE(lsRig.Host.StatusTexts().mid(lsRig.Host.StatusTexts().size() - 2),
                 (QStringList{"Scanning for Cameras...", "Finished scanning for Cameras..."}));
    }
};

} // namespace

QTEST_MAIN(tcFoundListTest)
#include "connect_found_test.moc"
