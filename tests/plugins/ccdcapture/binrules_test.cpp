// The rules of bin sets as tables: regions written into codes (vertical with sub-regions and masks,
// horizontal), codes walked back into regions, the runs the summary marks, and the sequence column
// read for sending.
#include "BinRules.h"

#include <QtTest>

namespace
{
// A set described as "row:code" overrides on a fill code.
tmBinSet SetOf(int anLength, std::uint8_t anFill, const QList<QPair<int, int>>& acCodes)
{
    // Builds anLength codes of anFill, then each pair puts code second on row first; SetOf(8, 6,
    // {{3, 5}}) gives eight Discards with a Send on row 3.
    tmBinSet lcSet(static_cast<size_t>(anLength), anFill);
    for (const auto& lrCode : acCodes)
        lcSet[static_cast<size_t>(lrCode.first)] = static_cast<std::uint8_t>(lrCode.second);
    return lcSet;
}

// Joins the codes as decimal numbers with single spaces, so a failed QCOMPARE prints both whole
// sets; Sum on rows 1 and 3 of four Bins gives "0 4 0 4".
QString Describe(const tmBinSet& acSet)
{
    QStringList lcParts;
    for (size_t lnIndex = 0; lnIndex < acSet.size(); ++lnIndex)
        lcParts << QString::number(acSet[lnIndex]);
    return lcParts.join(QLatin1Char(' '));
}
} // namespace

// Registers the set, region and run types with Qt's meta-type system, which QTest::addColumn and
// QFETCH need in order to carry them in data rows.
Q_DECLARE_METATYPE(tmBinSet)
Q_DECLARE_METATYPE(tmBinRegions)
Q_DECLARE_METATYPE(tmBinRuns)

class tcBinRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the table that QtTest then runs the slot of the same name
    // on, once per row.
    void VerticalRegions_data();
    void VerticalRegions();
    void HorizontalRegions_data();
    void HorizontalRegions();
    void AcceptedRegionsReadBack();
    void SummaryRuns();
    void SequenceColumn();
    void SequenceEndAbove_data();
    void SequenceEndAbove();
    void NamesAndCodes();
};

