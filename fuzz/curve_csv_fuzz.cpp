// curve_csv_fuzz.cpp - feeds the curve CSV reader an arbitrary file text. Every sample it gives
// must be finite, at a distinct, rising position no further than the text's fields go; the samples'
// values written again by the writer must read back to as many samples; and the data report must
// take them.
#include "CurveFile.h"
#include "FuzzQtInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DropQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    // The loader reads the file as Latin-1.
    const QString lcText = QString::fromLatin1(reinterpret_cast<const char*>(apData), static_cast<int>(anSize));
    const QVector<QPointF> lcSamples = ReadCurveCsvText(lcText);
    const int lnFields = lcText.count(QLatin1Char(',')) + 1;
    QVector<double> lcY;
    double lrLastX = -1;
    for (const QPointF& lrSample : lcSamples)
    {
        if (!std::isfinite(lrSample.y()) || lrSample.x() <= lrLastX || lrSample.x() >= lnFields) abort();
        lrLastX = lrSample.x();
        lcY.append(lrSample.y());
    }
    const QVector<QPointF> lcBack = ReadCurveCsvText(CurveCsvText(lcY));
    if (lcBack.size() != lcY.size()) abort();
    for (int i = 0; i < lcBack.size(); ++i)
        if (lcBack[i].x() != i) abort();
    PlotDataReportText({tsReportCurve{QStringLiteral("a"), lcSamples}, tsReportCurve{QStringLiteral("b"), lcBack}});
    return 0;
}
