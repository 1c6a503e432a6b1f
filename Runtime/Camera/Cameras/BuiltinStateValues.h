#pragma once
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct BuiltinShaderState;
struct ShaderKeywordSet;

// Built-in shader values and keywords set by name; names the built-in tables do not know are
// ignored, and keywords are registered on first use.
void SetBuiltinVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value);
// The value of a built-in vector; zero when the name is not a built-in vector.
Vector4f GetBuiltinVector(const BuiltinShaderState& builtins, const char* name);
// Binds a texture of the dimension to a built-in texture parameter, checked as a sheet's texture
// slot checks it; texture 0 unbinds.
void SetBuiltinTexture(BuiltinShaderState& builtins, const char* name, GpuTextureId texture, TextureDimension dimension);
void SetShaderKeyword(ShaderKeywordSet& keywords, const char* name, bool enabled);
