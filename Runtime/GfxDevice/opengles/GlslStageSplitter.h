#pragma once
#include <string>
#include <string_view>

// The stages of a combined GLSL text, by GlslGpuProgramGLES shader slot (0 unused).
enum GlslStageSlot : int
{
    kGlslSlotVertex = 1,
    kGlslSlotFragment = 2,
    kGlslSlotGeometry = 3,
    kGlslSlotHull = 4,
    kGlslSlotDomain = 5,
    kGlslSlotCount = 6,
};

struct GlslStageSources
{
    std::string stages[kGlslSlotCount];
};

// The bodies of every top-level "#ifdef <marker>" block (the marker followed by whitespace),
// concatenated, and the text without those blocks. Nested #if/#endif pairs stay inside a body;
// a block without its #endif ends the search.
struct GlslBlockExtraction
{
    std::string bodies;
    std::string remainder;
};
GlslBlockExtraction ExtractGlslBlocks(std::string_view marker, std::string_view text);

// Splits a compiled variant's combined text into stage sources: each is the text outside every
// stage block followed by its own block, trimmed of spaces, line feeds and tabs. Geometry and the
// tessellation stages stay empty unless their block holds more than 2 characters.
GlslStageSources SplitGlslStages(std::string_view text);

// Inserts a line after the leading header (whitespace and whole "#ver..." / "#ext..." lines).
std::string InsertAfterGlslHeader(std::string_view source, std::string_view insertion);
