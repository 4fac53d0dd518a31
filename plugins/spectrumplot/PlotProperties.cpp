// PlotProperties.cpp - the curve properties record: defaults, reading a curve, styling a curve,
// and the per-curve settings keys.
#include "PlotProperties.h"

#include "PlotCurveData.h"

#include <qwt_curve_fitter.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <QSettings>

namespace
{
// Save writes and Load reads the settings keys below, one for each field of the record; renaming
// one leaves the value stored under the old name unread.
const char* const kCurveIndexKey = "curveIndex";
const char* const kKeyKey = "key";
const char* const kMetaDataGroup = "metaData";
const char* const kPlotPenKey = "plotPen";
const char* const kPlotBrushKey = "plotBrush";
const char* const kCurveFitKey = "curveFit";
const char* const kCurveStyleKey = "curveStyle";
const char* const kSymbolKey = "symbol";
const char* const kSymbolPenKey = "symbolPen";
const char* const kSymbolFilledKey = "symbolFilled";
const char* const kSymbolSizeKey = "symbolSize";
// What a stored element lacking a key reads as: no line, no symbol, no size; "symbolFilled" reads
// the integer -1, which is true.
constexpr int kMissingInt = -1;
// The width of both default pens in SetDefaults.
constexpr int kCurvePenWidthPx = 1;

// A stored pen or brush that does not convert reads as the plain black pen or no brush.
QPen ReadPen(const QSettings& arSettings, const char* acKey)
{
    const QVariant lcValue = arSettings.value(QLatin1String(acKey));
    // A value that does not convert to a pen gives a black solid pen of width 0, which Qt draws as
    // a cosmetic one-pixel line.
    if (lcValue.canConvert<QPen>()) return lcValue.value<QPen>();
    return QPen(Qt::black, 0, Qt::SolidLine);
}

QBrush ReadBrush(const QSettings& arSettings, const char* acKey)
{
    const QVariant lcValue = arSettings.value(QLatin1String(acKey));
    if (lcValue.canConvert<QBrush>()) return lcValue.value<QBrush>();
    return QBrush();
}
} // namespace

// A record holding every default: a new curve with no plot id, a green line and no symbol.
tcPlotProperties::tcPlotProperties()
{
    SetDefaults();
}

// Defaults are set first, so any field the curve gives no value for keeps its default.
tcPlotProperties::tcPlotProperties(const tcPlotCurveData& arCurve, int anPosition)
{
    SetDefaults();
    const QwtCurveFitter* lpFitter = arCurve.curveFitter();
    // A curve with no fitter reads as kNoFit and a spline fitter gives its fit mode; any other
    // kind of fitter leaves the default kNoFit.
    if (!lpFitter)
        curveFit = kNoFit;
    else if (const auto* lpSpline = dynamic_cast<const QwtSplineCurveFitter*>(lpFitter))
        curveFit = lpSpline->fitMode();
    key = arCurve.GetKey();
    plotPen = arCurve.pen();
    plotBrush = arCurve.brush();
    curveIndex = anPosition;
    curveStyle = arCurve.style();
    // A curve without a symbol is read through a default-constructed QwtSymbol, so its style, pen,
    // size and brush come from that symbol.
    const QwtSymbol lcNone;
    const QwtSymbol* lpSymbol = arCurve.symbol() ? arCurve.symbol() : &lcNone;
    symbol = lpSymbol->style();
    symbolPen = lpSymbol->pen();
    // Only the width is read, since ApplyTo always makes the symbol square.
    symbolSize = lpSymbol->size().width();
    // ApplyTo fills a symbol with the symbol pen's colour, so a filled symbol has an opaque brush
    // and reads back as filled.
    symbolFilled = lpSymbol->brush().isOpaque();
    // The source's metadata is not kept on the curve; only its title goes into the record.
    metaData.clear();
    metaData.insert(QLatin1String(kPlotTitleKey), arCurve.title().text());
}

// The metadata is left untouched here; only the other fields return to their defaults.
void tcPlotProperties::SetDefaults()
{
    curveIndex = kNewCurve;
    key = kNoPlotId;
    plotPen = QPen(QColor(Qt::green), kCurvePenWidthPx);
    plotBrush = QBrush();
    curveFit = kNoFit;
    curveStyle = kDefaultCurveStyle;
    symbol = kNoSymbol;
    symbolPen = QPen(QColor(Qt::green), kCurvePenWidthPx);
    symbolFilled = false;
    symbolSize = kDefaultSymbolSizePx;
}

