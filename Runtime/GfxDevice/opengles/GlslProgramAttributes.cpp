/*
 * Ties the vertex attribute names found in a shader's source to fixed GL locations and records in
 * a VertexChannelBinding which mesh channel feeds each input slot. Table rows go first, then the
 * tessellation position, and the tangent last, because it takes a slot the rows left unbound. GL
 * applies attribute bindings at link time, so BindGlslVertexAttributes has to run before the
 * program is linked.
 */
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlTextSearch.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
struct AttributeRow
{
    const char* name;
    const char* alternativeName;
    const char* channelName;  // null: binds no channel
    // Index into VertexChannelBinding::sourceChannel. From slot 4 on the GL location is one less,
    // as slot 3 has none: slot 6 goes with location 5.
    int32_t slot;
    int32_t location;  // -1: none
};

// The attribute names compiled shaders use, their input slots and their fixed GL locations.
constexpr AttributeRow kAttributeRows[] = {
    { "_glesVertex", "in_POSITION0", "Vertex", 0, 0 },
    { "_glesColor", "in_COLOR0", "Color", 1, 1 },
    { "_glesNormal", "in_NORMAL0", "Normal", 2, 2 },
    { "_gles_unused__", "_gles_unused__", nullptr, 3, -1 },
    { "_glesMultiTexCoord0", "in_TEXCOORD0", "TexCoord", 4, 3 },
    { "_glesMultiTexCoord1", "in_TEXCOORD1", "TexCoord1", 5, 4 },
    { "_glesMultiTexCoord2", "in_TEXCOORD2", "TexCoord2", 6, 5 },
    { "_glesMultiTexCoord3", "in_TEXCOORD3", "TexCoord3", 7, 6 },
    { "_glesMultiTexCoord4", "in_TEXCOORD4", "TexCoord4", 8, 7 },
    { "_glesMultiTexCoord5", "in_TEXCOORD5", "TexCoord5", 9, 8 },
    { "_glesMultiTexCoord6", "in_TEXCOORD6", "TexCoord6", 10, 9 },
    { "_glesMultiTexCoord7", "in_TEXCOORD7", "TexCoord7", 11, 10 },
};
// Slot 6 is also the TexCoord2 slot; when nothing has bound it, the tangent takes its place.
constexpr int kFirstTangentSlot = 6;
constexpr int kLastTangentSlot = 26;

// At least two occurrences: a declaration and a use.
bool OccursTwice(const std::string& text, const char* part)
{
    const size_t first = text.find(part);
    return first != std::string::npos && text.find(part, first + 1) != std::string::npos;
}

bool BindRowName(const AttributeRow& row, const char* name, const std::string& source, uint32_t program,
                 VertexChannelBinding& binding)
{
    // A name the source lacks, or a row without a location, counts as success, so
    // BindGlslVertexAttributes goes on to the next name.
    if (row.location < 0 || !GlTextContains(source, name))
        return true;
    if (row.location >= GetDeviceCapabilities().gles.maxVertexAttribs)
    {
        PostLogMessage("Shader uses too many vertex attributes for this platform", 0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    CurrentGlApi->glBindAttribLocation(program, uint32_t(row.location), name);
    const VertexChannel channel = VertexChannelFromSemantic(row.channelName);
    if (channel != kVertexChannelNone)
        binding.Bind(channel, row.slot);
    return true;
}

void BindTangent(const std::string& source, uint32_t program, VertexChannelBinding& binding)
{
    for (int slot = kFirstTangentSlot; slot <= kLastTangentSlot; ++slot)
    {
        // The first free slot wins and the search ends there. With TexCoord2 and TexCoord3 bound,
        // slots 6 and 7 are taken, so the tangent gets slot 8 and location 7.
        if (binding.sourceChannel[slot] != kVertexInputUnbound)
            continue;
        binding.Bind(kVertexChannelTangent, slot);
        const char* name = GlTextContains(source, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT";
        CurrentGlApi->glBindAttribLocation(program, uint32_t(slot - 1), name);
        return;
    }
}
} // namespace

bool BindGlslVertexAttributes(const std::string& source, uint32_t program, VertexChannelBinding& binding)
{
    for (const AttributeRow& row : kAttributeRows)
        if (!BindRowName(row, row.name, source, program, binding) ||
            !BindRowName(row, row.alternativeName, source, program, binding))
            return false;
    // The tessellation position shares slot 0 and location 0 with the ordinary vertex position.
    if (OccursTwice(source, "INTERNALTESSPOS"))
    {
        binding.Bind(kVertexChannelPosition, 0);
        const char* name = GlTextContains(source, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0" : "_glesInternalTessPos";
        CurrentGlApi->glBindAttribLocation(program, 0, name);
    }
    if (OccursTwice(source, "TANGENT"))
        BindTangent(source, program, binding);
    return true;
}
