#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class Shader;

namespace Glazework
{
class ParsedShader;
class ShaderErrors;
struct ParserShader;

// Turns a parse result into the runtime shader: default properties, sub-shaders with their
// passes (use-passes copied from other shaders, grab passes, GPU programs), fallback and
// dependencies resolved. Fixed-function state the parser still accepts is dropped. dependencies
// is the shader's list of shader InstanceIDs: a baked shader resolves names through it, any other
// has it emptied and refilled by the lookups. shader is the asset the text came from, or null.
ParsedShader* ConvertParsedShader(const ParserShader& parsed, dynamic_array<int32_t>& dependencies, bool baked,
                                  ShaderErrors& errors, const Shader* shader);
}
