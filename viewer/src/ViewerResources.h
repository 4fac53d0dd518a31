// ViewerResources.h - the viewer's built-in pictures (":/mainapp/...", ":/actions/..."). They are
// compiled into the viewer's static library, whose resource object nothing references by name, so
// they are registered explicitly before first use.
#pragma once

// Registers the resources once; later calls do nothing.
void InitViewerResources();

// The picture of the actions that open a file.
constexpr char kOpenIconPath[] = ":/actions/open.png";