QString tcPlotProperties::Title() const
{
    return metaData.value(QLatin1String(kPlotTitleKey));
}

// plotBrush is not applied here, and the symbol pen's colour is the only colour used for filling.
void tcPlotProperties::ApplyTo(tcPlotCurveData& arCurve) const
{
    arCurve.SetKey(key);
    arCurve.setTitle(Title());
    arCurve.setPen(plotPen);
    // The int is cast to Qwt's curve style; -1 is Qwt's NoCurve.
    arCurve.setStyle(static_cast<QwtPlotCurve::CurveStyle>(curveStyle));
    // With no fitting, both the Fitted attribute and the fitter are removed, so nothing from an
    // earlier fit is left on the curve.
    if (curveFit == kNoFit)
    {
        arCurve.setCurveAttribute(QwtPlotCurve::Fitted, false);
        arCurve.setCurveFitter(nullptr);
    }
    else
    {
        // Each call makes a new spline fitter, which the curve takes over in place of its previous
        // one.
        auto* lpFitter = new QwtSplineCurveFitter;
        lpFitter->setFitMode(static_cast<QwtSplineCurveFitter::FitMode>(curveFit));
        arCurve.setCurveFitter(lpFitter);
        arCurve.setCurveAttribute(QwtPlotCurve::Fitted, true);
    }
    // A filled symbol is brushed in its pen's colour; an unfilled one gets an empty brush.
    const QBrush lcBrush = symbolFilled ? QBrush(symbolPen.color()) : QBrush();
    // A new symbol is made on every call, and the curve takes it over.
    arCurve.setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(symbol), lcBrush, symbolPen,
                                    QSize(symbolSize, symbolSize)));
}

// Writes into the settings' current position; the caller selects the array element before calling.
void tcPlotProperties::Save(QSettings& arSettings) const
{
    arSettings.setValue(QLatin1String(kCurveIndexKey), curveIndex);
    arSettings.setValue(QLatin1String(kKeyKey), key);
    // The metadata becomes a subgroup with one key for each entry, so Load can list them again
    // with childKeys.
    arSettings.beginGroup(QLatin1String(kMetaDataGroup));
    for (auto it = metaData.cbegin(); it != metaData.cend(); ++it)
        arSettings.setValue(it.key(), it.value());
    arSettings.endGroup();
    arSettings.setValue(QLatin1String(kPlotPenKey), plotPen);
    arSettings.setValue(QLatin1String(kPlotBrushKey), plotBrush);
    arSettings.setValue(QLatin1String(kCurveFitKey), curveFit);
    arSettings.setValue(QLatin1String(kCurveStyleKey), curveStyle);
    arSettings.setValue(QLatin1String(kSymbolKey), symbol);
    arSettings.setValue(QLatin1String(kSymbolPenKey), symbolPen);
    arSettings.setValue(QLatin1String(kSymbolFilledKey), symbolFilled);
    arSettings.setValue(QLatin1String(kSymbolSizeKey), symbolSize);
}

void tcPlotProperties::Load(QSettings& arSettings)
{
    // A missing key reads as -1, which for curveIndex is kNewCurve.
    curveIndex = arSettings.value(QLatin1String(kCurveIndexKey), kMissingInt).toInt();
    key = arSettings.value(QLatin1String(kKeyKey), kMissingInt).toInt();
    metaData.clear();
    arSettings.beginGroup(QLatin1String(kMetaDataGroup));
    // Every key in the metadata subgroup comes back as a string, whatever Save stored.
    for (const QString& lcKey : arSettings.childKeys())
        metaData.insert(lcKey, arSettings.value(lcKey).toString());
    arSettings.endGroup();
    plotPen = ReadPen(arSettings, kPlotPenKey);
    plotBrush = ReadBrush(arSettings, kPlotBrushKey);
    curveFit = arSettings.value(QLatin1String(kCurveFitKey), kMissingInt).toInt();
    curveStyle = arSettings.value(QLatin1String(kCurveStyleKey), kMissingInt).toInt();
    symbol = arSettings.value(QLatin1String(kSymbolKey), kMissingInt).toInt();
    symbolPen = ReadPen(arSettings, kSymbolPenKey);
    symbolFilled = arSettings.value(QLatin1String(kSymbolFilledKey), kMissingInt).toBool();
    // A missing size reads as -1.
    symbolSize = arSettings.value(QLatin1String(kSymbolSizeKey), kMissingInt).toInt();
}
