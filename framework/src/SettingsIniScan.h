// SettingsIniScan.h - walks the values of a settings (INI) file the way the settings library splits
// and unescapes them, so a check sees each value as the library will decode it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Called for each item of each value: the line (counted from 1) on which the value's entry starts,
// and the item's unescaped text (a value without an unquoted comma is one item). Returning false
// stops the walk.
typedef std::function<bool(int anLine, const QString& acItem)> tmIniItemVisitor;

// Walks every entry of acText, section header lines included (the library decodes no value there;
// looking at them only refuses more); returns false when the visitor stopped it.
bool ScanIniItems(const QByteArray& acText, const tmIniItemVisitor& acVisit);
