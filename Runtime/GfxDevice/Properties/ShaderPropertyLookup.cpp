/*
 * Resolves property ids to values by trying sources in turn and stopping at the first hit: the
 * device's built-in block where the lookup handles it, the local sheet, the global sheet, then a
 * shared default. Results point into whichever source answered, so they hold only while that sheet
 * or block stays unchanged. A location recording source and position goes with each. Helpers that
 * can miss write their outputs only on a hit, which lets callers chain them in short-circuit
 * tests.
 */
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"

#include "Runtime/GfxDevice/Properties/DefaultTextureSlots.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
using Sheet = ShaderPropertySheet;

const float kZeroVector[4] = { 0, 0, 0, 0 };
const Matrix4x4f kIdentity = Matrix4x4f::Identity();
const uint32_t kZeroWord = 0;

ShaderValueRef Default(const float* value, ShaderValueSource source, ShaderValueLocation& location)
{
    location = MakeShaderValueLocation(source, kNoValuePosition);
    return { value, 1 };
}

// The first match in one range of a sheet, with its position within the range.
bool FindInSheet(const Sheet* sheet, int32_t name, int range, ShaderValueSource source, ShaderValueRef& out,
                 ShaderValueLocation& location)
{
    if (sheet == nullptr)
        return false;
    int32_t index = sheet->FindPropertyInRange(name, range);
    if (index < 0)
        return false;
    uint32_t descriptor = sheet->GetDescriptorAt(index);
    // The descriptor packs both results: 0x00300010 gives offset 16 and array size 3. The pointer
    // is typed as float whatever the range, since vectors and matrices are runs of floats too.
    out = { &sheet->ValueAt<float>(Sheet::OffsetOf(descriptor)), Sheet::ArraySizeOf(descriptor) };
    // Counted from the start of the range, so property 7 of a range that begins at 5 is stored as
    // 2. Additions to earlier ranges move both numbers alike and leave this one unchanged.
    location = MakeShaderValueLocation(source, uint32_t(index - sheet->GetRangeBegin(range)));
    return true;
}

ShaderValueRef LookUp(const Sheet* local, const Sheet* global, int32_t name, int range, const float* defaultValue,
                      ShaderValueLocation& location)
{
    ShaderValueRef found {};
    // A local hit ends the test, so a local property hides a global one of the same name and kind.
    if (FindInSheet(local, name, range, kShaderValueLocal, found, location) ||
        FindInSheet(global, name, range, kShaderValueGlobal, found, location))
        return found;
    return Default(defaultValue, kShaderValueNotFound, location);
}

// The index of a built-in name of the tag's group, -1 when it is none or lies past the table.
int32_t BuiltinIndexOf(int32_t name, uint32_t tag, int32_t tableSize, ShaderValueLocation& location)
{
    // The uninitialised id -1 has both top bits set and would pass for a texture name by mask
    // alone; IsBuiltinId rules it out first.
    bool ofTag = FastPropertyName::IsBuiltinId(name) && (uint32_t(name) & FastPropertyName::kBuiltinTagMask) == tag;
    uint32_t index = FastPropertyName::BuiltinIndex(name);
    if (!ofTag || index >= uint32_t(tableSize))
        return -1;
    location = MakeShaderValueLocation(kShaderValueBuiltin, index);
    return int32_t(index);
}

// The device's texture entry of a built-in texture name when it binds a texture that fits.
// Indices past the device's table bind nothing.
bool BuiltinTextureFits(const BuiltinShaderState& builtins, int32_t name, TextureDimension requested,
                        ShaderTextureRef& out, ShaderValueLocation& location)
{
    // Kept apart from the caller's location until the entry is known to fit, because a valid index
    // can still name an entry that binds nothing.
    ShaderValueLocation builtinLocation = 0;
    int32_t index = BuiltinIndexOf(name, kBuiltinTexturePropertyTag, kBuiltinTextureCount, builtinLocation);
    if (index < 0)
        return false;
    const BuiltinTextureBinding& entry = builtins.textures[index];
    if (entry.textureId == 0 || (requested != kTexDimAny && entry.dimension != requested))
        return false;
    out = { nullptr, entry.textureId, entry.dimension };
    location = builtinLocation;
    return true;
}

bool SheetTextureFits(const BuiltinShaderState& builtins, const Sheet* sheet, int32_t name, TextureDimension requested,
                      ShaderValueSource source, ShaderTextureRef& out, ShaderValueLocation& location)
{
    if (sheet == nullptr)
        return false;
    int32_t offset = sheet->FindTextureValueOffset(name);
    if (offset < 0)
        return false;
    const TexturePropertySlot& slot = sheet->ValueAt<TexturePropertySlot>(uint32_t(offset));
    if (slot.textureId != 0 && (requested == kTexDimAny || slot.textureDimension == requested))
    {
        out = { &slot, slot.textureId, slot.textureDimension };
        location = MakeShaderValueLocation(source, uint32_t(offset));
        return true;
    }
    // An empty slot, or one of the wrong dimension, falls back to the built-in entry named as its
    // default, so a local slot's default wins over a texture in the global sheet. The location
    // then says built-in, not the sheet.
    return BuiltinTextureFits(builtins, slot.defaultTextureName, requested, out, location);
}
}

