// SpectrumFile.cpp - the spectrum file's text and its writing.
#include "SpectrumFile.h"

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
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        arReason = QCoreApplication::translate("SpectrumFile", "The file %1 cannot be opened: %2")
                       .arg(acPath, lcFile.errorString());
        return false;
    }
    const bool lbWritten = lcFile.write(acText) == acText.size() && lcFile.flush();
    lcFile.close();
    if (lbWritten && lcFile.error() == QFileDevice::NoError) return true;
    arReason = QCoreApplication::translate("SpectrumFile", "The file %1 was not fully written: %2")
                   .arg(acPath, lcFile.errorString());
    return false;
}
