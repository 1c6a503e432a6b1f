#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Ids come from atomic counters, so textures can be constructed on loading threads; they are
// never reused. The first texture id is 11, the first compute-buffer id 1.
GpuTextureId NextGpuTextureId();
ComputeBufferId NextComputeBufferId();
