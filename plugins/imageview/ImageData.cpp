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
    const int64_t lnCol = ColumnAt(x);
    const int64_t lnRow = RowAt(y);
    if (lnCol < 0 || lnRow < 0) return 0.0;
    return PixelAt(lnCol, lnRow);
}

namespace
{
// The pixel index along one axis: -1 outside the interval (borders included), for NaN (which
// QwtInterval::contains lets through, and which has no index), or when the interval or the pixel
// count has no width; the far border belongs to the last pixel. The pixel size is taken in float,
// as the display always has.
int64_t IndexAlong(const QwtInterval& acInterval, int64_t anCount, double arAt)
{
    if (std::isnan(arAt) || !acInterval.contains(arAt) || !(acInterval.width() > 0.0) || anCount <= 0)
        return -1;
    const float lrStep = static_cast<float>(acInterval.width() / anCount);
    const int64_t lnIndex = static_cast<int64_t>((arAt - acInterval.minValue()) / lrStep);
    return lnIndex > anCount - 1 ? anCount - 1 : lnIndex;
}
} // namespace

int64_t tcImageData::ColumnAt(double x) const
{
    return IndexAlong(interval(Qt::XAxis), mcImage.ActiveCols, x);
}

int64_t tcImageData::RowAt(double y) const
{
    return IndexAlong(interval(Qt::YAxis), mcImage.ActiveRows, y);
}

double tcImageData::PixelAt(int64_t anCol, int64_t anRow) const
{
    const int64_t lnIndex = anCol + anRow * mcImage.ActiveCols;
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

QRectF tcImageData::FrameRect() const
{
    const bool lbBins = mcImage.ImageType == VX_IMAGE_TYPE_BINNED && mcImage.Rows > 0 && mcImage.Cols > 0;
    if (lbBins) return QRectF(mcImage.StartCol, mcImage.StartRow, mcImage.Cols, mcImage.Rows);
    return QRectF(0.0, 0.0, mcImage.ActiveCols, mcImage.ActiveRows);
}

QwtInterval tcImageData::DataInterval() const
{
    return QwtInterval(mcImage.MinPixel, mcImage.MaxPixel);
}
