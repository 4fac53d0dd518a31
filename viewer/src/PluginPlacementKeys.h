// PluginPlacementKeys.h - the placement keys the plugin host keeps in an MDI widget's settings group.
#pragma once

// The sub-window's saved geometry.
constexpr char kSubWindowGeometryKey[] = "geometry";
// The sub-window's position inside the MDI area.
constexpr char kPositionKey[] = "pos";
