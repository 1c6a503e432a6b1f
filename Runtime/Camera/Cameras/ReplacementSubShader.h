#pragma once
#include <cstdint>

class Shader;
class SharedMaterialData;

// The sub-shader of the replacement shader that draws an object of this material: without a tag
// (-1) the replacement's active sub-shader; else the one whose tag value equals the value the
// material (or, failing that, its shader) gives the tag. -1 when the object is not drawn.
int32_t FindReplacementSubShader(const SharedMaterialData& material, const Shader& replacement, int32_t tag);
