// FuzzFileInput.h - for fuzz targets whose reader takes a path: Qt's application object with its
// messages dropped, and one temporary file per process (in memory where possible) that each input
// is written to and that is removed at exit.
#pragma once

#include "FuzzQtInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace FuzzFileInput
{
inline QString*& PathSlot()
{
    static QString* spPath = nullptr;
    return spPath;
}

inline void RemoveFile()
{
    if (PathSlot()) QFile::remove(*PathSlot());
}

// Where inputs are written: a memory file system when there is one, since every input is written,
// opened and read again; the system's temporary folder otherwise.
inline QString Folder()
{
    static const QString kcMemoryFolder = QStringLiteral("/dev/shm");
    const QFileInfo lcInfo(kcMemoryFolder);
    return lcInfo.isDir() && lcInfo.isWritable() ? kcMemoryFolder : QDir::tempPath();
}

// Called from LLVMFuzzerInitialize. abGui: a GUI application object, for readers that may meet a
// picture type ("@Variant(...)"), which Qt loads only with one; offscreen, so no display is needed.
inline void Initialize(const char* apName, bool abGui)
{
    DropQtMessages();
    static int snArgc = 1;
    static QByteArray scName(apName);
    static char* spArgv[] = {scName.data(), nullptr};
    if (abGui)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication* spApp = new QGuiApplication(snArgc, spArgv);
        (void)spApp;
    }
    else
    {
        static QCoreApplication* spApp = new QCoreApplication(snArgc, spArgv);
        (void)spApp;
    }
    PathSlot() = new QString(QDir(Folder()).filePath(QStringLiteral("%1_%2.ini").arg(QLatin1String(apName)).arg(getpid())));
    std::atexit(RemoveFile);
}

// The file each input is written to.
inline const QString& Path()
{
    return *PathSlot();
}

// Writes one input to Path(); false when it cannot be written.
inline bool Write(const uint8_t* apData, size_t anSize)
{
    QFile lcFile(Path());
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return lcFile.write(reinterpret_cast<const char*>(apData), static_cast<qint64>(anSize)) ==
           static_cast<qint64>(anSize);
}
} // namespace FuzzFileInput