// Columns: camera rows, bottom and top mask sizes, the regions to write, the codes expected after
// writing them, and the regions expected when those codes are read back.
void tcBinRulesTest::VerticalRegions_data()
{
    QTest::addColumn<int>("Rows");
    QTest::addColumn<int>("BottomMask");
    QTest::addColumn<int>("TopMask");
    QTest::addColumn<tmBinRegions>("Regions");
    QTest::addColumn<tmBinSet>("Codes");
    QTest::addColumn<tmBinRegions>("ReadBack");

    // Rows 10 to 20 in two sub-regions: Discard (6) on row 9 in front of the region, Sum (4) on
    // row 15 closing the first sub-region 10-15, Send (5) on row 20 closing the second, and Bin
    // (0) everywhere else.
    QTest::newRow("10-20 by 2") << 32 << 0 << 0 << tmBinRegions{{10, 20, 2}}
                                << SetOf(32, 0, {{9, 6}, {15, 4}, {20, 5}})
                                << tmBinRegions{{10, 20, 2}};
    // 3 sub-regions need two Sums: the third closes at the Send row. Reads back as 3, not 4.
    QTest::newRow("10-20 by 3") << 32 << 0 << 0 << tmBinRegions{{10, 20, 3}}
                                << SetOf(32, 0, {{9, 6}, {13, 4}, {16, 4}, {20, 5}})
                                << tmBinRegions{{10, 20, 3}};
    // Four rows 10-13 split three ways: Sums on 11 and 12 and the Send on 13, so the sub-regions
    // are 10-11, 12 and 13.
    QTest::newRow("most sub-regions") << 32 << 0 << 0 << tmBinRegions{{10, 13, 3}}
                                      << SetOf(32, 0, {{9, 6}, {11, 4}, {12, 4}, {13, 5}})
                                      << tmBinRegions{{10, 13, 3}};
    // With no region only rows 1 and 99 change, both to Discard, and nothing reads back as a
    // region.
    QTest::newRow("masks only") << 100 << 2 << 3 << tmBinRegions{}
                                << SetOf(100, 0, {{1, 6}, {99, 6}}) << tmBinRegions{};
    // The second region starts right after the first one's Send on row 20, so it gets no Discard
    // of its own; each Send ends one region.
    QTest::newRow("two regions") << 40 << 0 << 0 << tmBinRegions{{10, 20, 1}, {21, 30, 1}}
                                 << SetOf(40, 0, {{9, 6}, {20, 5}, {30, 5}})
                                 << tmBinRegions{{10, 20, 1}, {21, 30, 1}};
    QTest::newRow("one row") << 16 << 0 << 0 << tmBinRegions{{7, 7, 1}}
                             << SetOf(16, 0, {{6, 6}, {7, 5}}) << tmBinRegions{{7, 7, 1}};
    // A region on row 0 has no row before it, so only its Send is written.
    QTest::newRow("row zero") << 16 << 0 << 0 << tmBinRegions{{0, 0, 1}}
                              << SetOf(16, 0, {{0, 5}}) << tmBinRegions{{0, 0, 1}};
    // A region running past row 15 keeps its Discard on row 11 but gets no Send, so it reads back
    // as no region.
    QTest::newRow("past the set") << 16 << 0 << 0 << tmBinRegions{{12, 40, 2}}
                                  << SetOf(16, 0, {{11, 6}}) << tmBinRegions{};
    // Zero sub-regions, From after To and a negative From each write nothing at all.
    QTest::newRow("no sub-regions or reversed")
        << 16 << 0 << 0 << tmBinRegions{{3, 6, 0}, {9, 4, 1}, {-1, 4, 1}} << SetOf(16, 0, {})
        << tmBinRegions{};
    // Masks of 9 rows on a 4-row set only mark the last row, 3, as Discard.
    QTest::newRow("masks past the set") << 4 << 9 << 9 << tmBinRegions{} << SetOf(4, 0, {{3, 6}})
                                        << tmBinRegions{};
    // The Discard on row 1 in front of a region that starts at row 2 is its only mark below it;
    // the region still reads back whole.
    QTest::newRow("region under the bottom mask")
        << 64 << 2 << 0 << tmBinRegions{{2, 9, 1}} << SetOf(64, 0, {{1, 6}, {9, 5}})
        << tmBinRegions{{2, 9, 1}};
}

void tcBinRulesTest::VerticalRegions()
{
    QFETCH(int, Rows);
    QFETCH(int, BottomMask);
    QFETCH(int, TopMask);
    QFETCH(tmBinRegions, Regions);
    QFETCH(tmBinSet, Codes);
    QFETCH(tmBinRegions, ReadBack);

    // Starting every row at Send makes each expected Bin prove that the rebuild rewrote the row
    // rather than leaving it.
    tmBinSet lcSet(static_cast<size_t>(Rows), keBinActionSend);
    // true is the descriptor flag that the second call below clears.
    RebuildVertBinSet(lcSet, true, BottomMask, TopMask, Regions);
    QCOMPARE(Describe(lcSet), Describe(Codes));
    QVERIFY(VertRegionsFromCodes(lcSet) == ReadBack);

    // Without a descriptor the set is all Bin whatever the list holds.
    RebuildVertBinSet(lcSet, false, BottomMask, TopMask, Regions);
    QCOMPARE(Describe(lcSet), Describe(tmBinSet(static_cast<size_t>(Rows), keBinActionBin)));
}

// Horizontal regions carry 0 sub-regions; over a Discard fill their columns become Sum up to the
// last one, which is Send.
void tcBinRulesTest::HorizontalRegions_data()
{
    QTest::addColumn<int>("Cols");
    QTest::addColumn<tmBinRegions>("Regions");
    QTest::addColumn<tmBinSet>("Codes");
    QTest::addColumn<tmBinRegions>("ReadBack");

    QTest::newRow("5-8") << 12 << tmBinRegions{{5, 8, 0}}
                         << SetOf(12, 6, {{5, 4}, {6, 4}, {7, 4}, {8, 5}})
                         << tmBinRegions{{5, 8, 0}};
    QTest::newRow("one column") << 12 << tmBinRegions{{3, 3, 0}} << SetOf(12, 6, {{3, 5}})
                                << tmBinRegions{{3, 3, 0}};
    // Adjacent regions split at the Send on column 2, so 0-2 and 3-5 come back as two regions.
    QTest::newRow("adjacent") << 12 << tmBinRegions{{0, 2, 0}, {3, 5, 0}}
                              << SetOf(12, 6, {{0, 4}, {1, 4}, {2, 5}, {3, 4}, {4, 4}, {5, 5}})
                              << tmBinRegions{{0, 2, 0}, {3, 5, 0}};
    // Columns 6 and 7 still become Sum, but with the end past column 7 no Send is written and no
    // region reads back.
    QTest::newRow("past the set") << 8 << tmBinRegions{{6, 20, 0}}
                                  << SetOf(8, 6, {{6, 4}, {7, 4}}) << tmBinRegions{};
    QTest::newRow("reversed") << 8 << tmBinRegions{{6, 2, 0}} << SetOf(8, 6, {})
                              << tmBinRegions{};
}

