// plain_csv_fuzz.cpp - feeds the image window's plain numeric CSV reader an arbitrary file. A file
// it accepts must give counts of at least 1 whose product stays within the readers' pixel limit, at
// most that many finite values, and (for frames small enough to build in every run) an image whose
// frame is the counts; a file it refuses must leave an empty result.
#include "IntCamImage.h"
#include "PlainCsvReader.h"
#include "FuzzQtInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int64_t kMaxFilePixels = 0x3FFFFFF;
// Frames up to this size are also built into an image; larger ones would spend each run on a
// frame-sized allocation of zeros.
constexpr int64_t kMaxBuiltPixels = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DropQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    tcFuzzDevice lcBuffer(apData, anSize);
    tsPlainCsv lsCsv;
    lsCsv.Cols = -1;
    if (!ReadPlainCsv(lcBuffer, lsCsv))
    {
        if (lsCsv.Cols != 0 || lsCsv.Rows != 0 || !lsCsv.Values.isEmpty()) abort();
        return 0;
    }
    const int64_t lnPixels = int64_t(lsCsv.Cols) * lsCsv.Rows;
    if (lsCsv.Cols < 1 || lsCsv.Rows < 1 || lnPixels > kMaxFilePixels || lsCsv.Values.size() > lnPixels) abort();
    for (double lrValue : lsCsv.Values)
        if (!std::isfinite(lrValue)) abort();
    if (lnPixels > kMaxBuiltPixels) return 0;
    const tcIntCamImage lcImage = PlainCsvImage(lsCsv);
    if (lcImage.ActiveCols != lsCsv.Cols || lcImage.ActiveRows != lsCsv.Rows || lcImage.Pixels.size() != lnPixels)
        abort();
    return 0;
}
