// SettingsFileCheck.h - the check every reader of a settings (INI) file runs before the settings
// library reads it. The library decodes typed values ("@Variant(...)", "@DateTime(...)") trusting
// the counts inside them, so a damaged one can make it allocate without bound and end the program;
// each reader lets through only the typed values its own files hold.
#pragma once

#include "PravixExport.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The typed values the settings library writes that a reader may allow.
enum teSettingsTypedValue
{
    eSettingsFloat, // a float ("@Variant(" and the float's type code)
    eSettingsEmpty, // an empty value or an empty list ("@Invalid()")
};
typedef QVector<teSettingsTypedValue> tmSettingsTypedValues;

// What the checks below return when every value passes, and when the file cannot be read.
constexpr int kSettingsValuesPass = 0;
constexpr int kSettingsFileUnreadable = -1;

// The first line (counted from 1) on which a value starts that the settings library would read as
// a typed value other than those in acAllowed; kSettingsValuesPass when there is none. Text,
// numbers, lists and text that itself starts with "@" (written "@@") always pass.
PRAVIX_EXPORT int FirstOtherTypedLineInText(const QByteArray& acText, const tmSettingsTypedValues& acAllowed);
// The same for the file at acPath; kSettingsFileUnreadable when it is not a regular file or cannot
// be read. Callers bound the file's size first: it is read whole, as the settings library does.
PRAVIX_EXPORT int FirstOtherTypedLineInFile(const QString& acPath, const tmSettingsTypedValues& acAllowed);
