#pragma once
#include "Runtime/Core/Math/Vector4f.h"

struct BuiltinShaderState;
struct ShaderKeywordSet;

// Built-in shader values and keywords set by name; names the built-in tables do not know are
// ignored, and keywords are registered on first use.
void SetBuiltinVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value);
// The value of a built-in vector; zero when the name is not a built-in vector.
Vector4f GetBuiltinVector(const BuiltinShaderState& builtins, const char* name);
void SetShaderKeyword(ShaderKeywordSet& keywords, const char* name, bool enabled);
