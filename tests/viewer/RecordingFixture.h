// RecordingFixture.h - recordings made by hand for the replay tests: a recording file in a folder
// and frames in its own frame folder, each an image numbered and stamped as given.
#pragma once

#include "IntCamImage.h"
#include "RecordingFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

#include <vector>

// Long enough for a replay of a few frames at the floor pace to finish.
constexpr int kReplayDoneMs = 5000;

struct tsFixtureFrame
{
    int ImageNo = 0;
    QDateTime Stamp;
};

// A small image numbered anImageNo: pixel i holds anImageNo * 100 + i.
inline tcIntCamImage FixtureImage(int anImageNo, const QDateTime& acStamp)
{
    constexpr int kRows = 3;
    constexpr int kCols = 4;
    tsImageData lsRecord{};
    std::vector<uint16_t> lcPixels(kRows * kCols);
    for (size_t i = 0; i < lcPixels.size(); ++i)
        lcPixels[i] = static_cast<uint16_t>(anImageNo * 100 + int(i));
    lsRecord.ImageType = VX_IMAGE_TYPE_AREA;
    lsRecord.Rows = kRows;
    lsRecord.Cols = kCols;
    lsRecord.ActiveRows = kRows;
    lsRecord.ActiveCols = kCols;
    lsRecord.ImageNo = anImageNo;
    lsRecord.FrameSeqNo = anImageNo;
    lsRecord.Data = lcPixels.data();
    tcIntCamImage lcImage;
    lcImage.SetHeader(lsRecord);
    lcImage.CopyPixels16(lsRecord);
    lcImage.Timestamp = acStamp;
    return lcImage;
}

// Writes acFolder/<acName> naming its own frame folder, and the frames into it; returns the
// recording file's path.
inline QString MakeRecording(const QString& acFolder, const QString& acName, const QString& acFormat,
                             const std::vector<tsFixtureFrame>& acFrames)
{
    const QString lcFile = acFolder + QLatin1Char('/') + acName;
    const QString lcFrames = RecordingFiles::FrameDirectory(lcFile);
    QDir().mkpath(lcFrames);
    {
        QSettings lcSettings(lcFile, QSettings::IniFormat);
        lcSettings.setValue(QStringLiteral("dir"), lcFrames);
        lcSettings.setValue(QStringLiteral("format"), acFormat);
    }
    for (const tsFixtureFrame& lrFrame : acFrames)
    {
        const tcIntCamImage lcImage = FixtureImage(lrFrame.ImageNo, lrFrame.Stamp);
        const QString lcPath =
            lcFrames + QLatin1Char('/') + RecordingFiles::FrameFileName(uint32_t(lrFrame.ImageNo), acFormat);
        if (acFormat == QLatin1String("tif"))
        {
            lcImage.WriteTiff(lcPath);
        }
        else
        {
            QFile lcOut(lcPath);
            if (lcOut.open(QIODevice::WriteOnly)) lcImage.WriteBinary(&lcOut);
        }
    }
    return lcFile;
}

// Frames numbered 1..anCount, stamped anGapMs apart from a fixed time of day.
inline std::vector<tsFixtureFrame> SpacedFrames(int anCount, int anGapMs)
{
    const QDateTime lcStart(QDate(2026, 3, 4), QTime(12, 0, 0));
    std::vector<tsFixtureFrame> lcFrames;
    for (int i = 0; i < anCount; ++i)
        lcFrames.push_back({i + 1, lcStart.addMSecs(qint64(i) * anGapMs)});
    return lcFrames;
}
