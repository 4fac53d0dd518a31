// SimGpio.h - the camera's general-purpose I/O pins as it keeps them: a mode per pin, the levels a
// test puts on the inputs, and the pin-state mask a GPIO read answers with.
#pragma once

#include <array>
#include <cstdint>

// The pin-state mask is one 32-bit word: bit n for pin n.
constexpr uint32_t kSimGpioPins = 32;

// Pin modes as the library sends them.
constexpr uint32_t kSimGpioModeIn = 0;
constexpr uint32_t kSimGpioModeLow = 1;
constexpr uint32_t kSimGpioModeHigh = 2;

struct tsSimGpio
{
    std::array<uint32_t, kSimGpioPins> Modes{}; // every pin an input at power-up
    uint32_t InputLevels = 0;                   // bit n: the level on pin n, set by a test
};

// Stores a pin's mode; a pin the camera does not have changes nothing.
void SetSimGpioMode(tsSimGpio& arGpio, uint32_t anPin, uint32_t anMode);
// Bit n: 1 for a pin driven HIGH, 0 for LOW, its input level for IN, 0 for any other mode
// (shutter and timing-generator outputs are not read back).
uint32_t SimGpioStateMask(const tsSimGpio& arGpio);
