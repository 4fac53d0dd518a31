// PanelButtons.h - the two buttons every display window has beside its plot: the narrow light-blue
// button that shows and hides the control panel (its arrow pointing the way the panel goes), and
// "Pause Updating", which turns into "Resume Updating" while it is down.
#pragma once

class QPushButton;
class QWidget;

// The expand button: 12 px wide with a small arrow, as tall as the row, painted light blue.
QPushButton* NewExpandButton(QWidget* apParent);
// The arrow for a panel shown (pointing right: it folds away) or hidden.
void ShowPanelState(QPushButton& arExpand, bool abShown);
// Icon and text of the pause button for its state.
void ShowPauseState(QPushButton& arPause, bool abPaused);
