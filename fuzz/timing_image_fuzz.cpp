// timing_image_fuzz.cpp - feeds the compiled timing image reader any bytes of any length. The bytes
// go into a buffer of exactly their size, so a read past them shows; every lookup the timing page
// makes must answer without reading past a field.
#include "TimingImage.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    std::vector<uint8_t> lcBytes(apData, apData + anSize);
    tcTimingImage lcImage;
    lcImage.Parse(lcBytes.data(), lcBytes.size());
    size_t lnLength = lcImage.Name().size();
    for (const char* lpName : {"FilterSetting", "NumRows", "GainCtrl", "P", "D", "ThermistorR0"})
        lnLength += size_t(lcImage.GetConstant(lpName)) + size_t(lcImage.GetConstantFloat(lpName) > 0);
    for (const char* lpName : {"ModelNum", "Manufacturer"})
        lnLength += lcImage.GetString(lpName).size();
    return lnLength == size_t(-1) ? 1 : 0;
}
