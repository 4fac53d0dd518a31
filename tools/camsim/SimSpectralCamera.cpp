// SimSpectralCamera.cpp - spectra as pictures, the bit-depth register and the stepping cooler of
// the simulated spectral camera.
#include "SimSpectralCamera.h"

namespace
{
constexpr uint32_t kDefaultBase = 1000;
// Peaks well apart and of different heights, so each maximum is unambiguous.
const tsSimPeak kDefaultPeaks[] = {{200, 3000}, {512, 9000}, {800, 5000}};
} // namespace

tsSimSpectrum DefaultSimSpectrum()
{
    tsSimSpectrum lcSpectrum;
    lcSpectrum.Base = kDefaultBase;
    lcSpectrum.Peaks.assign(std::begin(kDefaultPeaks), std::end(kDefaultPeaks));
    return lcSpectrum;
}

tmSimPicture MakeSimSpectrumPicture(uint16_t anRows, uint16_t anCols, const tsSimSpectrum& arSpectrum)
{
    tmSimPicture lcPicture(size_t(anRows) * anCols, arSpectrum.Base);
    for (uint16_t r = 0; r < anRows; ++r)
        for (const tsSimPeak& lrPeak : arSpectrum.Peaks)
            if (lrPeak.Column < anCols) lcPicture[size_t(r) * anCols + lrPeak.Column] = arSpectrum.Base + lrPeak.Height;
    return lcPicture;
}

void MakeSimSpectralCamera(tsSimState& arState, const tsSimSpectralSetup& arSetup)
{
    arState.Pictures = MakeSimPictures(
        {MakeSimSpectrumPicture(SimSensorRows(arState), SimSensorCols(arState), arSetup.Spectrum)});
    arState.Registers[kSimBitDepthRegister] = arSetup.TenBits ? kSimBitDepth10Flag : 0u;
    arState.Heartbeat.CcdTempTenths = arSetup.SensorTempTenths;
    arState.TargetTempTenths = arSetup.TargetTempTenths;
    arState.Heartbeat.CoolingStepTenths = arSetup.CoolingStepTenths;
}
