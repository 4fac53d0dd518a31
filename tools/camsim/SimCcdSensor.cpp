// SimCcdSensor.cpp - the CCD sensor's image content, registers and cooling.
#include "SimCcdSensor.h"

#include "SimPixelPattern.h"

void tcSimCcdSensor::RowPixels(teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow, uint32_t anFirstCol,
                               size_t anCount, uint32_t* apPixels) const
{
    // Writes anCount pixels starting at anFirstCol; apPixels must hold at least anCount values.
    for (size_t i = 0; i < anCount; ++i)
    {
        const uint32_t lnCol = anFirstCol + static_cast<uint32_t>(i);
        switch (aeKind)
        {
        case teSimImageKind::Area16:
            // Each value depends on image number, row and column, so every image and position can
            // be checked against the pattern.
            apPixels[i] = SimPixel16(anImageNo, anRow, lnCol);
            break;
        case teSimImageKind::Binned32:
            apPixels[i] = SimPixel32(anImageNo, anRow, lnCol);
            break;
        case teSimImageKind::Area8:
            apPixels[i] = SimPixel8(anImageNo, anRow, lnCol);
            break;
        }
    }
}

tfSimTestPattern tcSimCcdSensor::TestPattern(uint32_t anNumber) const
{
    return SimCcdTestPattern(anNumber);
}

void tcSimCcdSensor::WriteRegister(tsSimState& arState, uint32_t anAddress, uint32_t anValue) const
{
    // Any address is accepted; writing again overwrites the stored value.
    arState.Registers[anAddress] = anValue;
}

uint32_t tcSimCcdSensor::ReadRegister(const tsSimState& arState, uint32_t anAddress) const
{
    const auto lpFound = arState.Registers.find(anAddress);
    // find is used so that a read never inserts an entry into the register map.
    return lpFound == arState.Registers.end() ? 0u : lpFound->second;
}

tsSimCoolingReading tcSimCcdSensor::Cooling(const tsSimState& arState) const
{
    tsSimCoolingReading lcReading;
    // The sensor temperature is whatever the heartbeat readings currently hold.
    lcReading.SensorTempTenths = arState.Heartbeat.CcdTempTenths;
    // The fan-off drive is picked whenever FanOn is 0.
    const float lfDrive = arState.FanOn != 0 ? arState.Heartbeat.CoolingUsed : arState.Heartbeat.FanOffCoolingUsed;
    // With cooling off, the drive reads 0 whatever the fan does.
    lcReading.CoolerDrive = arState.CoolingOn != 0 ? lfDrive : 0.0f;
    return lcReading;
}

std::shared_ptr<const tcSimSensor> MakeSimCcdSensor()
{
    return std::make_shared<tcSimCcdSensor>();
}
