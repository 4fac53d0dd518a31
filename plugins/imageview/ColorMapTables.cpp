// ColorMapTables.cpp - the built-in tables and the map made from a table.
#include "ColorMapTables.h"

#include "ColorStops.h"

#include <qwt_color_map.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kComponentMax = 255;
// "Hot": red rises over the first 24 rows, green over the next 24, blue over the last 16.
constexpr double kHotRedRows = 24.0;
constexpr int kHotGreenStart = 23;
constexpr double kHotGreenRows = 24.0;
constexpr int kHotBlueStart = 47;
constexpr double kHotBlueRows = 16.0;
// "Bone": seven parts grey ramp, one part reversed "Hot".
constexpr double kBoneGreyParts = 7.0;
constexpr double kBoneParts = 8.0;
// The built-in tables are the standard ones at four decimals.
constexpr double kTableDecimalsScale = 10000.0;

float RoundToTable(double arValue)
{
    return static_cast<float>(std::round(arValue * kTableDecimalsScale) / kTableDecimalsScale);
}

double HotRed(int k)
{
    return std::min(1.0, (k + 1) / kHotRedRows);
}

double HotGreen(int k)
{
    return k <= kHotGreenStart ? 0.0 : std::min(1.0, (k - kHotGreenStart) / kHotGreenRows);
}

double HotBlue(int k)
{
    return k <= kHotBlueStart ? 0.0 : std::min(1.0, (k - kHotBlueStart) / kHotBlueRows);
}

QColor ComponentsToColor(const tsColorRow& arRow)
{
    const auto lfByte = [](float arValue)
    { return static_cast<int>(std::clamp(arValue, 0.0f, 1.0f) * kComponentMax); };
    return QColor(lfByte(arRow.Red), lfByte(arRow.Green), lfByte(arRow.Blue));
}
} // namespace

tmColorTable HotTable()
{
    tmColorTable lcTable;
    for (int k = 0; k < kBuiltInTableRows; ++k)
        lcTable.append(
            tsColorRow{RoundToTable(HotRed(k)), RoundToTable(HotGreen(k)), RoundToTable(HotBlue(k))});
    return lcTable;
}

tmColorTable BoneTable()
{
    tmColorTable lcTable;
    for (int k = 0; k < kBuiltInTableRows; ++k)
    {
        const double g = double(k) / (kBuiltInTableRows - 1);
        lcTable.append(tsColorRow{RoundToTable((kBoneGreyParts * g + HotBlue(k)) / kBoneParts),
                                  RoundToTable((kBoneGreyParts * g + HotGreen(k)) / kBoneParts),
                                  RoundToTable((kBoneGreyParts * g + HotRed(k)) / kBoneParts)});
    }
    return lcTable;
}

QwtLinearColorMap* ColorMapFromTable(const tmColorTable& acTable)
{
    const int n = acTable.size();
    if (n < 2) return nullptr;
    tcColorStops lcStops(ComponentsToColor(acTable.first()), ComponentsToColor(acTable.last()));
    for (int i = 1; i < n - 1; ++i)
        lcStops.Add(double(i) / n, ComponentsToColor(acTable.at(i)));
    return lcStops.ToQwtMap();
}
