// calibration_set_fuzz.cpp - feeds the calibration set reader an arbitrary file. A set it accepts
// must hold only finite wavelengths and Raman shifts and a finite positive laser wavelength; a set
// it refuses must leave the model as it was.
#include "CalibrationSetFile.h"

#include "FuzzFileInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A settings value may hold a picture type, which Qt loads only with a GUI application object.
    FuzzFileInput::Initialize("calibration_set_fuzz", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    if (!FuzzFileInput::Write(apData, anSize)) return 0;
    tcWavelengthCalibration lcModel;
    const tcWavelengthCalibration lcBefore = lcModel;
    QString lcReason;
    if (ReadCalibrationSet(FuzzFileInput::Path(), lcModel, lcReason))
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
