// HBLogFile.cpp - heartbeat log folder, file names, line texts and line reading.
#include "HBLogFile.h"
#include "BoundedFile.h"
#include "DegreeTenths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The same folder name is used under both the rule folder and the fallback base.
const char* const kLogFolderName = "hblogs";
// An application folder whose path ends in this is an installation's "bin": the logs go beside it.
const char* const kBinSuffix = "bin";
// A rotated log keeps its name behind this prefix in the same folder, e.g. "VX_42.csv" becomes
// "00_VX_42.csv"; one rotated copy exists per log, since RotateHBLog removes the older one first.
const char* const kRotatedPrefix = "00_";
const char* const kFileSuffix = ".csv";
// IsHBLogTag only checks that the first line starts with this text; HBLogHeader appends the model
// and serial number after it.
const char* const kHeaderTag = "# PRAVIX Camera Heartbeat";
// Nine columns; ParseHBLogFields reads only the time, the two temperatures and the cooling
// (indices 0, 3, 4 and 8), and checks only the count of the rest.
const char* const kColumnNames =
    "time,errorByte,cameraFlags,boardTemp,CCDTemp,offsetSetting,substrateSetting,computedMean,coolingUsed\n";
// Temperatures are kept in tenths of a degree.
// The default real format of the log: %g with six significant digits.
constexpr int kRealDigits = 6;
// A log's header: the tag line and the column names.
constexpr int kHBLogHeaderLines = 2;

// Indices into a comma-split line, matching the order of kColumnNames.
enum teField
{
    eFieldTime = 0,
    eFieldBoardTemp = 3,
    eFieldCcdTemp = 4,
    eFieldCooling = 8
};

// For example, an application folder "/opt/app/bin" gives "/opt/app/hblogs", and "/opt/app" also
// gives "/opt/app/hblogs".
QString RuleFolder(const QString& acAppDir)
{
    QDir lcDir(QFileInfo(acAppDir).absoluteFilePath());
    if (lcDir.absolutePath().endsWith(QLatin1String(kBinSuffix))) lcDir.cdUp();
    return lcDir.absoluteFilePath(QLatin1String(kLogFolderName));
}

// Created (when asked) and writable.
bool UsableFolder(const QString& acFolder, bool abCreate)
{
    // mkpath also succeeds when the folder already exists. Without abCreate, only a folder that is
    // already there can pass.
    if (abCreate && !QDir().mkpath(acFolder)) return false;
    const QFileInfo lcInfo(acFolder);
    return lcInfo.isDir() && lcInfo.isWritable();
}

// Only ASCII letters, digits, '-', '_' and '.' may stay in a log file name.
bool SafeNameChar(char acChar)
{
    return (acChar >= 'a' && acChar <= 'z') || (acChar >= 'A' && acChar <= 'Z') ||
           (acChar >= '0' && acChar <= '9') || acChar == '-' || acChar == '_' || acChar == '.';
}

QByteArray Real(double arValue)
{
    // For example, -12.5 gives "-12.5" and 1234567.0 gives "1.23457e+06".
    return QByteArray::number(arValue, 'g', kRealDigits);
}

// A whole field as a number, blanks around it allowed, in the C locale (from_chars knows no other);
// false for anything else.
template <typename T> bool ReadNumber(const QByteArray& acField, T& arValue)
{
    const char* lpBegin = acField.constData();
    const char* lpEnd = lpBegin + acField.size();
    while (lpBegin < lpEnd && (*lpBegin == ' ' || *lpBegin == '\t'))
        ++lpBegin;
    while (lpEnd > lpBegin && (lpEnd[-1] == ' ' || lpEnd[-1] == '\t'))
        --lpEnd;
    // Out-of-range values fail with result_out_of_range, and a leading '+' is refused. For the
    // unsigned time, a '-' is refused too.
    const std::from_chars_result lsResult = std::from_chars(lpBegin, lpEnd, arValue);
    // Trailing text such as "12abc" leaves ptr short of lpEnd and is refused.
    return lsResult.ec == std::errc() && lsResult.ptr == lpEnd;
}

