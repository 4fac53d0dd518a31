// HandleMap.h - camera handles: a library-wide counter and the map from handle to camera.
// Cameras are held by shared_ptr so an export keeps its camera alive while it runs.
#pragma once

#include <memory>

class tcVXCamera;

namespace HandleMap
{
// The next handle value; values are never reused.
int ReserveHandle();
void Insert(int anHandle, std::shared_ptr<tcVXCamera> apCamera);
// None for -1, unknown and closed handles.
std::shared_ptr<tcVXCamera> Find(int anHandle);
// Takes the camera out of the map; the caller's reference ends its life.
std::shared_ptr<tcVXCamera> Remove(int anHandle);
} // namespace HandleMap
