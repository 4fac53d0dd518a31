// FactoryColumns.h - the columns of a factory page's label and value table.
#pragma once

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