// A temperature field in whole tenths, rounded to the nearest.
bool ReadTenths(const QByteArray& acField, int16_t& arTenths)
{
    double ldDegrees = 0.0;
    if (!ReadNumber(acField, ldDegrees) || !std::isfinite(ldDegrees)) return false;
    // For example, "-12.36" gives -123.6, which rounds to -124 tenths.
    const double ldTenths = std::round(ldDegrees * kTenthsPerDegree);
    // The int16 range limits temperatures to about ±3276.7 degrees; anything beyond makes the
    // whole line unreadable.
    if (ldTenths < std::numeric_limits<int16_t>::min() || ldTenths > std::numeric_limits<int16_t>::max())
        return false;
    arTenths = static_cast<int16_t>(ldTenths);
    return true;
}
} // namespace

QString HBLogFolder(const QString& acAppDir, const QString& acFallbackBase, bool abCreate)
{
    const QString lcRule = RuleFolder(acAppDir);
    if (UsableFolder(lcRule, abCreate)) return lcRule;
    const QString lcFallback = QDir(acFallbackBase).absoluteFilePath(QLatin1String(kLogFolderName));
    if (UsableFolder(lcFallback, abCreate)) return lcFallback;
    // When neither folder is usable, the rule folder is still returned, so callers always get a
    // path even if writing there fails.
    return lcRule;
}

QString HBLogFolder(bool abCreate)
{
    return HBLogFolder(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), abCreate);
}

QString HBLogModel(const TVXCameraHardware& arHardware)
{
    // ModelNumber need not end in a NUL, so its length is bounded by the array.
    const size_t lnLength = strnlen(arHardware.ModelNumber, sizeof(arHardware.ModelNumber));
    return QString::fromLatin1(arHardware.ModelNumber, static_cast<int>(lnLength));
}

QString HBLogFileName(const TVXCameraHardware& arHardware)
{
    QByteArray lcName = HBLogModel(arHardware).toLatin1();
    // For example, model "VX 200/B" with serial 42 gives "VX_200_B_42.csv". A leading '.' is
    // replaced too, so the name never starts with a dot, and an empty model gives "_42.csv".
    for (int lnIndex = 0; lnIndex < lcName.size(); ++lnIndex)
        if (!SafeNameChar(lcName.at(lnIndex)) || (lnIndex == 0 && lcName.at(lnIndex) == '.')) lcName[lnIndex] = '_';
    return QStringLiteral("%1_%2%3")
        .arg(QString::fromLatin1(lcName))
        .arg(arHardware.SerialNumber)
        .arg(QLatin1String(kFileSuffix));
}

QString RotatedHBLogPath(const QString& acLogPath)
{
    const QFileInfo lcInfo(acLogPath);
    return lcInfo.dir().absoluteFilePath(QLatin1String(kRotatedPrefix) + lcInfo.fileName());
}

bool ReadHBLogHeader(const QString& acPath, QByteArray& arHeader, QString& arReason)
{
    // The same size limit applies as for loading, so a header that can be loaded can also be
    // copied.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kHBLogLoadLimitBytes);
    if (!lsRead.Ok())
    {
        arReason = lsRead.Reason;
        return false;
    }
    arHeader.clear();
    int lnStart = 0;
    // Exactly two lines are taken, each ending in a plain '\n'. A one-line file "X" gives "X\n\n",
    // and CRLF endings become LF.
    for (int lnLine = 0; lnLine < kHBLogHeaderLines; ++lnLine)
    {
        int lnEnd = lsRead.Bytes.indexOf('\n', lnStart);
        if (lnEnd < 0) lnEnd = lsRead.Bytes.size();
        QByteArray lcLine = lsRead.Bytes.mid(lnStart, lnEnd - lnStart);
        while (lcLine.endsWith('\r'))
            lcLine.chop(1);
        arHeader += lcLine + '\n';
        // Capping at the size keeps later mid calls in range, so they return empty lines past the
        // end.
        lnStart = std::min(lnEnd + 1, int(lsRead.Bytes.size()));
    }
    return true;
}

