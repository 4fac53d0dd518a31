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

// What the check below returns when every value passes.
constexpr int kSettingsValuesPass = 0;

// The first line (counted from 1) on which a value starts that the settings library would read as
// a typed value other than those in acAllowed; kSettingsValuesPass when there is none. Text,
// numbers, lists and text that itself starts with "@" (written "@@") always pass. acText is the
// file's bytes as ReadBoundedFile gave them; the same bytes then go to tcSettingsCopy.
PRAVIX_EXPORT int FirstOtherTypedLineInText(const QByteArray& acText, const tmSettingsTypedValues& acAllowed);

// The first byte (counted from 1) that no text file holds, and its line in arLine; 0 when every
// byte is printable text, a tab or a line end. Random bytes or a file of another kind read by the
// settings library as a settings file without keys would otherwise pass unnoticed.
PRAVIX_EXPORT qint64 FirstNonTextByte(const QByteArray& acBytes, int& arLine);
