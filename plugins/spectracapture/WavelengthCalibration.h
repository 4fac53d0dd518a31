// WavelengthCalibration.h - the spectral camera's pixel calibration: a wavelength (nm) and a Raman
// shift (cm^-1, relative to the laser wavelength) for each of the spectrum's pixels, and the lamp
// line table the laser wavelength selects for a reference calibration. Until a calibration fills
// the wavelengths, both tables count pixels. The model itself is free of Qt; only its settings
// file group (WavelengthCalibrationParams.cpp) takes a QSettings.
#pragma once

#include "CubicFit.h"

#include <array>

class QSettings;
class QString;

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

    // Plausible coefficients of shift(pixel) = c0 + c1 p + c2 p^2 + c3 p^3, cm^-1 and cm^-1 per
    // pixel (bounds included); c3 is free.
    static constexpr float kMinC0 = -2000.0f;
    static constexpr float kMaxC0 = 400.0f;
    static constexpr float kMinC1 = 2.0f;
    static constexpr float kMaxC1 = 3.5f;
    static constexpr float kMaxAbsC2 = 0.002f;

    // The check a calibration stopped at, so the operator learns what to change.
    enum class teCalibrationCheck
    {
        Passed,
        NoLineTable,   // no laser wavelength set
        NoAnchorLine,  // nothing in the spectrum stands out where the search starts
        TooFewLines,   // fewer lines found than the fit needs
        FitOutOfBounds // the fitted coefficients are not plausible
    };
    struct tsCalibrationOutcome
    {
        teCalibrationCheck Check = teCalibrationCheck::Passed;
        int LinesFound = 0; // lines of the table found in the spectrum
        int TableLines = 0; // lines of the table
        std::array<float, kCubicFitCoefficients> Coefficients{}; // c0 to c3 (0 when the fit failed)
    };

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
    void SetPixelRamanShifts(const tmPixelTable& acShifts) { mcRamanShifts = acShifts; }

    // The sub-pixel position of a peak from three neighbouring samples: near (not at) the vertex
    // of the parabola through them; x2 when the parabola is flat.
    static float parabolicPeak(int anX1, int anX2, int anX3, float afY1, float afY2, float afY3);

    // The reference calibration of a lamp spectrum (WavelengthCalibrationFit.cpp): finds the
    // table's lines, fits pixel -> Raman shift with a cubic and, when the fit is plausible, replaces
    // both tables and sets the calibrated flag. False without a table (nothing changes) or when
    // the lines are not found or the fit is refused (the tables stay, the flag is cleared). The
    // spectrum is replaced by its baseline-corrected copy.
    bool calibrate(tmPixelTable& arSpectrum);
    // How the last calibration went.
    const tsCalibrationOutcome& LastOutcome() const { return mcOutcome; }

    // The group "CalibrationParams" of a calibration set file (WavelengthCalibrationParams.cpp):
    // the laser wavelength and both tables. Written into an open settings file.
    void writeCalibrationParams(QSettings& arSettings) const;
    // Reads that group into this model, whole or not at all: false, with the reason in
    // arReason and the model unchanged, for a missing group, a laser wavelength that is not
    // finite and positive, an array of fewer than kPixelCount entries or a value that is not a
    // finite number. Entries past kPixelCount are ignored. The laser wavelength selects its line
    // table; both tables are the file's.
    bool readCalibrationParams(QSettings& arSettings, QString& arReason);

private:
    tmPixelTable mcWavelengths;
    tmPixelTable mcRamanShifts;
    float mfLaserNm = kInitialLaserNm;
    int mnAnchorLine = 0;
    float mfDispersionNmPerPixel = 0.0f;
    bool mbCalibrated = false;
    const float* mpLines = nullptr;
    tsCalibrationOutcome mcOutcome;
};
