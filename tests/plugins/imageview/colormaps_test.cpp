// The image window's colour code without a window: the stop rule handed to Qwt, the built-in and
// resource colour maps, colour-map files, the clipped maps of the colour range, window and level,
// and the Range maximum of a bit depth.
#include "ClippedColorMap.h"
#include "ColorCompare.h"
#include "ColorMapFile.h"
#include "ColorMapList.h"
#include "ColorMapTables.h"
#include "ColorStops.h"
#include "WindowLevel.h"

#include "BadFiles.h"
#include "HangGuard.h"

#include <qwt_color_map.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// The whole 0 .. 1 interval, used when a map is sampled so that a value equals its stop position
// directly.
const QwtInterval kUnit(0.0, 1.0);

// Asks the map for the packed ARGB of a value within an interval and unpacks it into a QColor, so
// tests can compare colours by Name or Near.
QColor ColorAt(const QwtColorMap& arMap, const QwtInterval& arInterval, double arValue)
{
    return QColor::fromRgba(arMap.rgb(arInterval, arValue));
}

// The list is a function-local static, so the returned pointer stays valid after the call and is
// shared by every test that asks for Jet; with no map of that name the result is nullptr, which
// ClippedMapColours checks before use.
const QwtLinearColorMap* Jet()
{
    static tcColorMapList scMaps;
    for (int i = 0; i < scMaps.Count(); ++i)
        if (scMaps.Name(i) == QLatin1String("Jet")) return &scMaps.Map(i);
    return nullptr;
}

QByteArray ResourceBytes(const QString& acFile)
{
    // The resources are registered before each open so the resource folder can be reached; a file
    // that fails to open gives an empty array, which the later comparisons then reject.
    InitImageViewResources();
    QFile lcFile(QStringLiteral("%1/%2").arg(QLatin1String(tcColorMapList::kResourceFolder), acFile));
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}
} // namespace

class tcColorMapsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row adds positions, in the given order, to stops that already hold 0 and 1, and lists
    // every position expected afterwards in ascending order.
    void StopsByOurRule_data()
    {
        QTest::addColumn<QList<double>>("added");
        QTest::addColumn<QList<double>>("kept");
        QTest::newRow("0.4995 beside 0.5") << QList<double>{0.5, 0.4995} << QList<double>{0.0, 0.4995, 0.5, 1.0};
        // The two positions differ by 1/60000, about 1.67e-5, the spacing of one data unit in
        // ClippedMapBlendsOneUnitIntoTheRange, so the rule must keep stops this close apart.
        QTest::newRow("one unit of 60000 apart")
            << QList<double>{1000.0 / 60000, 999.0 / 60000} << QList<double>{0.0, 999.0 / 60000, 1000.0 / 60000, 1.0};
        QTest::newRow("the same place is one stop") << QList<double>{0.5, 0.5} << QList<double>{0.0, 0.5, 1.0};
        QTest::newRow("a second stop at 0 is one stop") << QList<double>{0.0} << QList<double>{0.0, 1.0};
        QTest::newRow("a second stop at 1 is one stop") << QList<double>{1.0} << QList<double>{0.0, 1.0};
        // Both -0.2 and 1.2 fall outside 0 .. 1, so only the two end stops remain.
        QTest::newRow("outside 0 .. 1 is ignored") << QList<double>{-0.2, 1.2} << QList<double>{0.0, 1.0};
    }
    // Black sits at 0 and white at 1; every added stop is red, and only the positions are
    // compared, not the colours.
    void StopsByOurRule()
    {
        QFETCH(QList<double>, added);
        QFETCH(QList<double>, kept);
        tcColorStops lcStops(Qt::black, Qt::white);
        for (double lrPos : added)
            lcStops.Add(lrPos, Qt::red);
        QList<double> lcPositions;
        for (const tcColorStops::tsStop& lrStop : lcStops.Stops())
            lcPositions.append(lrStop.Pos);
        QCOMPARE(lcPositions, kept);
    }

    void QwtKeepsTheStopsHandedToIt()
    {
        // Stops 0.001 apart, handed over in any order of adding, survive Qwt's own insertion rule.
        tcColorStops lcStops(Qt::black, Qt::white);
        lcStops.Add(0.2, Qt::green);
        lcStops.Add(0.199, Qt::red);
        lcStops.Add(0.5, Qt::blue);
        // ToQwtMap hands over a new map, which the unique_ptr frees at the end of the test.
        std::unique_ptr<QwtLinearColorMap> lpMap(lcStops.ToQwtMap());
        // Qwt lists the stops in ascending order even though 0.2 was added before 0.199.
        QCOMPARE(lpMap->colorStops(), (QVector<double>{0.0, 0.199, 0.2, 0.5, 1.0}));
        // At a stop's exact position the colour is that stop's own colour, so red at 0.199 shows
        // that the 0.199 stop was not merged into 0.2.
        QCOMPARE(Name(ColorAt(*lpMap, kUnit, 0.199)), Name(Qt::red));
        QCOMPARE(Name(ColorAt(*lpMap, kUnit, 0.5)), Name(Qt::blue));
    }

    // Each row names a table, a row index and that row's three float components, written to four
    // decimals.
    void BuiltInTablesAtChosenRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<float>("red");
        QTest::addColumn<float>("green");
        QTest::addColumn<float>("blue");
        QTest::newRow("hot 0") << "hot" << 0 << 0.0417f << 0.0f << 0.0f;
        QTest::newRow("hot 23") << "hot" << 23 << 1.0f << 0.0f << 0.0f;
        QTest::newRow("hot 35") << "hot" << 35 << 1.0f << 0.5f << 0.0f;
        QTest::newRow("hot 55") << "hot" << 55 << 1.0f << 1.0f << 0.5f;
        QTest::newRow("hot 63") << "hot" << 63 << 1.0f << 1.0f << 1.0f;
        QTest::newRow("bone 0") << "bone" << 0 << 0.0f << 0.0f << 0.0052f;
        QTest::newRow("bone 63") << "bone" << 63 << 1.0f << 1.0f << 1.0f;
        QTest::newRow("bone 31") << "bone" << 31 << 0.4306f << 0.4722f << 0.5556f;
    }
    void BuiltInTablesAtChosenRows()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(float, red);
        QFETCH(float, green);
        QFETCH(float, blue);
        // Any name other than "hot" selects the Bone table.
        const tmColorTable lcTable = table == QLatin1String("hot") ? HotTable() : BoneTable();
        // Both tables have kBuiltInTableRows rows, so every row index in the data must be below
        // that count.
        QCOMPARE(lcTable.size(), kBuiltInTableRows);
        QCOMPARE(lcTable.at(row).Red, red);
        QCOMPARE(lcTable.at(row).Green, green);
        QCOMPARE(lcTable.at(row).Blue, blue);
    }

    void FourteenMapsInTheirOrder()
    {
        // Map(2) is Hot and Map(0) is B&W, by the order checked just below.
        tcColorMapList lcMaps;
        QStringList lcNames;
        for (int i = 0; i < lcMaps.Count(); ++i)
            lcNames.append(lcMaps.Name(i));
        QCOMPARE(lcNames, (QStringList{"B&W", "Bone", "Hot", "Autumn", "Blue-yellow", "Cool", "Copper", "Hsv",
                                       "Jet", "Pink", "Prism", "Spring", "Summer", "Winter"}));
        // A table of n rows puts row i at i / n: row 62 of 64 at 62/64, the last row at 1.
        const QVector<double> lcStops = lcMaps.Map(2).colorStops();
        // One stop per table row.
        QCOMPARE(lcStops.size(), kBuiltInTableRows);
        // 62/64 is 0.96875, which a double holds exactly, so an exact comparison is valid.
        QCOMPARE(lcStops.at(62), 62.0 / 64);
        QCOMPARE(lcStops.last(), 1.0);
        // B&W runs from black at its first stop to white at its last.
        QCOMPARE(Name(lcMaps.Map(0).color1()), Name(Qt::black));
        QCOMPARE(Name(lcMaps.Map(0).color2()), Name(Qt::white));
        // Hot row 0: 0.0417 x 255 truncated.
        QCOMPARE(Name(lcMaps.Map(2).color1()), Name(QColor(10, 0, 0)));
        // An index past the list draws with the first map.
        QCOMPARE(&lcMaps.Map(lcMaps.Count()), &lcMaps.Map(0));
    }

    void GeneratedResourcesAtChosenRows_data()
    {
        // Each row gives a resource file, a zero-based line and that line's exact text without its
        // line end; every field is ten characters wide and right-aligned, and zero is written as a
        // bare 0.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("autumn 0") << "autumn.txt" << 0 << "    1.0000         0         0";
        QTest::newRow("autumn 63") << "autumn.txt" << 63 << "    1.0000    1.0000         0";
        QTest::newRow("cool 1") << "cool.txt" << 1 << "    0.0159    0.9841    1.0000";
        QTest::newRow("copper 63") << "copper.txt" << 63 << "    1.0000    0.7812    0.4975";
        QTest::newRow("hsv 0") << "hsv.txt" << 0 << "    1.0000         0         0";
        QTest::newRow("hsv 16") << "hsv.txt" << 16 << "    0.5000    1.0000         0";
        QTest::newRow("jet 0") << "jet.txt" << 0 << "         0         0    0.5625";
        QTest::newRow("jet 39") << "jet.txt" << 39 << "    1.0000    1.0000    0.0625";
        QTest::newRow("pink 0") << "pink.txt" << 0 << "    0.1179         0         0";
        QTest::newRow("prism 5") << "prism.txt" << 5 << "    0.6667         0    1.0000";
        QTest::newRow("prism 6") << "prism.txt" << 6 << "    1.0000         0         0";
        QTest::newRow("spring 63") << "spring.txt" << 63 << "    1.0000    1.0000         0";
        QTest::newRow("summer 0") << "summer.txt" << 0 << "         0    0.5000    0.4000";
        QTest::newRow("winter 63") << "winter.txt" << 63 << "         0    1.0000    0.5000";
    }
    void GeneratedResourcesAtChosenRows()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(QString, line);
        const QByteArray lcBytes = ResourceBytes(file);
        // The whole file must end in CR LF.
        QVERIFY(lcBytes.endsWith("\r\n"));
        // Splitting on LF leaves each line's CR at the end of its piece, which is why the expected
        // text gets a '\r' appended.
        const QList<QByteArray> lcLines = lcBytes.split('\n');
        QCOMPARE(lcLines.size(), kBuiltInTableRows + 1); // the last line end leaves an empty piece
        QCOMPARE(QString::fromLatin1(lcLines.at(row)), line + QLatin1Char('\r'));
    }

    // Unlike the generated tables, this resource has nine lines of three-decimal components and no
    // line end after its last line, so comparing whole bytes also checks that final line end.
    void BlueYellowByteForByte()
    {
        QCOMPARE(ResourceBytes(QStringLiteral("blue-yellow.txt")),
                 QByteArray("0.000 0.000 0.000\r\n0.000 0.000 0.643\r\n0.012 0.416 0.863\r\n"
                            "0.000 0.843 0.843\r\n0.898 0.898 0.898\r\n0.000 1.000 0.000\r\n"
                            "1.000 1.000 0.000\r\n1.000 0.502 0.000\r\n1.000 1.000 1.000"));
    }

    void ColorMapFiles_data()
    {
        // Each row gives the file text, the number of rows the table reader returns, and the
        // loaded map's first and last colours; empty colour names mean no map is expected.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("reading stops at an empty line")
            << QByteArray("1 0 0\n0 0 1\n\n0 1 0\n") << 2 << Name(Qt::red) << Name(Qt::blue);
        QTest::newRow("lines of another field count are skipped")
            << QByteArray("  1 0 0\r\n0.5 0.5\r\n0 1 0 0\r\n0 0 1\r\n") << 2 << Name(Qt::red)
            << Name(Qt::blue);
        QTest::newRow("components limited to 0 .. 1")
            << QByteArray("-0.5 2 0\n0 0 7\n") << 2 << Name(QColor(0, 255, 0)) << Name(QColor(0, 0, 255));
        // The table reader returns one row, but loading gives no map, because a map needs at least
        // two colours.
        QTest::newRow("one colour line is no map") << QByteArray("1 0 0\n") << 1 << QString() << QString();
    }
    void ColorMapFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // The same text is checked twice: first through the table reader on an in-memory text-mode
        // buffer, then through the file loader on a real file.
        QBuffer lcBuffer(&text);
        QVERIFY(lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(ReadColorMapTable(lcBuffer).size(), rows);

        QTemporaryDir lcDir;
        // The map's name comes from the file's base name without its suffix, so deep-sea.txt must
        // give deep-sea.
        const QString lcPath = lcDir.filePath(QStringLiteral("deep-sea.txt"));
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::WriteOnly));
        lcFile.write(text);
        lcFile.close();
        QString lcName;
        std::unique_ptr<QwtLinearColorMap> lpMap(LoadColorMapFile(lcPath, lcName));
        // A map exists exactly when the row expects a first colour.
        QCOMPARE(lpMap != nullptr, !first.isEmpty());
        // Stop here so that no colour is read from a missing map.
        if (!lpMap) return;
        QCOMPARE(lcName, QStringLiteral("deep-sea"));
        QCOMPARE(Name(lpMap->color1()), first);
        QCOMPARE(Name(lpMap->color2()), last);
    }

    void MissingFileIsNoMap()
    {
        QString lcName = QStringLiteral("kept");
        // ignoreMessage also makes the test fail if no warning matching "does not exist" is
        // emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not exist")));
        QVERIFY(!LoadColorMapFile(QStringLiteral("/nonexistent/x.txt"), lcName));
        // A failed load leaves the caller's name untouched.
        QCOMPARE(lcName, QStringLiteral("kept"));
    }

    // A file no reader may take in a map's place gives no map, at once, and its reason is logged.
    void BadFilesAreSkippedWithTheirReason_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void BadFilesAreSkippedWithTheirReason()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.txt"));
        // Every kind is made from the same valid two-colour text, with a size one byte past
        // kLargestColorMapFileBytes.
        tcBadFile lcBad(teBadFile(Kind), lcPath, QByteArray("1 0 0\n0 0 1\n"), kLargestColorMapFileBytes + 1);
        QVERIFY(lcBad.IsMade());
        QString lcName;
        // For these kinds the path first holds a good file that must load, and only then is it
        // swapped, so the later failure comes from the swapped-in file rather than from the path.
        if (lcBad.ReadsGoodFirst())
        {
            std::unique_ptr<QwtLinearColorMap> lpGood(LoadColorMapFile(lcPath, lcName));
            QVERIFY(lpGood);
            QVERIFY(lcBad.Swap());
        }
        // The name is reset after the good load, which may have changed it, so the final check
        // shows that the failing load left it alone.
        lcName = QStringLiteral("kept");
        // The reason is escaped so that its text is matched literally rather than as a pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(Reason)));
        const tcHangGuard lcGuard("reading a colour map");
        QVERIFY(!LoadColorMapFile(lcPath, lcName));
        QCOMPARE(lcName, QStringLiteral("kept"));
    }

    // Data 0 .. 1000 drawn with Jet over the range 200 .. 400.
    void ClippedMapColours_data()
    {
        // The data is 0 .. 1000 and the range is low .. high; with clip false, invalid colours are
        // passed and values outside the range take the base's end colours.
        QTest::addColumn<bool>("clip");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected"); // a colour, or "first", "last", "base:<value in range>"
        QTest::newRow("unclipped, at the range's low end") << false << 200.0 << 400.0 << 200.0 << "first";
        QTest::newRow("unclipped, below the range") << false << 200.0 << 400.0 << 50.0 << "first";
        QTest::newRow("unclipped, inside") << false << 200.0 << 400.0 << 300.0 << "base:300";
        QTest::newRow("unclipped, at the range's high end") << false << 200.0 << 400.0 << 400.0 << "last";
        QTest::newRow("unclipped, above the range") << false << 200.0 << 400.0 << 900.0 << "last";
        // Values one unit or more below the low end take the low clip colour; between low - 1 and
        // low the colour blends, as ClippedMapBlendsOneUnitIntoTheRange shows, so these rows stay
        // outside that unit.
        QTest::newRow("clipped, below 199") << true << 200.0 << 400.0 << 198.0 << Name(Qt::red);
        QTest::newRow("clipped, at 0") << true << 200.0 << 400.0 << 0.0 << Name(Qt::red);
        QTest::newRow("clipped, inside") << true << 200.0 << 400.0 << 250.0 << "base:250";
        QTest::newRow("clipped, above 401") << true << 200.0 << 400.0 << 402.0 << Name(Qt::blue);
        QTest::newRow("clipped, at 1000") << true << 200.0 << 400.0 << 1000.0 << Name(Qt::blue);
        // When the range equals the data, the clip colours never appear: the ends take the base's
        // first and last colours.
        QTest::newRow("range = data, clipped, low end") << true << 0.0 << 1000.0 << 0.0 << "first";
        QTest::newRow("range = data, clipped, middle") << true << 0.0 << 1000.0 << 500.0 << "base:500";
        QTest::newRow("range = data, clipped, high end") << true << 0.0 << 1000.0 << 1000.0 << "last";
    }
    void ClippedMapColours()
    {
        QFETCH(bool, clip);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, value);
        QFETCH(QString, expected);
        const QwtLinearColorMap* lpBase = Jet();
        QVERIFY(lpBase);
        const QwtInterval lcData(0.0, 1000.0);
        const QwtInterval lcRange(low, high);
        std::unique_ptr<tcStopColorMap> lpMap(BuildClippedColorMap(
            lcData, lcRange, *lpBase, clip ? QColor(Qt::red) : QColor(), clip ? QColor(Qt::blue) : QColor()));
        QColor lcExpected;
        if (expected == QLatin1String("first"))
            lcExpected = lpBase->color1();
        else if (expected == QLatin1String("last"))
            lcExpected = lpBase->color2();
        else if (expected.startsWith(QLatin1String("base:")))
            lcExpected = ColorAt(*lpBase, lcRange, expected.mid(5).toDouble());
        else
            lcExpected = QColor(expected);
        // The clipped map is sampled over the data interval, not over the range.
        const QColor lcActual = ColorAt(*lpMap, lcData, value);
        // On failure, both colour names are printed.
        QVERIFY2(Near(lcActual, lcExpected),
                 qPrintable(Name(lcActual) + QLatin1String(" != ") + Name(lcExpected)));
    }

    void ClippedMapBlendsOneUnitIntoTheRange()
    {
        const QwtLinearColorMap* lpBase = Jet();
        // One unit of 60000 is far closer than Qwt's own linear map keeps stops apart.
        const QwtInterval lcData(0, 60000);
        std::unique_ptr<tcStopColorMap> lpMap(
            BuildClippedColorMap(lcData, QwtInterval(1000, 50000), *lpBase, Qt::red, Qt::blue));
        QCOMPARE(lpMap->Positions().first(), 0.0);
        // 999/60000, about 0.01665, is one unit below the range start, and 50001/60000 is one unit
        // above its end.
        QVERIFY(lpMap->Positions().contains(999.0 / 60000));
        QVERIFY(lpMap->Positions().contains(50001.0 / 60000));
        // At those two stops the clip colours appear exactly.
        QCOMPARE(Name(ColorAt(*lpMap, lcData, 999)), Name(Qt::red));
        QCOMPARE(Name(ColorAt(*lpMap, lcData, 50001)), Name(Qt::blue));
        // Half-way between 999 and 1000: between red and the base's first colour.
        const QColor lcHalf = ColorAt(*lpMap, lcData, 999.5);
        QVERIFY(lcHalf != QColor(Qt::red) && lcHalf != lpBase->color1());
        // Red is averaged between 255 and the base's first red, and blue is halved; green is
        // expected to be 0, which assumes the base's first colour has no green.
        QVERIFY(Near(lcHalf, QColor((255 + lpBase->color1().red()) / 2, 0, lpBase->color1().blue() / 2)));
    }

    void UnitRangeWithoutClipCopiesTheBase()
    {
        const QwtLinearColorMap* lpBase = Jet();
        // With data and range both 0 .. 1 and no clip colours, the result must have exactly the
        // base's stops, with nothing added.
        std::unique_ptr<tcStopColorMap> lpCopy(BuildClippedColorMap(kUnit, kUnit, *lpBase, QColor(), QColor()));
        QCOMPARE(lpCopy->Positions(), lpBase->colorStops());
        // Sampled both at stops and between them.
        for (double lrPos : {0.0, 0.1, 0.33, 0.5, 0.77, 1.0})
            QVERIFY(Near(ColorAt(*lpCopy, kUnit, lrPos), ColorAt(*lpBase, kUnit, lrPos)));
    }

    void WindowAndLevel_data()
    {
        // The rows fit centre = min + level% of (max - min), width = window% of that span, low =
        // centre - width/2, high = low + width, kept within min .. max.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("full window, middle level") << 100 << 50 << 100.0 << 1100.0 << 100 << 1100;
        // Centre 100 + 0.5 x 1000 = 600 and width 500, so 600 - 250 = 350 and 350 + 500 = 850.
        QTest::newRow("half window, middle level") << 50 << 50 << 100.0 << 1100.0 << 350 << 850;
        // Centre 1100 and width 1000 give 600 .. 1600, and the high end is held at the maximum of
        // 1100.
        QTest::newRow("full window, top level") << 100 << 100 << 100.0 << 1100.0 << 600 << 1100;
        // Centre 10 and width 10 give 5 .. 15.
        QTest::newRow("smallest window and level") << 1 << 1 << 0.0 << 1000.0 << 5 << 15;
        // The window is limited to the int maximum before it is halved and added.
        QTest::newRow("data beyond int") << 100 << 50 << -1e12 << 1e12 << -1073741823 << 1073741824;
        QTest::newRow("flat data") << 50 << 50 << 7.0 << 7.0 << 7 << 7;
    }
    void WindowAndLevel()
    {
        QFETCH(int, window);
        QFETCH(int, level);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, low);
        QFETCH(int, high);
        const tsColorRange lsRange = ApplyWindowLevel(window, level, min, max);
        QCOMPARE(lsRange.Low, low);
        QCOMPARE(lsRange.High, high);
    }

    void RangeMaximumOfBitDepth_data()
    {
        // The maximum is 2 to the power of the depth: 10 gives 1024, and 30 gives 2^30.
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("maximum");
        QTest::newRow("10") << 10 << 1024;
        QTest::newRow("12") << 12 << 4096;
        QTest::newRow("30") << 30 << 1073741824;
        // 2^31 does not fit in an int, so depth 31 and above give the int maximum.
        QTest::newRow("31 is limited") << 31 << 2147483647;
        QTest::newRow("64 is limited") << 64 << 2147483647;
        // A depth of 0 or below gives 1.
        QTest::newRow("-1") << -1 << 1;
        QTest::newRow("0") << 0 << 1;
    }
    void RangeMaximumOfBitDepth()
    {
        QFETCH(int, depth);
        QFETCH(int, maximum);
        QCOMPARE(RangeMaximumForBitDepth(depth), maximum);
    }
};

// Builds a main that runs each private slot, feeding each one the rows of its _data namesake.
QTEST_MAIN(tcColorMapsTest)

#include "colormaps_test.moc"
