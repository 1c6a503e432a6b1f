#pragma once
#include <cstddef>
#include <cstdint>

namespace Glazework
{
class ShaderErrors;
struct ParserShader;

// Parses a shader text into its parsed form, reporting into the error list; null after a syntax
// error or when the parser ran out of stack. Sub-programs are filtered for the renderer kind and
// the running device. Sets the current shader name once the name is read. One parse at a time.
ParserShader* ParseShaderText(const char* text, size_t length, int32_t rendererKind, ShaderErrors& errors);
}
