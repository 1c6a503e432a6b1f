#pragma once
#include <cstdint>

#include "Runtime/Objects/PPtr.h"

class Material;
class Shader;

// The material of a built-in screen pass (light halos, lens flares, deferred passes) made from the
// graphics settings' shader of that kind. The caller keeps the slot; it is left as it was when the
// setting names no shader or the shader has fewer passes than the caller needs (with an error).
Material* GetBuiltinShaderMaterial(int32_t kind, Material*& slot, int32_t minimumPasses, int32_t hideFlags);
// The same for a slot that outlives the engine (a function's static): held by reference, so a
// material destroyed when an engine shut down is made again by the next one instead of used.
Material* GetBuiltinShaderMaterial(int32_t kind, PPtr<Material>& slot, int32_t minimumPasses, int32_t hideFlags);
// The graphics settings' shader of the kind; null when the setting's mode is 0 or it names none.
Shader* GetBuiltinShader(int32_t kind);
// The number of passes of the shader's active sub-shader; 0 when it has none.
int32_t GetActivePassCount(const Shader& shader);
