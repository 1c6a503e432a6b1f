#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"

class Shader;

namespace Glazework
{
class Program;
class SubProgram;

// The program of a pass's stage: one variant per record the device can run, the first one made
// ready for use. The caller owns one reference. passProperties is the pass's sorted list of the
// property ids its programs read; shader is the asset the text came from, or null.
Program* MakeProgram(const ParserSubProgramList& records, int32_t stage, int32_t gpuProgramID,
                     dynamic_array<int32_t>* passProperties, const Shader* shader);
// One variant from the record (resolving a binary data entry it names), or null when the device
// cannot run its program type.
SubProgram* MakeVariant(const ParserSubProgram& record, dynamic_array<int32_t>* passProperties, const Shader* shader);
}