QByteArray HBLogHeader(const TVXCameraHardware& arHardware)
{
    QByteArray lcModel = HBLogModel(arHardware).toLatin1();
    // A line end inside the model would split line 1 and leave the file unloadable.
    lcModel.replace('\x7f', QByteArray());
    // The walk runs backwards, so a removal never shifts a byte that has yet to be checked. Bytes
    // of 0x80 and above stay.
    for (int lnIndex = lcModel.size() - 1; lnIndex >= 0; --lnIndex)
        if (static_cast<unsigned char>(lcModel.at(lnIndex)) < ' ') lcModel.remove(lnIndex, 1);
    QByteArray lcHeader = QByteArray(kHeaderTag) + " info for " + lcModel + " serial number " +
                          QByteArray::number(arHardware.SerialNumber) + "\n";
    lcHeader += kColumnNames;
    return lcHeader;
}

QByteArray HBLogLine(quint64 anTimeSec, const tsHeartBeatData& arData)
{
    QByteArray lcLine = QByteArray::number(anTimeSec);
    // The order of the appended fields has to match kColumnNames, because ParseHBLogFields reads
    // them back by position.
    lcLine += ',' + QByteArray::number(arData.errorByte);
    lcLine += ',' + QByteArray::number(arData.cameraFlags);
    // Single precision, as the history keeps them.
    lcLine += ',' + Real(static_cast<float>(arData.boardTemp / kTenthsPerDegree));
    lcLine += ',' + Real(static_cast<float>(arData.CCDTemp / kTenthsPerDegree));
    lcLine += ',' + QByteArray::number(arData.offsetSetting);
    lcLine += ',' + QByteArray::number(arData.substrateSetting);
    lcLine += ',' + QByteArray::number(arData.computedMean);
    lcLine += ',' + Real(arData.coolingUsed);
    lcLine += '\n';
    return lcLine;
}

bool IsHBLogTag(const QByteArray& acLine)
{
    return acLine.startsWith(kHeaderTag);
}

QList<QByteArray> SplitHBLogLine(const QByteArray& acLine)
{
    int lnEnd = acLine.size();
    // Strips one '\n' and then one '\r', so both LF and CRLF lines split the same way.
    if (lnEnd > 0 && acLine.at(lnEnd - 1) == '\n') --lnEnd;
    if (lnEnd > 0 && acLine.at(lnEnd - 1) == '\r') --lnEnd;
    // An empty line splits into a single empty field, which ParseHBLogFields then refuses by
    // count.
    return acLine.left(lnEnd).split(',');
}

bool ParseHBLogFields(const QList<QByteArray>& acFields, HistoryEntry& arEntry)
{
    if (acFields.size() != kHBLogFieldCount) return false;
    uint64_t lnTime = 0;
    // Times beyond the int64 range are refused, so the cast below is exact.
    if (!ReadNumber(acFields.at(eFieldTime), lnTime) || lnTime > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    // The values go into a local entry, so arEntry changes only when all four fields pass.
    HistoryEntry lsEntry;
    if (!ReadTenths(acFields.at(eFieldBoardTemp), lsEntry.BoardTemp)) return false;
    if (!ReadTenths(acFields.at(eFieldCcdTemp), lsEntry.CCDTemp)) return false;
    double ldCooling = 0.0;
    // Beyond the float range the conversion below would be undefined.
    if (!ReadNumber(acFields.at(eFieldCooling), ldCooling) || !std::isfinite(ldCooling) || std::fabs(ldCooling) > std::numeric_limits<float>::max())
        return false;
    lsEntry.Cooling = static_cast<float>(ldCooling);
    lsEntry.Time = static_cast<int64_t>(lnTime);
    arEntry = lsEntry;
    return true;
}
