// WavelengthCalibration.h - the spectral camera's pixel calibration: a wavelength (nm) and a Raman
// shift (cm^-1, relative to the laser wavelength) for each of the spectrum's pixels, and the lamp
// line table the laser wavelength selects for a reference calibration. Until a calibration fills
// the wavelengths, both tables count pixels. Free of Qt.
#pragma once

#include <array>

class tcWavelengthCalibration
{
public:
    // The pixels of a spectrum the calibration covers.
    static constexpr int kPixelCount = 1024;
    // The laser wavelength before any is set, nm.
    static constexpr float kInitialLaserNm = 780.0f;
    // Laser wavelengths below this take the neon lines, others the xenon lines.
    static constexpr float kNeonBelowNm = 600.0f;

    using tmPixelTable = std::array<float, kPixelCount>;

    tcWavelengthCalibration();

    // Selects the line table for the laser wavelength and, once the wavelengths hold a
    // calibration (pixel 0 not 0), recomputes every Raman shift against it.
    void setLaserWavelength(float afLaserNm);

    const tmPixelTable& PixelWavelengths() const { return mcWavelengths; }
    const tmPixelTable& PixelRamanShifts() const { return mcRamanShifts; }
    float LaserWavelength() const { return mfLaserNm; }
    // The selected lamp line table (ended by its first 0), null before a laser wavelength is set.
    const float* LineTable() const { return mpLines; }
    int AnchorLine() const { return mnAnchorLine; }
    float Dispersion() const { return mfDispersionNmPerPixel; }
    bool Calibrated() const { return mbCalibrated; }

    // The wavelengths of a calibration (as a calibration or a calibration set file fills them).
    void SetPixelWavelengths(const tmPixelTable& acWavelengths) { mcWavelengths = acWavelengths; }

private:
    tmPixelTable mcWavelengths;
    tmPixelTable mcRamanShifts;
    float mfLaserNm = kInitialLaserNm;
    int mnAnchorLine = 0;
    float mfDispersionNmPerPixel = 0.0f;
    bool mbCalibrated = false;
    const float* mpLines = nullptr;
};