void tcBinRulesTest::HorizontalRegions()
{
    QFETCH(int, Cols);
    QFETCH(tmBinRegions, Regions);
    QFETCH(tmBinSet, Codes);
    QFETCH(tmBinRegions, ReadBack);

    // Bin never appears in the expected horizontal codes, so each expected code proves that its
    // column was rewritten.
    tmBinSet lcSet(static_cast<size_t>(Cols), keBinActionBin);
    RebuildHorzBinSet(lcSet, true, Regions);
    QCOMPARE(Describe(lcSet), Describe(Codes));
    QVERIFY(HorzRegionsFromCodes(lcSet) == ReadBack);
}

void tcBinRulesTest::AcceptedRegionsReadBack()
{
    // Every region the spin boxes accept on a clean set reads back as itself.
    constexpr int kRows = 24;
    // Every From <= To pair of a 24-row set is tried with each sub-region count from 1 to
    // MaxSubRegions, on a fresh set per case; the same pair is also checked once horizontally with
    // sub-region count 0, starting from Discard.
    for (int lnFrom = 0; lnFrom < kRows; ++lnFrom)
    {
        for (int lnTo = lnFrom; lnTo < kRows; ++lnTo)
        {
            for (int lnSub = 1; lnSub <= MaxSubRegions(lnFrom, lnTo); ++lnSub)
            {
                tmBinSet lcSet(kRows, keBinActionBin);
                RebuildVertBinSet(lcSet, true, 0, 0, {{lnFrom, lnTo, lnSub}});
                const tmBinRegions lcBack = VertRegionsFromCodes(lcSet);
                QVERIFY2(lcBack == (tmBinRegions{{lnFrom, lnTo, lnSub}}),
                         qPrintable(QStringLiteral("%1-%2 by %3").arg(lnFrom).arg(lnTo).arg(lnSub)));
            }
            tmBinSet lcHorz(kRows, keBinActionDiscard);
            RebuildHorzBinSet(lcHorz, true, {{lnFrom, lnTo, 0}});
            QVERIFY(HorzRegionsFromCodes(lcHorz) == (tmBinRegions{{lnFrom, lnTo, 0}}));
        }
    }
}

void tcBinRulesTest::SummaryRuns()
{
    // Region 10-20 by 2 is expected to summarise as the single pair {11, 10}, and 5-8 horizontally
    // as {5, 3}.
    tmBinSet lcVert(32, keBinActionBin);
    RebuildVertBinSet(lcVert, true, 0, 0, {{10, 20, 2}});
    QVERIFY(VertSummaryRuns(lcVert) == (tmBinRuns{{11, 10}}));
    // A Send with no Bin run before it marks its own row.
    QVERIFY(VertSummaryRuns(SetOf(8, 6, {{3, 5}})) == (tmBinRuns{{3, 1}}));

    tmBinSet lcHorz(12, keBinActionDiscard);
    RebuildHorzBinSet(lcHorz, true, {{5, 8, 0}});
    QVERIFY(HorzSummaryRuns(lcHorz) == (tmBinRuns{{5, 3}}));
    QVERIFY(HorzSummaryRuns(SetOf(8, 6, {{2, 5}})) == (tmBinRuns{{2, 1}}));
}

