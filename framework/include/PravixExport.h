// PravixExport.h - marks the classes and functions the framework library exports to the viewer and
// the plugins. The library is built with default visibility; the mark says what belongs to the API.
#pragma once

#define PRAVIX_EXPORT __attribute__((visibility("default")))
