#pragma once
// What the generated scanner and grammar share with the parse entry: the running parse's context
// in process-wide variables. Parses never overlap and are not re-entrant.
#include <cstddef>
#include <cstdint>
#include <vector>

class StackAllocator;

namespace Glazework
{
class ShaderErrors;
struct ParserShader;
struct ParserState;

struct ParseContext
{
    ParserShader* result = nullptr;
    ShaderErrors* errors = nullptr;
    int32_t rendererKind = 0;
    StackAllocator* tempStrings = nullptr;  // token texts, given back in reverse order
};
ParseContext& CurrentParse();
// Every block with settings of its own pushes a copy of the top and pops it at its end.
std::vector<ParserState*>& ParserStateStack();

// A NUL-terminated copy of the text in the parse's temporary area, and its release.
char* AllocTempString(const char* text, size_t length);
void FreeTempString(char* text);
// Adds "Parse error: <message>" as an error at the scanner's current line.
void ReportParseError(const char* message);
// Adds the message as an error or warning at the scanner's current line.
void AddParseMessage(const char* message, bool warning);

int GetScannerLine();
void StartScanner(const char* text, size_t length);
void StopScanner();
// Runs the grammar over the started text: 0 accepted, 1 syntax error, 2 stack exhausted.
int RunShaderGrammar();
}
