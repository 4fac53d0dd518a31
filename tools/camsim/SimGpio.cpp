// SimGpio.cpp - pin modes and the state mask of the simulated camera.
#include "SimGpio.h"

void SetSimGpioMode(tsSimGpio& arGpio, uint32_t anPin, uint32_t anMode)
{
    // Pin numbers of 32 or more would index past Modes, so they are dropped.
    if (anPin >= kSimGpioPins) return;
    arGpio.Modes[anPin] = anMode;
}

uint32_t SimGpioStateMask(const tsSimGpio& arGpio)
{
    uint32_t lnMask = 0;
    for (uint32_t lnPin = 0; lnPin < kSimGpioPins; ++lnPin)
    {
        const uint32_t lnBit = 1u << lnPin;
        const uint32_t lnMode = arGpio.Modes[lnPin];
        // Example: pin 3 in IN mode with InputLevels 0x8 sets bit 3, while LOW or any unknown mode
        // leaves it 0.
        const bool lbHigh = lnMode == kSimGpioModeHigh || (lnMode == kSimGpioModeIn && (arGpio.InputLevels & lnBit));
        if (lbHigh) lnMask |= lnBit;
    }
    return lnMask;
}
