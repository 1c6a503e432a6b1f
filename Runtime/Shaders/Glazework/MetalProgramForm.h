#pragma once
// The Metal device's form of a shader's GLSL ES 3.00 programs: the same text split into library
// sections, its loose uniforms gathered into one std140 block per stage and described as the
// constant buffer the device's ring fills.
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Shaders/Glazework/ParserSubProgram.h"

namespace Glazework
{
// The Metal-form record of a GLSL ES 3.00 record (one text with VERTEX and FRAGMENT sections) for
// the pass stage (1 vertex, 2 fragment): a vertex program carries its fragment function too, since
// a pass binds one program. Null when the record is of another kind or declares a uniform the
// block cannot lay out as the device writes it (scalar and vector arrays, matrices other than 4x4).
std::unique_ptr<ParserSubProgram> MetalFormOfGlslRecord(const ParserSubProgram& record, int32_t stage);

// The record the device of this renderer kind runs: the Metal form where it takes one, else the
// record itself (converted keeps the Metal form alive).
const ParserSubProgram& RecordForRenderer(int32_t rendererKind, const ParserSubProgram& record, int32_t stage,
                                          std::unique_ptr<ParserSubProgram>& converted);
}
