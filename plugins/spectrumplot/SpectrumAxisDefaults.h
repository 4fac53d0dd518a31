// SpectrumAxisDefaults.h - the plot window's grid-line counts and axis divisions, shared by its
// controls, its construction and its settings.
#pragma once

// Grid lines per axis when nothing else is set (the sliders run 1 to 15).
constexpr int kSpectrumGridLinesDefault = 5;
// Minor steps of an axis division per major step.
constexpr int kSpectrumMinorPerMajor = 2;
// The x axis before a source's first curve: a sensor row of 1024 columns.
constexpr double kSpectrumInitialXAxisMax = 1024.0;
// The y axis before a source's first curve: Qwt's own starting range.
constexpr double kSpectrumInitialYAxisMax = 1000.0;