void tcBinRulesTest::SequenceColumn()
{
    using tmCells = std::vector<std::string>;
    // Each cell's number less one is read until the first cell that is not a number from 1 to 8:
    // "1", "3", "NA", "2" gives 0 and 2 and never reaches the "2"; "0" and "9" stop the reading
    // just as "NA" does.
    QVERIFY(SequenceColumnIndexes(tmCells{"1", "3", "NA", "2"}) == (std::vector<std::uint8_t>{0, 2}));
    QVERIFY(SequenceColumnIndexes(tmCells{"NA", "1"}).empty());
    QVERIFY(SequenceColumnIndexes(tmCells{"2", "0", "1"}) == (std::vector<std::uint8_t>{1}));
    QVERIFY(SequenceColumnIndexes(tmCells{"8", "9"}) == (std::vector<std::uint8_t>{7}));
    // Twenty cells of "4" give no more than kBinSequenceSteps indexes.
    QCOMPARE(SequenceColumnIndexes(tmCells(20, "4")).size(), size_t(kBinSequenceSteps));

    // Cell text counts from 1: index 2 shows "3", and the unused value shows "NA".
    QCOMPARE(SequenceCellText(kBinSequenceUnused), std::string("NA"));
    QCOMPARE(SequenceCellText(2), std::string("3"));
    for (const char* lpText : {"NA", "1", "8"})
        QVERIFY(IsSequenceCellText(lpText));
    // Only exact texts pass: lower-case "na", a trailing space, two digits, "0", "9" and the empty
    // text are all refused.
    for (const char* lpText : {"", "0", "9", "na", "1 ", "12"})
        QVERIFY(!IsSequenceCellText(lpText));
}

void tcBinRulesTest::SequenceEndAbove_data()
{
    QTest::addColumn<QStringList>("Cells");
    QTest::addColumn<int>("Row"); // counted from 0, as the table's rows
    QTest::addColumn<int>("EndRow"); // counted from 1; 0: the row may be set

    // The first "NA" is at index 2, which is row 3 counted from 1; rows below it report 3, while
    // that NA and the rows above it report 0.
    const QStringList lcTwoSteps{"2", "1", "NA", "NA", "NA", "NA"};
    // The first "NA" ends the sequence, however far below it the operator clicks.
    QTest::newRow("row 5 below two NA") << lcTwoSteps << 4 << 3;
    QTest::newRow("row 4 below one NA") << lcTwoSteps << 3 << 3;
    QTest::newRow("the first NA itself") << lcTwoSteps << 2 << 0;
    QTest::newRow("inside the sequence") << lcTwoSteps << 1 << 0;
    QTest::newRow("the top row") << QStringList{"NA", "NA"} << 0 << 0;
    // With "NA" at the top, index 2 is ended by row 1.
    QTest::newRow("first row NA") << QStringList{"NA", "NA", "NA"} << 2 << 1;
    // A loaded text that names no set ends the sequence as sending reads it.
    QTest::newRow("loaded text") << QStringList{"3", "x", "4", "NA"} << 3 << 2;
    // An index past the two cells reports 0.
    QTest::newRow("past the cells") << QStringList{"1", "2"} << 5 << 0;
}

void tcBinRulesTest::SequenceEndAbove()
{
    QFETCH(QStringList, Cells);
    QFETCH(int, Row);
    QFETCH(int, EndRow);
    std::vector<std::string> lcCells;
    for (const QString& lcCell : Cells)
        lcCells.push_back(lcCell.toStdString());
    // The :: is needed because the slot SequenceEndAbove hides the free function of the same name
    // inside the class.
    QCOMPARE(::SequenceEndAbove(lcCells, Row), EndRow);
}

void tcBinRulesTest::NamesAndCodes()
{
    QCOMPARE(ActionName(0), std::string("Bin"));
    QCOMPARE(ActionName(4), std::string("Sum"));
    QCOMPARE(ActionName(5), std::string("Send"));
    QCOMPARE(ActionName(6), std::string("Discard"));
    // Code 7 has no name and is reported with its number.
    QCOMPARE(ActionName(7), std::string("Unknown Action 7"));

    tmBinSet lcSet(4, keBinActionBin);
    // Indexes -1 and 9 fall outside the four codes and change nothing; 1 and 3 become Sum.
    SetCodes(lcSet, {-1, 1, 3, 9}, keBinActionSum);
    QCOMPARE(Describe(lcSet), QStringLiteral("0 4 0 4"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, since these rules need no widgets.
QTEST_GUILESS_MAIN(tcBinRulesTest)
#include "binrules_test.moc"
