/*
 * Clears the built-in shader values bytewise first, because the light and texture defaults written
 * afterwards are not zero.
 */
#include "Runtime/GfxDevice/BuiltinShaderState.h"

#include <cstring>

void BuiltinShaderState::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    for (int i = 0; i < 8; ++i)
        vectors[kShaderVecLightPosition0 + i].x = 1.0f;
    for (BuiltinTextureBinding& texture : textures)
        texture = BuiltinTextureBinding { 0, kTexDimNone, kTexDimAny, -1 };
}
