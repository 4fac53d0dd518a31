// FoundCameraList.cpp - entries of found cameras: their texts, the merge of a pass and the ageing.
#include "FoundCameraList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <cstring>

namespace
{
constexpr int kAddressParts = 4;

// The item data of entry anIndex as the four texts (or however many it holds).
QStringList EntryData(const QComboBox& arList, int anIndex)
{
    return arList.itemData(anIndex).toStringList();
}
} // namespace

QByteArray DecimalDottedAddress(const QString& acText)
{
    static const QRegularExpression kDottedParts(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch lcMatch = kDottedParts.match(acText.trimmed());
    if (!lcMatch.hasMatch()) return acText.toLatin1();
    QStringList lcParts;
    for (int lnPart = 1; lnPart <= kAddressParts; ++lnPart)
        lcParts << QString::number(lcMatch.captured(lnPart).toInt());
    return lcParts.join(QLatin1Char('.')).toLatin1();
}

bool IsCameraAddress(const QString& acText)
{
    const QByteArray lcAddress = DecimalDottedAddress(acText).trimmed();
    QByteArray lcParts = lcAddress;
    lcParts.replace('.', QByteArray());
    return lcAddress != "0.0.0.0" && !lcParts.trimmed().isEmpty();
}

int FindEnetEntry(const QComboBox& arList, const QByteArray& acAddress, int anPort)
{
    for (int lnEntry = 0; lnEntry < arList.count(); ++lnEntry)
    {
        const QStringList lcData = EntryData(arList, lnEntry);
        if (lcData.size() < kFoundEntryFields) continue;
        if (lcData.at(kEnetAddressField).toLatin1() == acAddress &&
            lcData.at(kEnetPortField).toInt() == anPort)
            return lnEntry;
    }
    return -1;
}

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
