// SimSensor.h - what differs from one kind of sensor to the next, behind one small interface: the
// image content and test patterns, the registers behind the 32-bit register requests, and the cooling the heartbeat
// reports, and the areas it reads. The engine (tcSimCamera) keeps the protocol, the state and the
// clock, and asks its sensor for these; a new kind of camera is a new sensor, not a branch through
// the engine. The CCD (SimCcdSensor.h) is the base of the CMV and CIS sensors.
//
// A sensor keeps no state of its own: what it remembers lives in the camera's tsSimState, which it
// is handed (under the camera's lock), so one sensor object can serve several cameras and State()
// shows everything.
#pragma once

#include "SimImageKind.h"
#include "SimState.h"
#include "SimTestPattern.h"

#include <cstddef>
#include <cstdint>

struct tsSimImageShape;

// The error message (0x75: code, text) a camera sends for an area read it refuses.
constexpr uint8_t kSimAreaRefusedErrorCode = 0x21;
constexpr const char* kSimAreaRefusedErrorText = "Bad area size";

// What the heartbeat reports about cooling.
struct tsSimCoolingReading
{
    int16_t SensorTempTenths = 0; // tenths of a degree C
    float CoolerDrive = 0.0f;     // 0 to 1
};

class tcSimSensor
{
public:
    virtual ~tcSimSensor() = default;

    // Image content: anCount pixel values of sensor row anRow from column anFirstCol, for image
    // anImageNo (from 1 within its read) of the given kind. The packet cuts each value to its
    // pixel width.
    virtual void RowPixels(teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow, uint32_t anFirstCol,
                           size_t anCount, uint32_t* apPixels) const = 0;

    // The test pattern the sensor draws for a pattern number in place of its data; none (real
    // data) for 0 and numbers it does not know. By default none.
    virtual tfSimTestPattern TestPattern(uint32_t /*anNumber*/) const { return nullptr; }

    // Registers: a 32-bit register write, and the value a register read answers.
    virtual void WriteRegister(tsSimState& arState, uint32_t anAddress, uint32_t anValue) const = 0;
    virtual uint32_t ReadRegister(const tsSimState& arState, uint32_t anAddress) const = 0;

    // Cooling: the sensor temperature and cooler drive as the camera's state makes them now.
    virtual tsSimCoolingReading Cooling(const tsSimState& arState) const = 0;

    // Area reads: arShape holds the requested area cut to the sensor, which the sensor may bin.
    // False when the camera refuses the area: it then reports an error and reads nothing. By
    // default every area as asked.
    virtual bool ShapeAreaRead(const tsSimState& /*arState*/, tsSimImageShape& /*arShape*/) const { return true; }
};
