// calibration_set_fuzz.cpp - feeds the calibration set reader an arbitrary file. A set it accepts
// must hold only finite wavelengths and Raman shifts and a finite positive laser wavelength; a set
// it refuses must leave the model as it was.
#include "CalibrationSetFile.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
QString* gpPath = nullptr;

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void RemoveFile()
{
    if (gpPath) QFile::remove(*gpPath);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(DropMessage);
    // A settings value may hold a picture type ("@Variant(...)"), which Qt can only load with a GUI
    // application object, as the viewer has; offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int snArgc = 1;
    static char scName[] = "calibration_set_fuzz";
    static char* spArgv[] = {scName, nullptr};
    static QGuiApplication* spApp = new QGuiApplication(snArgc, spArgv);
    (void)spApp;
    gpPath = new QString(QDir::temp().filePath(QStringLiteral("calibration_set_fuzz_%1.ini").arg(getpid())));
    std::atexit(RemoveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    {
        QFile lcFile(*gpPath);
        if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        lcFile.write(reinterpret_cast<const char*>(apData), static_cast<qint64>(anSize));
    }
    tcWavelengthCalibration lcModel;
    const tcWavelengthCalibration lcBefore = lcModel;
    QString lcReason;
    if (ReadCalibrationSet(*gpPath, lcModel, lcReason))
    {
        if (!std::isfinite(lcModel.LaserWavelength()) || !(lcModel.LaserWavelength() > 0.0f)) std::abort();
        for (int i = 0; i < tcWavelengthCalibration::kPixelCount; ++i)
            if (!std::isfinite(lcModel.PixelWavelengths()[i]) || !std::isfinite(lcModel.PixelRamanShifts()[i]))
                std::abort();
    }
    else if (lcModel.PixelWavelengths() != lcBefore.PixelWavelengths() ||
             lcModel.PixelRamanShifts() != lcBefore.PixelRamanShifts() ||
             lcModel.LaserWavelength() != lcBefore.LaserWavelength())
        std::abort();
    return 0;
}
