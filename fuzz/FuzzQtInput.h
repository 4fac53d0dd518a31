// FuzzQtInput.h - for fuzz targets whose reader takes text or a device: Qt's messages dropped
// (readers say what they refuse, and a line per input costs more than the reading), and the input as
// an open read-only device over its bytes, without a copy.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

inline void DropQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

class tcFuzzDevice : public QBuffer
{
public:
    tcFuzzDevice(const uint8_t* apData, size_t anSize, QIODevice::OpenMode aeMode = QIODevice::ReadOnly)
        : mcBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(apData), static_cast<int>(anSize)))
    {
        setBuffer(&mcBytes);
        open(aeMode);
    }

private:
    QByteArray mcBytes;
};
