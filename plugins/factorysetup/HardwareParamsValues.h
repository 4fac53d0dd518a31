// HardwareParamsValues.h - the keys of the hardware params file and its checked reading, apart from
// the page so it can be read without one.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// A key of the file's group "HardwareParams" and the hardware page row it fills.
struct tsParamsKey
{
    const char* Key;
    int Row;
};

extern const char kHardwareParamsGroup[];

// The seven service rows' keys, in the page's order.
const QVector<tsParamsKey>& HardwareParamsKeys();

// A params file holds seven short rows (texts of at most 24 characters, numbers): well under 1 KiB.
// 64 KiB leaves room for hand-edited files with comments; anything larger is no params file.
constexpr qint64 kHardwareParamsMaxBytes = 64 * 1024;

// The value of each key of HardwareParamsKeys() in acPath, in that order, as the settings object
// returns it (an invalid value where the file lacks the key). False with arReason naming the file
// when it is missing, not a regular file, too large, cannot be read, holds a typed value other
// than a float or an empty value, is not text (the byte and line named), is no valid settings file,
// or holds none of the keys in its group "HardwareParams"; arValues is then left alone.
bool ReadHardwareParams(const QString& acPath, QVector<QVariant>& arValues, QString& arReason);
