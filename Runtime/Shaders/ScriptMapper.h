#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class Shader;

// The shader a shader being parsed names (fallback, dependency, used pass), or null.
// dependencies is the parsed shader's list of shader InstanceIDs; with useList the name is looked
// up there only.
Shader* FindShaderForParse(const char* name, dynamic_array<int32_t>& dependencies, bool useList);
