#include "Runtime/Shaders/ScriptMapper.h"

// No shader is known by name until the project's shader map exists.
Shader* FindShaderForParse(const char*, dynamic_array<int32_t>&, bool)
{
    return nullptr;
}
