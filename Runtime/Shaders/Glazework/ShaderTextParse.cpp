/*
 * Runs one shader parse from raw text to a ParserShader. The scanner and grammar take no context
 * argument; they reach the result, the error list and the temporary strings through the
 * process-wide context and the state stack, which are filled before the grammar runs and emptied
 * after it. This shared state is why two parses must not overlap.
 */
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Shaders/Glazework/GrammarActions.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"

namespace Glazework
{
namespace
{
constexpr size_t kTempStringBlockSize = 0x8000;
constexpr size_t kShaderNameRoom = 99;

void ClearStateStack()
{
    std::vector<ParserState*>& stack = ParserStateStack();
    while (!stack.empty())
    {
        delete stack.back();
        stack.pop_back();
    }
}

size_t ByteOrderMarkLength(const char* text, size_t length)
{
    // The length test comes first, so that memcmp does not read past a text shorter than the
    // three-byte UTF-8 mark.
    return length > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}
}

ParseContext& CurrentParse()
{
    static ParseContext s_Context;
    return s_Context;
}

std::vector<ParserState*>& ParserStateStack()
{
    static std::vector<ParserState*> s_Stack;
    return s_Stack;
}

char* AllocTempString(const char* text, size_t length)
{
    // One byte more than the text, for the terminator; token texts need no alignment beyond 1.
    char* copy = static_cast<char*>(CurrentParse().tempStrings->Allocate(length + 1, 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void FreeTempString(char* text)
{
    if (text != nullptr)
        CurrentParse().tempStrings->Deallocate(text);
}

void ReportParseError(const char* message)
{
    AddParseMessage((std::string("Parse error: ") + message).c_str(), false);
}

void AddParseMessage(const char* message, bool warning)
{
    CurrentParse().errors->AddError(message, GetScannerLine(), warning);
}

ParserShader* ParseShaderText(const char* text, size_t length, int32_t rendererKind, ShaderErrors& errors)
{
    const size_t skipped = ByteOrderMarkLength(text, length);
    text += skipped;
    length -= skipped;

    ParseContext& context = CurrentParse();
    context.rendererKind = rendererKind;
    // The root state must be in place before the grammar starts, since each block copies the top
    // of the stack.
    ParserStateStack().push_back(new ParserState(ParserState::Root()));
    std::string name;
    name.reserve(kShaderNameRoom);
    SetCurrentShaderName(name);
    context.errors = &errors;
    context.result = new ParserShader();
    // A local of this function, so no text from AllocTempString may be used once the parse
    // returns.
    StackAllocator tempStrings(kTempStringBlockSize, kMemShader, "ALLOC_TEMP_STRINGS", GetAllocationRouter());
    context.tempStrings = &tempStrings;

    StartScanner(text, length);
    const int outcome = RunShaderGrammar();
    StopScanner();
    GrammarActions::ResetGrammarState();

    ParserShader* result = context.result;
    // Drops the pointers to the local allocator and the caller's error list before they can
    // dangle. FreeTempString needs the allocator, so temporary texts have to be given back before
    // this line.
    context = ParseContext();
    ClearStateStack();
    // Only a failed grammar run discards the result. Messages reported during an accepted run
    // leave it intact, and the caller has to look at the error list.
    if (outcome != 0)
    {
        delete result;
        return nullptr;
    }
    return result;
}
}
