// AboutInfo.cpp - the camera library's location and version, and the camera information text.
#include "AboutInfo.h"

#include "vxcamlib3.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <dlfcn.h>

#include <cstring>

namespace
{
// "1.2.3.4": the four numbers of a file version.
constexpr int kVersionParts = 4;
// A version word holds two numbers: the high byte and the low byte.
constexpr int kVersionByteBits = 8;
constexpr unsigned kVersionByteMask = 0xFF;

// A text field of a record: up to its NUL or its end.
QString FieldText(const char* acField, size_t anBytes)
{
    // The search is bounded by anBytes, so a field with no NUL is not read past its end.
    const void* lpNul = std::memchr(acField, '\0', anBytes);
    const size_t lnLength = lpNul ? static_cast<size_t>(static_cast<const char*>(lpNul) - acField) : anBytes;
    return QString::fromLatin1(acField, static_cast<int>(lnLength));
}

QString VersionWord(uint16_t anWord)
{
    // Each byte is printed as two zero-padded decimal digits, e.g. 0x0203 gives "02.03".
    return QStringLiteral("%1.%2")
        .arg((anWord >> kVersionByteBits) & kVersionByteMask, 2, 10, QLatin1Char('0'))
        .arg(anWord & kVersionByteMask, 2, 10, QLatin1Char('0'));
}
} // namespace

tsLibraryLocation LocateLibrary(const void* apSymbol)
{
    tsLibraryLocation lsLocation;
    Dl_info lsInfo{};
    // Cleared first, so the text read below is not left over from an earlier call.
    dlerror(); // forget an earlier failure
    // A null symbol, a dladdr failure, or an empty file name each count as not found.
    if (apSymbol && dladdr(apSymbol, &lsInfo) != 0 && lsInfo.dli_fname && lsInfo.dli_fname[0] != '\0')
    {
        const QString lcName = QString::fromLocal8Bit(lsInfo.dli_fname);
        // canonicalFilePath resolves links but is empty when the file cannot be resolved; the name
        // dladdr gave is used then.
        const QString lcReal = QFileInfo(lcName).canonicalFilePath();
        lsLocation.Found = true;
        lsLocation.Path = lcReal.isEmpty() ? lcName : lcReal;
        return lsLocation;
    }
    const char* lcError = dlerror();
    lsLocation.Error = lcError ? QString::fromLocal8Bit(lcError) : QStringLiteral("Unkown error finding DLL path!");
    return lsLocation;
}

tsLibraryLocation LocateCameraLibrary()
{
    // The address of a function the camera library exports lies inside that library, so dladdr
    // names its file.
    return LocateLibrary(reinterpret_cast<const void*>(&VXGetDllVersion));
}

QString LibraryVersionText(const QString& acPath)
{
    // Matches ".so." followed by one to four dot-separated numbers at the end of the file name. A
    // name ending in plain ".so" gives "Unknown".
    static const QRegularExpression kcVersion(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+){0,3})$"));
    const QRegularExpressionMatch lcMatch = kcVersion.match(QFileInfo(acPath).fileName());
    if (!lcMatch.hasMatch()) return QStringLiteral("Unknown");
    QStringList lcParts = lcMatch.captured(1).split(QLatin1Char('.'));
    while (lcParts.size() < kVersionParts)
        lcParts.append(QStringLiteral("0"));
    return QStringLiteral("DLL Version: %1").arg(lcParts.join(QLatin1Char('.')));
}

QString CameraInfoText(const TVXCameraHardware& arHardware)
{
    QString lcText;
    // Each text field is bounded by its array size.
    lcText += QStringLiteral("Model: %1\n").arg(FieldText(arHardware.ModelNumber, sizeof arHardware.ModelNumber));
    lcText += QStringLiteral("S/N  : %1\n").arg(arHardware.SerialNumber);
    lcText += QStringLiteral("Mfg  : %1\n").arg(FieldText(arHardware.Manufacturer, sizeof arHardware.Manufacturer));
    lcText += QStringLiteral("Rows : %1\n").arg(arHardware.NumRows);
    lcText += QStringLiteral("Cols : %1\n").arg(arHardware.NumCols);
    lcText += QStringLiteral("FPGA : %1\n").arg(VersionWord(arHardware.FpgaVersion));
    lcText += QStringLiteral("DSP  : %1\n").arg(VersionWord(arHardware.DspVersion));
    return lcText;
}
