#pragma once
// The body of the shader-text fuzz target, shared by the libFuzzer program and the deterministic
// mutation test: shader assets hand the parser any text and any binary program data.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace glazeworkfuzz
{
// The registries a parse interns names in; made once per process.
inline void EnsureShaderRegistries()
{
    if (!ShaderKeywordMap::Exists())
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
    }
}

inline void RunGlazeworkParserFuzzInput(const uint8_t* data, size_t size)
{
    EnsureShaderRegistries();
    Glazework::ShaderErrors errors;
    std::unique_ptr<Glazework::ParserShader> shader(
        Glazework::ParseShaderText(reinterpret_cast<const char*>(data), size, 11, errors));
    // A parse, failed or not, leaves no state behind for the next one.
    if (!Glazework::ParserStateStack().empty())
        std::abort();
    std::unique_ptr<Glazework::ParserSubProgram> record(Glazework::ReadBinaryEntry(data, size));
    if (record && Glazework::PeekBinaryEntryProgramType(data, size) != record->programType)
        std::abort();
}

// A shader text using every block kind, as the project's tests write them.
inline std::string MakeGlazeworkSeedText()
{
    return "Shader \"Seed/All\" {\n"
           "Properties { [HDR] _Color (\"Colour\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", 2D) = \"white\" {}\n"
           " _Cut (\"Cut\", Range(0, 1)) = 0.5 }\n"
           "Category { ZWrite Off Fog { Mode Off }\n"
           "SubShader { Tags { \"Queue\" = \"Transparent\" } LOD 100\n"
           " Pass { Name \"BASE\" Blend SrcAlpha OneMinusSrcAlpha ZTest LEqual Cull Back ColorMask RGB\n"
           "  Stencil { Ref 1 Comp Always Pass Replace }\n"
           "  Program \"vp\" { SubProgram \"gles3 \" { Keywords { \"FOG_ON\" } Bind \"vertex\" Vertex\n"
           "   Vector 0 [_Color] Matrix 4 [_Object2World] SetTexture 0 [_MainTex] 2D 0 \"#version 300 es\" } }\n"
           "  Program \"fp\" { SubProgram { GpuProgramIndex 0 } }\n"
           "  SetTexture [_MainTex] { Combine Texture * Primary Double, Texture } }\n"
           " GrabPass { \"_Grab\" } UsePass \"Other/BASE\" } }\n"
           "Fallback \"Diffuse\" /* done */ }\n";
}

inline std::vector<uint8_t> MakeGlazeworkParserFuzzSeed()
{
    const std::string text = MakeGlazeworkSeedText();
    return std::vector<uint8_t>(text.begin(), text.end());
}
}
