#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/SubMesh.h"

class GfxDevice;

// The range a sub-mesh is drawn from. Quads without tessellation, and strips with it, are drawn
// from the triangle list the upload appended for them; strips without tessellation and quads with
// it (as four-point patches) keep their own topology and range.
DrawBuffersRange GetSubMeshDrawRange(const SubMesh& subMesh, bool tessellationActive);
// Whether the device has a hull or domain program bound.
bool IsTessellationActive(GfxDevice& device);
