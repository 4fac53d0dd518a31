// FormSizing.h - sizes a form keeps so that nothing in it is cut off: a window at least as wide as
// its title bar needs, and controls never squeezed below what their texts and frames need. Every
// plugin form uses these, and the layout check of the tests holds every window to them.
#pragma once

#include "PravixExport.h"

class QWidget;

// The title bar holds the window menu icon and up to three buttons beside the title, about 24 px
// each on common themes: 4 x 24.
constexpr int kTitleBarControlsPx = 4 * 24;

// The width of the window's title in its font plus the title bar's controls.
PRAVIX_EXPORT int TitleBarWidth(const QWidget& arWindow);

// Keeps the window at least TitleBarWidth wide, never narrower than its contents need. Call it
// after the window's title and layout are set; a window with a layout should have a vertical box
// (with another kind the width is fixed from the contents as they are at the call).
PRAVIX_EXPORT void KeepTitleVisible(QWidget& arWindow);

// A designer form's minimum widths and heights on its controls are floors that give short texts a
// common size; Qt would take them as the whole minimum and let a layout squeeze a longer text below
// them. This raises each such minimum, on every control inside the form (a widget without a layout
// of its own), to what the control needs. Containers follow their contents through their layouts
// instead (a layout with the SetMinimumSize constraint). Call it once the form's texts are set.
PRAVIX_EXPORT void KeepControlsWhole(QWidget& arForm);
