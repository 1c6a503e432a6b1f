#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

// Where a looked-up value came from: the high 32 bits name the source, the low 32 bits the
// position there (index within the kind's range for floats, vectors and matrices, the value's
// byte offset for textures and the fifth kind, the built-in index for built-ins, 0xFFFFFFFF
// when there is none). Parameter packing keeps it to read the value again later.
enum ShaderValueSource : uint32_t
{
    kShaderValueLocal = 0,
    kShaderValueGlobal = 1,
    kShaderValueBuiltin = 2,
    kShaderValueNoName = 3,
    kShaderValueNotFound = 4,
};
using ShaderValueLocation = uint64_t;
constexpr uint32_t kNoValuePosition = 0xFFFFFFFFu;
inline ShaderValueLocation MakeShaderValueLocation(ShaderValueSource source, uint32_t position)
{
    return (uint64_t(source) << 32) | position;
}
inline ShaderValueSource SourceOf(ShaderValueLocation location) { return ShaderValueSource(location >> 32); }
inline uint32_t PositionOf(ShaderValueLocation location) { return uint32_t(location); }

// A value found by name: its first float and its array element count (0 for a plain sheet value,
// the built-in array size for built-ins, 1 for floats read from a built-in vector and defaults).
struct ShaderValueRef
{
    const float* data;
    int32_t count;
};

// A texture found by name: the sheet slot (null for a device built-in entry or a default) and
// the texture it binds.
struct ShaderTextureRef
{
    const TexturePropertySlot* slot;
    GpuTextureId textureId;
    TextureDimension dimension;
};

// Each looks in the local sheet, then the global one (either may be null); built-in names read
// the device's block; absent names give the defaults (0, zero vector, identity, the default
// texture of the requested dimension, 0).
ShaderValueRef GetShaderFloat(const BuiltinShaderState& builtins, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global, int32_t name, ShaderValueLocation& location);
// Every non-built-in vector lookup; GetShaderVector answers built-ins itself, inline, as they
// are read for every draw.
ShaderValueRef GetShaderVectorFromSheets(const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                         int32_t name, ShaderValueLocation& location);
inline ShaderValueRef GetShaderVector(const BuiltinShaderState& builtins, const ShaderPropertySheet* local,
                                      const ShaderPropertySheet* global, int32_t name, ShaderValueLocation& location)
{
    uint32_t index = uint32_t(name) & ~kBuiltinTexturePropertyTag;
    if ((uint32_t(name) & kBuiltinTexturePropertyTag) == kBuiltinVectorPropertyTag && index < uint32_t(kBuiltinVectorCount))
    {
        location = MakeShaderValueLocation(kShaderValueBuiltin, index);
        return { &builtins.vectors[index].x, GetVectorParamArraySize(int32_t(index)) };
    }
    return GetShaderVectorFromSheets(local, global, name, location);
}
ShaderValueRef GetShaderMatrix(const BuiltinShaderState& builtins, const ShaderPropertySheet* local,
                               const ShaderPropertySheet* global, int32_t name, ShaderValueLocation& location);
// A requested dimension of kTexDimAny takes a texture of any dimension.
ShaderTextureRef GetShaderTexture(const BuiltinShaderState& builtins, const ShaderPropertySheet* local,
                                  const ShaderPropertySheet* global, int32_t name, TextureDimension requested,
                                  ShaderValueLocation& location);
const uint32_t* GetShaderFifthValue(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                    ShaderValueLocation& location);

// A texture binding as the device takes it: two caller values and the texture, which is the
// default texture of the slot's dimension when the slot binds none.
struct ResolvedTextureBinding
{
    int32_t valueA;
    int32_t valueB;
    GpuTextureId textureId;
};
ResolvedTextureBinding ResolveTextureBinding(const TexturePropertySlot& slot, int32_t valueA, int32_t valueB);

// The declaration a shader's texture property adds to its sheet: its dimension and the id of
// its default texture's name ("white", "black", ...).
TexturePropertyDeclaration MakeTextureDeclaration(const char* defaultTextureName, TextureDimension dimension);
