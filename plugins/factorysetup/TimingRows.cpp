// TimingRows.cpp - the timing page's rows: which reader value each label shows, and in what form.
#include "TimingRows.h"

#include "FactoryDataWidget.h"
#include "HardwareRows.h"
#include "TimingImage.h"

#include <QCoreApplication>
#include <QTableWidget>

namespace
{
// How a row's value is read from the reader.
enum teTimingValue
{
    // The first four kinds read the reader's own accessors and ignore Lookup; the others look up a
    // named constant or text.
    eNameValue,
    eVersionValue,
    eIdValue,
    eProgramLengthValue,
    eIntConstant,
    eHexConstant,
    eFloatConstant,
    eStringValue
};

struct tsTimingRow
{
    const char* Label; // also the reader's name of the value where one is looked up
    // The name handed to the reader's lookups; it can differ from the label, as "Filter Setting"
    // reads "FilterSetting", and is null for the accessor kinds.
    const char* Lookup;
    teTimingValue How;
};

// GainCtrl shows in hexadecimal, lower case and without prefix: 26 shows as "1a".
constexpr int kConstantBase = 16;

// Exactly kTimingRowCount entries in page order; the declared size rejects extra entries at
// compile time, and each label is marked in the context Translated uses.
const tsTimingRow kTimingRows[kTimingRowCount] = {
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Name"), nullptr, eNameValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Version"), nullptr, eVersionValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ID"), nullptr, eIdValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Filter Setting"), "FilterSetting", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "VerticalTime"), "VerticalTime", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "HorizontalTime"), "HorizontalTime", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "PreDiscardTime"), "PreDiscardTime", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "PostDiscardTime"), "PostDiscardTime", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ProgramLength"), nullptr, eProgramLengthValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "NumRows"), "NumRows", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "NumCols"), "NumCols", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "MaskedRowsTop"), "MaskedRowsTop", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "MaskedRowsBottom"), "MaskedRowsBottom", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "PixelHeightNm"), "PixelHeightNm", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "PixelWidthNm"), "PixelWidthNm", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "TECMaxCurrentMa"), "TECMaxCurrentMa", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ThermFeedback"), "ThermFeedback", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ThermistorBeta"), "ThermistorBeta", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ThermistorR0"), "ThermistorR0", eIntConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "ModelNum"), "ModelNum", eStringValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Manufacturer"), "Manufacturer", eStringValue},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "GainCtrl"), "GainCtrl", eHexConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Gain1"), "Gain1", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Gain2"), "Gain2", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Gain3"), "Gain3", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Gain4"), "Gain4", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "P"), "P", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "I"), "I", eFloatConstant},
    {QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "D"), "D", eFloatConstant},
};

// The context must be the one the labels were marked with, or no translation is found and the
// label comes back unchanged.
QString Translated(const char* acLabel)
{
    return QCoreApplication::translate("tcFactoryConfigDockWidget", acLabel);
}

QVariant RowValue(const tsTimingRow& arRow, const tcTimingImage& arImage)
{
    switch (arRow.How)
    {
    case eNameValue: return QString::fromStdString(arImage.Name());
    // The unsigned accessors are widened to uint so the cell holds a number.
    case eVersionValue: return uint(arImage.Version());
    case eIdValue: return uint(arImage.Id());
    case eProgramLengthValue: return uint(arImage.ProgramLength());
    // A missing constant shows -1.
    case eIntConstant: return int(arImage.GetConstant(arRow.Lookup));
    // Through uint32_t so a missing constant's -1 shows as "ffffffff" rather than a negative hex
    // number.
    case eHexConstant: return QString::number(uint32_t(arImage.GetConstant(arRow.Lookup)), kConstantBase);
    case eFloatConstant: return arImage.GetConstantFloat(arRow.Lookup);
    case eStringValue: return QString::fromStdString(arImage.GetString(arRow.Lookup));
    }
    // Reached only for a How outside the enumeration: an empty cell value.
    return QVariant();
}
} // namespace

// The same translated texts FillTimingTable matches on, so a page labelled from this list has a
// row for every entry.
QStringList TimingRowNames()
{
    QStringList lcNames;
    for (const tsTimingRow& lrRow : kTimingRows)
        lcNames << Translated(lrRow.Label);
    return lcNames;
}

void FillTimingTable(tcFactoryDataWidget& arPage, tcTimingImage& arImage, const uint8_t* apBlock, size_t anBytes)
{
    // Parse resets first, so a short or null block leaves "noname", zeros, -1 and "NOT DEFINED" in
    // the cells instead of older values.
    arImage.Parse(apBlock, anBytes);
    // Rows are found through the label column, so their order on the page does not matter; a label
    // the page lacks is skipped, and a label written in another language than the current one is
    // not found.
    const int lnRows = arPage.Table()->rowCount();
    for (const tsTimingRow& lrRow : kTimingRows)
    {
        const QString lcLabel = Translated(lrRow.Label);
        for (int lnRow = 0; lnRow < lnRows; ++lnRow)
            if (arPage.GetValue(lnRow, kLabelColumn).toString() == lcLabel)
            {
                // Only the first row with that label is set.
                arPage.SetValue(lnRow, kValueColumn, RowValue(lrRow, arImage));
                break;
            }
    }
}
