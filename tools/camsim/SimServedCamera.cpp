// SimServedCamera.cpp - a served camera's behaviour from its command-line keys.
#include "SimServedCamera.h"

#include "SimLampSpectrum.h"
#include "SimSpectralCamera.h"

namespace
{
tsSimSpectrum SpectrumOf(teSimLamp aeLamp)
{
    // Neon and Xenon get their lamp spectra. None, and any value outside the switch, falls through
    // to the default spectrum.
    switch (aeLamp)
    {
    case teSimLamp::Neon:
        return SimNeonLampSpectrum();
    case teSimLamp::Xenon:
        return SimXenonLampSpectrum();
    case teSimLamp::None:
        break;
    }
    return DefaultSimSpectrum();
}
} // namespace

void SetUpSimServedCamera(tcSimCamera& arCamera, const tsSimServedCamera& arServed)
{
    const uint32_t lnPeriodMs = SimFramePeriodMs(arServed.Fps);
    // All changes are made inside the camera's UpdateState callback rather than on the state
    // directly.
    arCamera.UpdateState(
        [&](tsSimState& arState)
        {
            arState.FramePeriodMs = lnPeriodMs;
            // The spectral set-up runs first, so the keys below override the fields it set.
            if (arServed.Spectral) MakeSimSpectralCamera(arState, tsSimSpectralSetup{SpectrumOf(arServed.Lamp)});
            // A zero dark or image level leaves the state's value as it was.
            if (arServed.DarkLevel) arState.DacDarkLevel = arServed.DarkLevel;
            if (arServed.ImageLevel) arState.ImageLevel = arServed.ImageLevel;
            // A heartbeat period that is present is applied even when it is zero.
            if (arServed.HeartbeatMs) arState.HeartbeatPeriodMs = *arServed.HeartbeatMs;
            // This key can only switch cooling on; it never turns it off.
            if (arServed.CoolingOn) arState.CoolingOn = 1;
            // A spectral camera brings a cooler of its own.
            arState.HeartbeatProgramme.CoolingModel = !arServed.Spectral;
        });
}
