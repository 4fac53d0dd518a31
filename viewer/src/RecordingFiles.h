// RecordingFiles.h - where a recording keeps its frames and which files are its frames. A recording
// is an INI file (".rec") naming its frame folder and format; the frame folder is always the
// recording file's own "<name up to the first dot>.d" beside it, and only regular files named by
// exactly ten digits, a dot and the format directly in that folder are frames. Everything that counts,
// replays or removes frames goes through here, so nothing outside a recording is ever touched.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace RecordingFiles
{
// Frame files are named by the image number in this many decimal digits, zero-filled, which
// covers every 32-bit image number and keeps name order equal to number order.
constexpr int kFrameNumberDigits = 10;

// "<absolute folder of the recording file>/<its name up to the first dot>.d".
QString FrameDirectory(const QString& acRecordingFile);
// "0000000042.pvi" for 42 and "pvi".
QString FrameFileName(uint32_t anImageNo, const QString& acFormat);
// True for exactly ten digits, a dot and the format.
bool IsFrameFileName(const QString& acName, const QString& acFormat);
// Formats frames are written in ("pvi", "tif"), and those a replay also reads ("csv" besides).
bool IsRecordFormat(const QString& acFormat);
bool IsReplayFormat(const QString& acFormat);

// An entry of a frame folder named like a frame of the format.
struct tsFrameEntry
{
    QString Name;
    // Empty for a regular file (a link to one too): a frame. Otherwise what it is ("a FIFO",
    // "a device", "a folder", "a socket", "a broken link"): no frame, skipped by a replay.
    QString NotFrameKind;
    // A folder itself, not a link: never removed with the frames.
    bool IsFolder = false;
    bool IsFrame() const { return NotFrameKind.isEmpty(); }
};
// Every entry directly in the folder named like a frame of the format, by name.
QList<tsFrameEntry> FrameEntries(const QString& acDirectory, const QString& acFormat);
// The frames of the format directly in the folder, by name: only regular files.
QStringList FrameFiles(const QString& acDirectory, const QString& acFormat);
// The entries RemoveFrames takes: frames and whatever else is named like one, but no folder.
QStringList RemovableFrames(const QString& acDirectory, const QString& acFormat);
// The highest image number among the entries named like frames of the format in the folder,
// folders aside, so a recording never numbers a frame onto a FIFO or a link; -1 when there is none.
int64_t HighestFrameNumber(const QString& acDirectory, const QString& acFormat);

// A recording file as read and checked.
struct tsRecording
{
    bool Ok = false;
    QString Error;     // why it cannot be used, for the operator; empty when Ok
    QString Directory; // the recording's own frame folder (set even when not Ok)
    QString Format;    // the format named in the file (as read)
    // No file at the path (a dangling link too): a new recording, not a refused one.
    bool Missing = false;
};
// Reads "dir" and "format" and checks them: the file must exist and be an INI file, "dir" must be
// the recording's own frame folder (otherwise both folders are named in the error), the format
// must be one frames are written in (or, for a replay, csv too).
tsRecording ReadRecording(const QString& acRecordingFile, bool abForReplay);
// Saves the recording file of frames in acFormat (its own frame folder as "dir"); empty on
// success, else the reason naming the file.
QString WriteRecording(const QString& acRecordingFile, const QString& acFormat);

// Removes this recording's frames of the given format from its own frame folder, and whatever
// else but a folder is named like one, one at a time, asking afProgress (index, count) before
// each, which returns false to abort; returns how many went. A link is removed, never its target.
template <typename tfProgress> int RemoveFrames(const QString& acDirectory, const QString& acFormat,
                                                tfProgress&& afProgress);
bool RemoveFrame(const QString& acDirectory, const QString& acName);
} // namespace RecordingFiles

template <typename tfProgress>
int RecordingFiles::RemoveFrames(const QString& acDirectory, const QString& acFormat, tfProgress&& afProgress)
{
    const QStringList lcFrames = RemovableFrames(acDirectory, acFormat);
    int lnRemoved = 0;
    for (int lnIndex = 0; lnIndex < lcFrames.size(); ++lnIndex)
    {
        // The progress callback returns false once the operator aborted.
        if (!afProgress(lnIndex, lcFrames.size())) break;
        if (RemoveFrame(acDirectory, lcFrames.at(lnIndex))) ++lnRemoved;
    }
    return lnRemoved;
}