ShaderValueRef GetShaderFloat(const BuiltinShaderState& builtins, const Sheet* local, const Sheet* global, int32_t name,
                              ShaderValueLocation& location)
{
    if (name == FastPropertyName::kNotInitialized)
        return Default(kZeroVector, kShaderValueNoName, location);
    int32_t index = BuiltinIndexOf(name, kBuiltinVectorPropertyTag, kBuiltinVectorCount, location);
    // A built-in float is the x component of the built-in vector with that index; an index past
    // the table goes on to the sheets like an ordinary name.
    if (index >= 0)
        return { &builtins.vectors[index].x, 1 };
    return LookUp(local, global, name, Sheet::kRangeFloat, kZeroVector, location);
}

ShaderValueRef GetShaderVectorFromSheets(const Sheet* local, const Sheet* global, int32_t name,
                                         ShaderValueLocation& location)
{
    // GetShaderVector passes on the ids it does not answer itself, -1 among them, so the check is
    // needed here.
    if (name == FastPropertyName::kNotInitialized)
        return Default(kZeroVector, kShaderValueNoName, location);
    return LookUp(local, global, name, Sheet::kRangeVector, kZeroVector, location);
}

ShaderValueRef GetShaderMatrix(const BuiltinShaderState& builtins, const Sheet* local, const Sheet* global, int32_t name,
                               ShaderValueLocation& location)
{
    const float* identity = kIdentity.GetPtr();
    if (name == FastPropertyName::kNotInitialized)
        return Default(identity, kShaderValueNoName, location);
    int32_t index = BuiltinIndexOf(name, kBuiltinMatrixPropertyTag, kBuiltinMatrixCount, location);
    if (index >= 0)
        return { builtins.matrices[index].GetPtr(), GetMatrixParamArraySize(index) };
    return LookUp(local, global, name, Sheet::kRangeMatrix, identity, location);
}

ShaderTextureRef GetShaderTexture(const BuiltinShaderState& builtins, const Sheet* local, const Sheet* global,
                                  int32_t name, TextureDimension requested, ShaderValueLocation& location)
{
    ShaderTextureRef found {};
    if (name != FastPropertyName::kNotInitialized &&
        (BuiltinTextureFits(builtins, name, requested, found, location) ||
         SheetTextureFits(builtins, local, name, requested, kShaderValueLocal, found, location) ||
         SheetTextureFits(builtins, global, name, requested, kShaderValueGlobal, found, location)))
        return found;
    ShaderValueSource source = name == FastPropertyName::kNotInitialized ? kShaderValueNoName : kShaderValueNotFound;
    location = MakeShaderValueLocation(source, kNoValuePosition);
    // The slot is set here too, to the shared default's, so a non-null slot does not prove that a
    // sheet held the name; the location tells the cases apart.
    const TexturePropertySlot& fallback = BuiltinTextures::GetDefaultTexEnv(requested);
    return { &fallback, fallback.textureId, fallback.textureDimension };
}

const uint32_t* GetShaderFifthValue(const Sheet* local, const Sheet* global, int32_t name, ShaderValueLocation& location)
{
    if (name == FastPropertyName::kNotInitialized)
    {
        location = MakeShaderValueLocation(kShaderValueNoName, kNoValuePosition);
        return &kZeroWord;
    }
    for (auto [sheet, source] : { std::pair { local, kShaderValueLocal }, std::pair { global, kShaderValueGlobal } })
    {
        if (sheet == nullptr)
            continue;
        // Walked entry by entry because a zero counts as absent: with 0 in the local sheet and 7
        // in the global one, the result is 7 with the global source.
        for (int32_t i = sheet->GetRangeBegin(Sheet::kRangeFifth); i < sheet->GetRangeEnd(Sheet::kRangeFifth); ++i)
        {
            const uint32_t& value = sheet->ValueAt<uint32_t>(sheet->GetValueOffsetAt(i));
            if (sheet->GetNameAt(i) == name && value != 0)
            {
                location = MakeShaderValueLocation(source, sheet->GetValueOffsetAt(i));
                return &value;
            }
        }
    }
    location = MakeShaderValueLocation(kShaderValueNotFound, kNoValuePosition);
    return &kZeroWord;
}

ResolvedTextureBinding ResolveTextureBinding(const TexturePropertySlot& slot, int32_t valueA, int32_t valueB)
{
    GpuTextureId id = slot.textureId != 0 ? slot.textureId : BuiltinTextures::GetDefaultTextureID(slot.textureDimension);
    return { valueA, valueB, id };
}

TexturePropertyDeclaration MakeTextureDeclaration(const char* defaultTextureName, TextureDimension dimension)
{
    // GetOrCreateID gives -1 while no name table exists, so a declaration made before then carries
    // no default texture name.
    return { 0, 0, dimension, FastPropertyName::GetOrCreateID(defaultTextureName) };
}
