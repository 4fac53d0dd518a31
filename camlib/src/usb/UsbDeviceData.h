// UsbDeviceData.h - what a high-speed USB camera's USB controller holds for the library: the
// 48-byte device-data block (model text and serial number, written by the library the first time
// it meets the camera) and the status block whose ready bit says the camera behind it is up.
// Both are read and written with vendor requests.
#pragma once

#include "frame/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint8_t kUsbRequestStatus = 0xDF;
constexpr uint8_t kUsbRequestReadDeviceData = 0xDD;
constexpr uint8_t kUsbRequestWriteDeviceData = 0xDC;

constexpr int kUsbStatusBytes = 20;
constexpr int kUsbStatusReadyByte = 2;
constexpr uint8_t kUsbStatusReadyBit = 0x01;

constexpr int kUsbDeviceDataBytes = 48;
constexpr size_t kUsbDeviceDataModelBytes = 16;

// Little-endian on the device, field by field.
struct tsUsbDeviceData
{
    char Model[kUsbDeviceDataModelBytes]; // NUL-terminated when the library wrote it; empty: never filled
    uint16_t SerialNumber;
    uint8_t Reserved[30]; // 0
};

static_assert(sizeof(tsUsbDeviceData) == kUsbDeviceDataBytes, "the device-data block is 48 bytes");
static_assert(offsetof(tsUsbDeviceData, Model) == 0, "model text at 0");
static_assert(offsetof(tsUsbDeviceData, SerialNumber) == 16, "serial number at 16");
static_assert(offsetof(tsUsbDeviceData, Reserved) == 18, "zero fill from 18");

inline tsUsbDeviceData DecodeUsbDeviceData(const uint8_t* apBytes)
{
    tsUsbDeviceData lsData{};
    memcpy(lsData.Model, apBytes + offsetof(tsUsbDeviceData, Model), sizeof lsData.Model);
    lsData.SerialNumber = GetU16LE(apBytes, offsetof(tsUsbDeviceData, SerialNumber));
    memcpy(lsData.Reserved, apBytes + offsetof(tsUsbDeviceData, Reserved), sizeof lsData.Reserved);
    return lsData;
}

inline void EncodeUsbDeviceData(const tsUsbDeviceData& arData, uint8_t* apBytes)
{
    memcpy(apBytes + offsetof(tsUsbDeviceData, Model), arData.Model, sizeof arData.Model);
    PutU16LE(apBytes, offsetof(tsUsbDeviceData, SerialNumber), arData.SerialNumber);
    memcpy(apBytes + offsetof(tsUsbDeviceData, Reserved), arData.Reserved, sizeof arData.Reserved);
}
