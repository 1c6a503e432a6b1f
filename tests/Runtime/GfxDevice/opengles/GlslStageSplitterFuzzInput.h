/*
 * Feeds arbitrary bytes to the three GLSL text functions and aborts when a result breaks a rule
 * that holds for any input. The caller supplies the bytes, and a seed builder gives it a realistic
 * shader to start from. Failures end the process instead of using test assertions, so the body
 * works without a test framework.
 */
#pragma once
// The body of the GLSL stage-splitter fuzz target, shared by the libFuzzer program and the
// deterministic mutation test: shader assets hand the splitter any text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"

namespace glsltest
{
// An empty stage counts as trimmed, and testing that first keeps front() and back() off an empty
// string.
inline bool IsTrimmed(const std::string& text)
{
    constexpr std::string_view kTrimmed = " \n\t";
    return text.empty() || (kTrimmed.find(text.front()) == std::string_view::npos &&
                            kTrimmed.find(text.back()) == std::string_view::npos);
}

inline void RunGlslStageSplitterFuzzInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GlslBlockExtraction extraction = ExtractGlslBlocks("VERTEX", text);
    // A block's marker and "#endif" are dropped, so nothing grows.
    if (extraction.bodies.size() + extraction.remainder.size() > text.size())
        std::abort();
    const GlslStageSources sources = SplitGlslStages(text);
    for (const std::string& stage : sources.stages)
        if (!IsTrimmed(stage))
            std::abort();
    // The inserted line has 23 characters; the 24th allows for the newline added when the header
    // ends without one.
    const std::string patched = InsertAfterGlslHeader(text, "precision highp float;\n");
    if (patched.find("precision highp float;\n") == std::string::npos || patched.size() > text.size() + 24)
        std::abort();
}

inline std::vector<uint8_t> MakeGlslStageSplitterFuzzSeed()
{
    // The nested #if, the nearly empty GEOMETRY block and the VERTEXCOLOR marker, which merely
    // begins like VERTEX, put the splitter's edge cases within reach of small mutations.
    const std::string text = "#version 300 es\n#extension GL_EXT_shader_texture_lod : enable\nuniform vec4 _Color;\n"
                             "#ifdef VERTEX\nin vec4 _glesVertex;\n#if defined(FOG)\nout float fog;\n#endif\n"
                             "void main() { gl_Position = _glesVertex; }\n#endif\n"
                             "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = _Color; }\n#endif\n"
                             "#ifdef GEOMETRY\n// none\n#endif\n#ifdef VERTEXCOLOR\n#endif\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}
}
