// BinFile.h - bin files: the binning set-up (camera type, eight vertical and eight horizontal bin
// sets, the two columns of the sequence table) kept as an INI file through QSettings. Loading
// checks the whole file before the caller changes anything; saving writes the file anew.
#pragma once

#include "BinRules.h"

#include <QString>
#include <QStringList>

#include <array>

// Bin files are small: 16 sets of at most 2048 codes of at most five characters ("255, ") plus the
// sequences come to well under 200 KiB; anything above 1 MiB is no bin file.
constexpr qint64 kBinFileMaxBytes = 1024 * 1024;

struct tsBinFileSetup
{
    // The group "Camera" is written only with a camera descriptor.
    bool HasCamera = false;
    QString Manufacturer;
    QString Model;
    int Rows = 0;
    int Cols = 0;
    std::array<tmBinSet, kBinSetCount> Vertical;
    std::array<tmBinSet, kBinSetCount> Horizontal;
    // Loading: how many entries of each array the file held (at most eight); the sets past them are
    // left alone by the caller.
    int VerticalCount = 0;
    int HorizontalCount = 0;
    // The cell texts of the sequence columns "V" and "H" from the top ("NA" or "1" to "8").
    QStringList SequenceV;
    QStringList SequenceH;
};

// What a loaded file must match: the descriptor's rows and columns (compared when HasDescriptor),
// and the length every set must have (-1: any length up to the largest set).
struct tsBinFileExpect
{
    bool HasDescriptor = false;
    int DescriptorRows = 0;
    int DescriptorCols = 0;
    int VertLength = -1;
    int HorzLength = -1;
};

// Writes the set-up to acPath (replacing any file there). On failure arError says why and the file
// that was there stays as it was.
bool SaveBinFile(const QString& acPath, const tsBinFileSetup& acSetup, QString& arError);

// Reads and checks acPath. On failure arError names the file and the bad entry, and arSetup is
// left unchanged.
bool LoadBinFile(const QString& acPath, const tsBinFileExpect& acExpect, tsBinFileSetup& arSetup,
                 QString& arError);

// The camera combo's text with each run of non-word characters replaced by "_".
QString BinFileBaseName(const QString& acCameraText);
// "<application dir>/binfiles/<base name>.ini".
QString DefaultBinFilePath(const QString& acCameraText);
// Appends ".ini" unless the name already ends with it (in any case).
QString WithIniSuffix(const QString& acPath);
