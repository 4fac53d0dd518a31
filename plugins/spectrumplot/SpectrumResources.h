// SpectrumResources.h - registers the plot display's resources (its icon) once.
#pragma once

// The resources live in the plugin's static core library, whose resource object nothing references
// by name; they are registered explicitly before first use.
void InitSpectrumPlotResources();
