// FoundCameraList.cpp - entries of found cameras: their texts, the merge of a pass and the ageing.
#include "FoundCameraList.h"

#include <QComboBox>
#include <QCoreApplication>

#include <arpa/inet.h>
#include <cstring>

namespace
{
// The item data of entry anIndex as the four texts (or however many it holds).
QStringList EntryData(const QComboBox& arList, int anIndex)
{
    return arList.itemData(anIndex).toStringList();
}
} // namespace

QString UsbEntryText(const tsUSBData& arRecord)
{
    // The name field need not end in a NUL.
    return QString::fromLatin1(arRecord.name,
                               static_cast<int>(strnlen(arRecord.name, sizeof(arRecord.name))));
}

QStringList UsbEntryData(const tsUSBData& arRecord)
{
    return QStringList{UsbEntryText(arRecord), QString::number(arRecord.deviceIndex),
                       QString::number(arRecord.cameraReady), QString::number(kFoundFreshAge)};
}

QString EnetEntryText(const tsEnetData& arRecord)
{
    return QCoreApplication::translate("tcConnectionDock", "Serial No - %1").arg(arRecord.serialNumber);
}

QStringList EnetEntryData(const tsEnetData& arRecord)
{
    char lcAddress[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &arRecord.address.sin_addr, lcAddress, sizeof(lcAddress))) lcAddress[0] = '\0';
    return QStringList{QString::fromLatin1(lcAddress), QString::number(arRecord.port),
                       QString::number(arRecord.info), QString::number(kFoundFreshAge)};
}

void MergeUsbPass(QComboBox& arList, const tsUSBData* apRecords, int anCount)
{
    for (int lnRecord = 0; apRecords && lnRecord < anCount; ++lnRecord)
    {
        const tsUSBData& lrRecord = apRecords[lnRecord];
        const QString lcText = UsbEntryText(lrRecord);
        const int lnEntry = arList.findText(lcText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (lnEntry < 0)
        {
            arList.addItem(lcText, UsbEntryData(lrRecord));
            continue;
        }
        // An entry restored from the settings may carry fewer texts.
        QStringList lcData = EntryData(arList, lnEntry);
        while (lcData.size() < kFoundEntryFields)
            lcData.append(QString());
        lcData[kUsbDeviceIndexField] = QString::number(lrRecord.deviceIndex);
        lcData[kUsbReadyField] = QString::number(lrRecord.cameraReady);
        lcData[kFoundAgeField] = QString::number(kFoundFreshAge);
        arList.setItemData(lnEntry, lcData);
    }
    AgeFoundEntries(arList);
}

void MergeEnetPass(QComboBox& arList, const tsEnetData* apRecords, int anCount)
{
    for (int lnRecord = 0; apRecords && lnRecord < anCount; ++lnRecord)
    {
        const tsEnetData& lrRecord = apRecords[lnRecord];
        const QString lcText = EnetEntryText(lrRecord);
        const int lnEntry = arList.findText(lcText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (lnEntry < 0)
        {
            // Added together with its item data: the first entry of an empty list becomes the
            // current one, and the dock fills the address fields from that data at once.
            arList.addItem(lcText, EnetEntryData(lrRecord));
            continue;
        }
        // Address and port stay as first found.
        QStringList lcData = EntryData(arList, lnEntry);
        if (lcData.size() < kFoundEntryFields) continue; // removed by the ageing below
        lcData[kFoundAgeField] = QString::number(kFoundFreshAge);
        arList.setItemData(lnEntry, lcData);
    }
    AgeFoundEntries(arList);
}

void AgeFoundEntries(QComboBox& arList)
{
    int lnEntry = 0;
    while (lnEntry < arList.count())
    {
        QStringList lcData = EntryData(arList, lnEntry);
        const int lnAge = lcData.size() < kFoundEntryFields ? 0 : lcData.at(kFoundAgeField).toInt() - 1;
        if (lnAge <= 0)
        {
            arList.removeItem(lnEntry); // the next entry moves into this place
            continue;
        }
        lcData[kFoundAgeField] = QString::number(lnAge);
        arList.setItemData(lnEntry, lcData);
        ++lnEntry;
    }
}
