// TimingRows.h - the 29 rows of the timing page and how a parsed compiled timing image fills them.
#pragma once

#include <QStringList>

#include <cstddef>
#include <cstdint>

class tcFactoryDataWidget;
class tcTimingImage;

constexpr int kTimingRowCount = 29;

// The labels of the timing page, in order (translated).
QStringList TimingRowNames();
// Parses the block and shows its values in the page's value cells; rows are found by their labels.
void FillTimingTable(tcFactoryDataWidget& arPage, tcTimingImage& arImage, const uint8_t* apBlock, size_t anBytes);
