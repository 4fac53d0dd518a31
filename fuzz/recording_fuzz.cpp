// recording_fuzz.cpp - feeds the recording reader an arbitrary recording file with a frame folder
// the input fills. The input is the ".rec" text ("%OWN%" in it stands for the recording's own frame
// folder, which a fuzzer could not guess), then, after a zero byte, one name per line of an entry
// made in that folder (a name ending in "/" makes a folder). A recording it accepts must name its
// own folder and a format it may use (for a replay or for recording, as the input's length says);
// the frames listed must be names of ten digits and the format, directly in the folder and no
// folder; removing the frames must leave every other entry.
#include "RecordingFiles.h"

#include "FuzzFileInput.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int kMostEntries = 8;
constexpr int kLongestEntryName = 64;
constexpr char kOwnFolderToken[] = "%OWN%";

QString* gpRecording = nullptr;

// The entries the input names, made in the frame folder; the names of those made.
QStringList MakeEntries(const QString& acFolder, const QByteArray& acNames)
{
    QStringList lcMade;
    for (const QByteArray& lcLine : acNames.split('\n'))
    {
        if (lcMade.size() == kMostEntries) break;
        const bool lbFolder = lcLine.endsWith('/');
        const QString lcName = QString::fromLatin1(lbFolder ? lcLine.left(lcLine.size() - 1) : lcLine);
        if (lcName.isEmpty() || lcName.size() > kLongestEntryName || lcName == QLatin1String(".") ||
            lcName == QLatin1String("..") || lcName.contains(QLatin1Char('/')) || lcName.contains(QChar(0)) ||
            lcMade.contains(lcName))
            continue;
        const QString lcPath = acFolder + QLatin1Char('/') + lcName;
        const bool lbMade = lbFolder ? QDir().mkdir(lcPath) : QFile(lcPath).open(QIODevice::WriteOnly);
        if (lbMade) lcMade << lcName;
    }
    return lcMade;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFileInput::Initialize("recording_fuzz", false);
    const QString lcBase = QDir(FuzzFileInput::Folder()).filePath(QStringLiteral("recording_fuzz_%1").arg(getpid()));
    QDir().mkpath(lcBase);
    gpRecording = new QString(lcBase + QStringLiteral("/run.rec"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    const QByteArray lcInput(reinterpret_cast<const char*>(apData), static_cast<int>(anSize));
    const int lnSplit = lcInput.indexOf('\0');
    const QString lcFolder = RecordingFiles::FrameDirectory(*gpRecording);
    QByteArray lcText = lnSplit < 0 ? lcInput : lcInput.left(lnSplit);
    lcText.replace(kOwnFolderToken, QFile::encodeName(lcFolder));
    {
        QFile lcFile(*gpRecording);
        if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lcFile.write(lcText) != lcText.size())
            return 0;
    }
    // Emptied only when the last input made entries: listing and removing a folder per input cost
    // more than the reader.
    static bool sbFolderUsed = true;
    if (sbFolderUsed)
    {
        QDir(lcFolder).removeRecursively();
        QDir().mkpath(lcFolder);
    }
    const QStringList lcMade = lnSplit < 0 ? QStringList() : MakeEntries(lcFolder, lcInput.mid(lnSplit + 1));
    sbFolderUsed = !lcMade.isEmpty();

    // One read per input, for a replay or for recording as the input's length says.
    const bool lbForReplay = anSize % 2 == 0;
    const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(*gpRecording, lbForReplay);
    if (lsRecording.Directory != lcFolder) abort();
    if (!lsRecording.Ok)
    {
        if (lsRecording.Error.isEmpty()) abort();
        return 0;
    }
    if (!(lbForReplay ? RecordingFiles::IsReplayFormat(lsRecording.Format)
                      : RecordingFiles::IsRecordFormat(lsRecording.Format)))
        abort();
    const QStringList lcFrames = RecordingFiles::FrameFiles(lsRecording.Directory, lsRecording.Format);
    for (const QString& lcFrame : lcFrames)
        if (!lcMade.contains(lcFrame) || !RecordingFiles::IsFrameFileName(lcFrame, lsRecording.Format) ||
            QFileInfo(lcFolder + QLatin1Char('/') + lcFrame).isDir())
            abort();
    const int64_t lnHighest = RecordingFiles::HighestFrameNumber(lsRecording.Directory, lsRecording.Format);
    if (lnHighest != (lcFrames.isEmpty() ? -1 : lcFrames.last().left(RecordingFiles::kFrameNumberDigits).toLongLong()))
        abort();
    RecordingFiles::RemoveFrames(lsRecording.Directory, lsRecording.Format, [](int, int) { return true; });
    const QSet<QString> lcRemoved(lcFrames.begin(), lcFrames.end());
    for (const QString& lcName : lcMade)
        if (QFileInfo::exists(lcFolder + QLatin1Char('/') + lcName) == lcRemoved.contains(lcName)) abort();
    return 0;
}
