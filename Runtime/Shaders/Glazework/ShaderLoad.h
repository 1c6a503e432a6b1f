#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class Shader;

namespace Glazework
{
class ParsedShader;
class ShaderErrors;
struct ParserShader;

// Parses the text and converts it into the runtime shader; null when the text does not parse,
// reports errors, or leaves no usable sub-shader (then a warning says why, unless the text turns
// fallback off). The parse result, when there is one, is handed back in parsed for the caller to
// delete. The error list is cleared first. shader is the asset the text belongs to, or null.
ParsedShader* LoadShaderFromText(const char* text, size_t length, dynamic_array<int32_t>& dependencies, bool baked,
                                 ParserShader*& parsed, ShaderErrors& errors, int32_t rendererKind, const Shader* shader);
}
