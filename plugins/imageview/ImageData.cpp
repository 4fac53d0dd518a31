// ImageData.cpp - the raster's pixel lookup and intervals.
#include "ImageData.h"

#include <cmath>
#include <cstdint>

namespace
{
// The smallest z interval Qwt draws colours over.
constexpr double kMinZWidth = 1.0;
} // namespace

tcImageData::tcImageData() = default;

tcImageData::~tcImageData() = default;

double tcImageData::value(double x, double y) const
{
    const QwtInterval& lrX = interval(Qt::XAxis);
    const QwtInterval& lrY = interval(Qt::YAxis);
    if (!lrX.contains(x) || !lrY.contains(y) || !(lrX.width() > 0.0) || !(lrY.width() > 0.0)) return 0.0;
    const int64_t lnCols = mcImage.ActiveCols;
    const int64_t lnRows = mcImage.ActiveRows;
    if (lnCols <= 0 || lnRows <= 0) return 0.0;

    const float lrDx = static_cast<float>(lrX.width() / lnCols);
    const float lrDy = static_cast<float>(lrY.width() / lnRows);
    int64_t lnRow = static_cast<int64_t>((y - lrY.minValue()) / lrDy);
    int64_t lnCol = static_cast<int64_t>((x - lrX.minValue()) / lrDx);
    if (lnRow > lnRows - 1) lnRow = lnRows - 1;
    if (lnCol > lnCols - 1) lnCol = lnCols - 1;
    const int64_t lnIndex = lnCol + lnRow * lnCols;
    if (lnIndex < 0 || lnIndex >= mcImage.Pixels.size()) return 0.0;
    return mcImage.Pixels.at(static_cast<int>(lnIndex));
}

tcImageData* tcImageData::Clone() const
{
    auto* lpClone = new tcImageData;
    lpClone->SetImage(mcImage);
    return lpClone;
}

int tcImageData::Rows() const
{
    return mcImage.Rows;
}

int tcImageData::Cols() const
{
    return mcImage.Cols;
}

void tcImageData::SetImage(const tcDoubleCamImage& acImage)
{
    mcImage = acImage;
    setInterval(Qt::XAxis, QwtInterval(0.0, mcImage.ActiveCols));
    setInterval(Qt::YAxis, QwtInterval(0.0, mcImage.ActiveRows));
    QwtInterval lcZ = DataInterval();
    if (!lcZ.isValid() || !std::isfinite(lcZ.minValue()) || !std::isfinite(lcZ.maxValue()))
        lcZ = QwtInterval(0.0, kMinZWidth);
    else if (!(lcZ.width() > 0.0))
        lcZ = QwtInterval(lcZ.minValue(), lcZ.minValue() + kMinZWidth);
    setInterval(Qt::ZAxis, lcZ);
}

QwtInterval tcImageData::DataInterval() const
{
    return QwtInterval(mcImage.MinPixel, mcImage.MaxPixel);
}
