// SpectrumFile.cpp - the spectrum file's text and its writing.
#include "SpectrumFile.h"

#include "FileReplace.h"

#include "vxtypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstring>

QByteArray SpectrumFileText(const TVXCameraHardware& acHardware, const tcWavelengthCalibration& acModel,
                            const QVector<int>& acValues, int anActiveCols)
{
    QString lcText;
    QTextStream lcStream(&lcText);
    const QString lcModel = QString::fromLatin1(
        acHardware.ModelNumber, static_cast<int>(strnlen(acHardware.ModelNumber, sizeof acHardware.ModelNumber)));
    lcStream << "# Saved \"" << QDateTime::currentDateTime().toString(Qt::TextDate) << "\"\n";
    lcStream << "# Sensor: " << lcModel << " SN: " << static_cast<unsigned>(acHardware.SerialNumber) << "\n";
    lcStream << "X,WL,WN,Value\n";
    const int lnCount = std::min({anActiveCols, int(tcWavelengthCalibration::kPixelCount), acValues.size()});
    const tcWavelengthCalibration::tmPixelTable& lrWavelengths = acModel.PixelWavelengths();
    const tcWavelengthCalibration::tmPixelTable& lrShifts = acModel.PixelRamanShifts();
    for (int i = 0; i < lnCount; ++i)
        lcStream << i << ',' << lrWavelengths[i] << ',' << lrShifts[i] << ',' << acValues[i] << '\n';
    lcStream.flush();
    return lcText.toUtf8();
}

bool WriteSpectrumFile(const QString& acPath, const QByteArray& acText, QString& arReason)
{
    // Written beside the file and renamed over it once whole: a FIFO or device is refused, a full
    // disk leaves the old file.
    arReason = ReplaceFileWith(acPath, acText);
    return arReason.isEmpty();
}
