// Plot ids: kind in the low byte, index above it, -1 for no plot; the chooser parameters they
// decode to; the metadata keys.
#include "PlotId.h"

#include <QtTest>

class tcPlotIdTest : public QObject
{
    Q_OBJECT

private slots:
    // Every case composes through both overloads and decodes back. For kind 1 and index 2 the id
    // is (2 << 8) | 1 = 513. The last case shifts kMaxPlotIndex up one byte to 0x7FFFFF01, so the
    // largest index keeps the sign bit clear.
    void ComposeAndDecode()
    {
        struct tsCase
        {
            int Kind;
            int Index;
            int Id;
        };
        const tsCase kCases[] = {
            {1, 2, 513}, {4, 0, 4}, {255, 0, 255}, {3, 2047, (2047 << 8) | 3}, {1, kMaxPlotIndex, 0x7FFFFF01},
        };
        for (const tsCase& lrCase : kCases)
        {
            QCOMPARE(ComposePlotId(lrCase.Kind, lrCase.Index), lrCase.Id);
            QCOMPARE(ComposePlotId(QVector<int>{lrCase.Kind, lrCase.Index}), lrCase.Id);
            QCOMPARE(PlotIdKind(lrCase.Id), lrCase.Kind);
            QCOMPARE(PlotIdIndex(lrCase.Id), lrCase.Index);
            QCOMPARE(PlotIdParamTexts(lrCase.Id),
                     (QStringList{QString::number(lrCase.Kind), QString::number(lrCase.Index)}));
        }
        QCOMPARE(PlotIdParamTexts(513), (QStringList{"1", "2"}));
    }

    // Ids that would name another plot, or no plot, are refused.
    void RefusesWhatDoesNotRoundTrip()
    {
        // Kind 0, kinds past the low byte, negative indexes and indexes above kMaxPlotIndex each
        // compose to kNoPlotId instead of an id for some other plot.
        const QPair<int, int> kRefused[] = {
            {0, 2}, {256, 2}, {-1, 2}, {1, -1}, {255, -1}, {1, kMaxPlotIndex + 1}, {1, INT_MAX},
        };
        for (const auto& lrPair : kRefused)
            QCOMPARE(ComposePlotId(lrPair.first, lrPair.second), kNoPlotId);
        // The vector overload needs exactly two values, kind then index; empty, one or three
        // values are refused.
        const QVector<int> kWrongCounts[] = {{}, {1}, {1, 2, 3}};
        for (const QVector<int>& lrParams : kWrongCounts)
            QCOMPARE(ComposePlotId(lrParams), kNoPlotId);
        QVERIFY(PlotIdParamTexts(kNoPlotId).isEmpty());
    }

    void MetaDataKeys()
    {
        tmStringMap lcMeta;
        // The three texts are stored under the fixed keys title, x-label and y-label.
        SetPlotMetaData(lcMeta, QStringLiteral("Row 2"), QStringLiteral("Column"), QStringLiteral("Counts"));
        QCOMPARE(lcMeta, (tmStringMap{{"title", "Row 2"}, {"x-label", "Column"}, {"y-label", "Counts"}}));
    }
};

QTEST_MAIN(tcPlotIdTest)
#include "plot_id_test.moc"
