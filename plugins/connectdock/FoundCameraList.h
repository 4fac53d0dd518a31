// FoundCameraList.h - the lists of cameras found by discovery, kept in the dock's combo boxes. Each
// entry carries as item data (user role) a list of four texts whose last is an age: a pass that
// reports the camera renews it, every pass ages it, and an entry whose age runs out is removed. So
// an entry stays listed exactly as long as every pass reports it.
//   USB entry (shown: the device name):        name, device index, ready flag, age
//   Ethernet entry (shown: "Serial No - %1"):  IPv4 address, TCP port, info, age
#pragma once

#include "vxtypes.h"

#include <QString>
#include <QStringList>

class QComboBox;

constexpr int kFoundEntryFields = 4;
// Positions in the item data.
constexpr int kUsbDeviceIndexField = 1;
constexpr int kUsbReadyField = 2;
constexpr int kEnetAddressField = 0;
constexpr int kEnetPortField = 1;
constexpr int kFoundAgeField = 3;
// The age a pass gives the entries it reports; the pass itself takes one off again.
constexpr int kFoundFreshAge = 2;

QString UsbEntryText(const tsUSBData& arRecord);
QStringList UsbEntryData(const tsUSBData& arRecord);
QString EnetEntryText(const tsEnetData& arRecord);
QStringList EnetEntryData(const tsEnetData& arRecord);

// The address field's mask pads each part with zeros ("192.168.001.010"), but the library reads a
// part with a leading zero as octal: the parts go to it as plain decimal numbers. Any other text
// (a name, a part too long for an address) stays as it is, for the library to accept or refuse.
QByteArray DecimalDottedAddress(const QString& acText);
// False for an address field that names no camera: empty, only the mask's dots, or 0.0.0.0.
bool IsCameraAddress(const QString& acText);
// The Ethernet entry found at this address (as DecimalDottedAddress gives it) and port; -1 when
// none is.
int FindEnetEntry(const QComboBox& arList, const QByteArray& acAddress, int anPort);

// One discovery pass of each kind: adds or renews the first anCount records (none when anCount is 0
// or negative, as after a failed discovery), then ages every entry.
void MergeUsbPass(QComboBox& arList, const tsUSBData* apRecords, int anCount);
void MergeEnetPass(QComboBox& arList, const tsEnetData* apRecords, int anCount);
// Removes entries without the four texts and those whose age runs out; the others lose one.
void AgeFoundEntries(QComboBox& arList);
