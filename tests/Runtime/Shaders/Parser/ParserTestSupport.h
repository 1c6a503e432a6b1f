/*
 * Prepares the global state a shader parse relies on and turns its results into values that tests
 * can compare and print. The fixture creates the name tables before each test and destroys them
 * after it, so an id holds for one test. Parse and Scan both report into the fixture's error list,
 * which Messages formats. Scan runs the scanner without the grammar, so it has to fill and clear
 * the current parse context itself.
 */
#pragma once
// Name registries for the parser suites, a parse helper and a token recorder for the scanner.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GlazeworkGrammar.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

int glazeworklex();

namespace parsertest
{
using namespace Glazework;

// A scanned token: its kind and, by kind, its text, number or integer value.
struct Token
{
    // Fields that do not apply to the kind keep their defaults, which lets equality compare all
    // four and still match the tokens made by the helpers below.
    int kind;
    std::string text;
    float number = 0.0f;
    int value = 0;
    bool operator==(const Token& other) const
    {
        return kind == other.kind && text == other.text && number == other.number && value == other.value;
    }
};
// Lets a failed comparison print the token's fields instead of its raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << "{" << token.kind << " '" << token.text << "' " << token.number << " " << token.value << "}";
}
inline Token Tok(int kind) { return { kind, "" }; }
inline Token Text(int kind, const char* text) { return { kind, text }; }
inline Token Num(float number) { return { NUMBER, "", number }; }
inline Token Val(int kind, int value) { return { kind, "", 0.0f, value }; }

class ParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
    }
    void TearDown() override
    {
        // Destroyed in the reverse of the order in SetUp, so the tag names go before the tables
        // made ahead of them.
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }

    // The caller owns the shader, and null means the parse failed. Renderer kind 11 keeps
    // sub-programs named "gles3 " and skips a name such as "d3d9 ".
    std::unique_ptr<ParserShader> Parse(const std::string& text, int32_t rendererKind = 11)
    {
        return std::unique_ptr<ParserShader>(ParseShaderText(text.data(), text.size(), rendererKind, errors));
    }

    // The tokens of the text up to its end, with the scanner's line after each.
    std::vector<Token> Scan(const std::string& text, std::vector<int>* lines = nullptr)
    {
        // The scanner's strings come from this local allocator, so it must outlive the whole loop.
        StackAllocator strings(0x8000, kMemShader, "ALLOC_TEMP_STRINGS", GetAllocationRouter());
        CurrentParse().errors = &errors;
        CurrentParse().tempStrings = &strings;
        std::vector<Token> tokens;
        StartScanner(text.data(), text.size());
        // Kind 0 is the end of the input, as in any yacc-style scanner.
        for (int kind = glazeworklex(); kind != 0; kind = glazeworklex())
        {
            Token token { kind, "" };
            if (kind == IDENT || kind == STRING || kind == BRACKETED)
            {
                // The text is copied before the temporary string is freed; the other way round
                // would read released memory.
                token.text = glazeworklval.s;
                FreeTempString(glazeworklval.s);
            }
            else if (kind == NUMBER)
                token.number = glazeworklval.f;
            else if (kind < 256)
                token.value = 0;
            else if (IsValued(kind))
                token.value = glazeworklval.i;
            tokens.push_back(token);
            if (lines)
                lines->push_back(GetScannerLine());
        }
        StopScanner();
        // Drops the pointers to the local allocator and the error list, which would otherwise
        // dangle in the global context after the return.
        CurrentParse() = ParseContext();
        return tokens;
    }

    // The messages of the error list as "line: text", warnings marked.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> result;
        for (const ShaderError& error : errors.GetErrors())
            result.push_back(std::to_string(error.line) + (error.warning ? " warning: " : ": ") + error.message);
        return result;
    }

    // Interns the name if it is new, so the id equals the parser's whichever of the two asks
    // first.
    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }
    static int32_t Tag(const char* text) { return ShaderTagNames::GetOrAddID(text); }

    // Shared by all parses of one test; a test that wants the messages of a single parse clears it
    // first.
    ShaderErrors errors;

private:
    // Lists the kinds whose integer value is recorded; a valued kind left out here would show up
    // as 0.
    static bool IsValued(int kind)
    {
        const int valued[] = { TEXDIM, CMPFUNC, CULLMODE, BLENDFACTOR, BLENDOPVALUE, MASK, CHANNEL, COMBINESOURCE,
                               TEXGENMODEWORD, FOGMODE, COLORMATERIALMODE, STENCILOP };
        for (int candidate : valued)
            if (candidate == kind)
                return true;
        return false;
    }
};

// The cast is unchecked: the pass at that position must be an ordinary one, not a grab or use
// pass. Positions out of range throw through at().
inline const ParserPass& PassAt(const ParserShader& shader, size_t subShader, size_t pass)
{
    return static_cast<const ParserPass&>(*shader.subShaders.at(subShader)->passes.at(pass));
}
}
