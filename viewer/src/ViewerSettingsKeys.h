// ViewerSettingsKeys.h - settings keys that more than one part of the viewer reads or writes.
#pragma once

// The model text of the camera connected last; chooses the plugin group at start-up.
constexpr char kLastConnectedModelKey[] = "last_connected_model";
// The main window's saved dock and toolbar state; empty before the first save.
constexpr char kDockStateKey[] = "Startup/dockstate";
// The image files injected lately, newest first.
constexpr char kRecentInjectFilesKey[] = "MRUInjectFiles";
