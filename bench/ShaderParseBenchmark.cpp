// Scanning and parsing a 1 MB shader text of sub-program blocks against a plain loop that only
// splits the same text at blanks and quotes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GlazeworkGrammar.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "bench/BaselineRatio.h"

int glazeworklex();

namespace
{
constexpr int32_t kRendererKeepingEverySubProgram = 16;

// A named function, not a lambda in the static's initialiser: the compiler tries to evaluate such a
// lambda as a constant expression, which for this megabyte-long loop took 7 of the file's 10 s of
// compile time.
std::string MakeShaderText()
{
    const std::string block =
        "  SubProgram {\n"
        "   Keywords { \"FOG_ON\" \"SHADOWS\" } Bind \"vertex\" Vertex Bind \"normal\" Normal\n"
        "   Vector 0 [_Color] Float 1 [_Cutoff] Matrix 2 [_Object2World] VectorHalf 6 [_Tint] 3\n"
        "   ConstBuffer \"PerDraw\" 128 Vector 0 [_Scale] BindCB \"PerDraw\" 0\n"
        "   SetTexture 0 [_MainTex] 2D 0 SetTexture 1 [_BumpMap] 2D 1\n"
        "   \"#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\nuniform mat4 _Object2World;\n"
        "void main() { gl_Position = _Object2World * _glesVertex; }\n#endif\n\"\n"
        "  }\n";
    std::string result = "Shader \"Bench/Large\" {\nSubShader {\nPass {\nProgram \"vp\" {\n";
    while (result.size() < 1024 * 1024)
        result += block;
    return result + "}\n}\n}\n}\n";
}

const std::string& ShaderText()
{
    static const std::string text = MakeShaderText();
    return text;
}

void CreateRegistries()
{
    if (ShaderKeywordMap::Exists())
        return;
    FastPropertyNameTable::Create();
    ShaderKeywordMap::Create();
    ShaderTagNames::RegisterBuiltins();
}

void BM_GlazeworkScan(benchmark::State& state)
{
    CreateRegistries();
    const std::string& text = ShaderText();
    Glazework::ShaderErrors errors;
    StackAllocator strings(0x8000, kMemShader, "ALLOC_TEMP_STRINGS", GetAllocationRouter());
    Glazework::CurrentParse().errors = &errors;
    Glazework::CurrentParse().tempStrings = &strings;
    for (auto _ : state)
    {
        int tokens = 0;
        Glazework::StartScanner(text.data(), text.size());
        for (int kind = glazeworklex(); kind != 0; kind = glazeworklex(), ++tokens)
            if (kind == IDENT || kind == STRING || kind == BRACKETED)
                Glazework::FreeTempString(glazeworklval.s);
        Glazework::StopScanner();
        benchmark::DoNotOptimize(tokens);
    }
    Glazework::CurrentParse() = Glazework::ParseContext();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_GlazeworkParse(benchmark::State& state)
{
    CreateRegistries();
    const std::string& text = ShaderText();
    for (auto _ : state)
    {
        Glazework::ShaderErrors errors;
        std::unique_ptr<Glazework::ParserShader> shader(
            Glazework::ParseShaderText(text.data(), text.size(), kRendererKeepingEverySubProgram, errors));
        if (!shader)
            state.SkipWithError("the benchmark text did not parse");
        benchmark::DoNotOptimize(shader.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Words between blanks, and quoted texts as one piece each. Aligned to a cache line so where its
// loop falls, and so its speed (by some 10%), does not move with unrelated code of the program.
__attribute__((aligned(64))) void BM_SplitAtBlanksAndQuotes(benchmark::State& state)
{
    const std::string& text = ShaderText();
    for (auto _ : state)
    {
        int pieces = 0;
        bool inWord = false;
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char c = text[i];
            if (c == '"')
            {
                const size_t end = text.find('"', i + 1);
                i = end == std::string::npos ? text.size() : end;
                ++pieces;
                inWord = false;
            }
            else if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                inWord = false;
            else if (!inWord)
            {
                inWord = true;
                ++pieces;
            }
        }
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
}

BENCHMARK(BM_GlazeworkScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlazeworkParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtBlanksAndQuotes)->Unit(benchmark::kMillisecond);
// Budgets, not baselines: the scan and the parse against the same text's split into words alone,
// which is the least any reading of it does.
QUORL_BUDGET_RATIO(BM_GlazeworkScan, BM_SplitAtBlanksAndQuotes);
QUORL_BUDGET_RATIO(BM_GlazeworkParse, BM_SplitAtBlanksAndQuotes);
