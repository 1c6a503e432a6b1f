/*
 * Builds and tears down the records a shader text is parsed into: channel bindings, render state,
 * properties and the tree of sub-shaders and passes. BindChecked judges a pair with IsValid before
 * handing it to Bind, while Merge goes to Bind directly. Properties come from the Make functions,
 * whose shared private constructor sorts attributes into flag bits and plain text. Deleting the
 * shader form cascades from sub-shaders to passes to program lists, while the sub-program records
 * are left to the form's arena.
 */
#include "Runtime/Shaders/Glazework/ParserForm.h"

#include <cstdio>
#include <strings.h>

#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"

namespace Glazework
{
namespace
{
// The slot layout IsValid enforces: 0 position, 1 colour, 2 normal, 3 to 11 texture coordinates
// and tangent, 12 and up generic.
constexpr int32_t kFirstGenericSlot = 12;
constexpr int32_t kFirstTexCoordSlot = 3;
constexpr int32_t kLastTexCoordSlot = 11;
constexpr int32_t kNormalSlot = 2;
constexpr int32_t kColorSlot = 1;
}

void ParserChannelBindings::Bind(int32_t sourceChannel, int32_t slot)
{
    if (slot < -1 || slot >= kVertexInputSlotCount || sourceChannel < 0 || sourceChannel >= kVertexChannelCount)
        return;
    if (slot >= 0)
    {
        // Binding a slot again replaces its source, but the earlier source's bit stays set in
        // sourceMask.
        source[slot] = sourceChannel;
        slotMask |= 1u << slot;
    }
    sourceMask |= 1u << sourceChannel;
}

bool ParserChannelBindings::IsValid(int32_t sourceChannel, int32_t slot)
{
    if (sourceChannel == kVertexChannelPosition && slot == 0)
        return true;
    // This case looks at the slot alone, so an unknown source passes without an error and Bind
    // then ignores it.
    if (slot == -1 || (slot >= kFirstGenericSlot && slot < kVertexInputSlotCount))
        return true;
    if (sourceChannel == kVertexChannelNormal && slot == kNormalSlot)
        return true;
    if (sourceChannel == kVertexChannelColor && slot == kColorSlot)
        return true;
    // Relies on the channel values from TexCoord0 to Tangent being one unbroken run. A tangent may
    // go to slot 3 or 11, but not to slot 2.
    return sourceChannel >= kVertexChannelTexCoord0 && sourceChannel <= kVertexChannelTangent &&
           slot >= kFirstTexCoordSlot && slot <= kLastTexCoordSlot;
}

void ParserChannelBindings::BindChecked(int32_t sourceChannel, int32_t slot, ShaderErrors& errors)
{
    if (IsValid(sourceChannel, slot))
    {
        Bind(sourceChannel, slot);
        return;
    }
    // Two ints print as at most 11 characters each, so the longest message has 52 characters and
    // fits.
    char message[96];
    std::snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", sourceChannel, slot);
    errors.AddError(message, 0, false);
}

// Where both records bind a slot, the other's source wins. Sources the other marked as used with
// slot -1 are not carried over, since only bound slots are walked.
void ParserChannelBindings::Merge(const ParserChannelBindings& other)
{
    for (int32_t slot = 0; slot < kVertexInputSlotCount; ++slot)
        if (other.slotMask & (1u << slot))
            Bind(other.source[slot], slot);
}

ParserState ParserState::Root()
{
    // Fields not set below keep the defaults declared in the struct.
    ParserState root;
    root.fogStart = FloatVal::Property(FastPropertyName::GetOrCreateID("quorl_FogStart"));
    root.fogEnd = FloatVal::Property(FastPropertyName::GetOrCreateID("quorl_FogEnd"));
    root.fogDensity = FloatVal::Property(FastPropertyName::GetOrCreateID("quorl_FogDensity"));
    root.fogColor = VectorVal::Property(FastPropertyName::GetOrCreateID("quorl_FogColor"));
    return root;
}

void ParserState::MergeTags(const ShaderTagMap& added)
{
    tags.insert(added.begin(), added.end());
}

namespace
{
// The order must match ParserPropertyFlag, because a word's index is its bit: "Normal" at index 3
// gives 1 << 3, which is kPropertyNormal.
constexpr const char* kFlagWords[] = { "HideInInspector", "PerRendererData", "NoScaleOffset", "Normal", "HDR", "Gamma" };

uint32_t FlagOfAttribute(const std::string& attribute)
{
    // "sRGB" is a second spelling of "Gamma", so it cannot take an index of its own in the table.
    if (strcasecmp(attribute.c_str(), "sRGB") == 0)
        return kPropertyGamma;
    for (uint32_t bit = 0; bit < std::size(kFlagWords); ++bit)
        if (strcasecmp(attribute.c_str(), kFlagWords[bit]) == 0)
            return 1u << bit;
    return 0;
}
}

ParserProperty::ParserProperty(std::string propertyName, std::string propertyDescription,
                               const std::vector<std::string>& attributeTexts, ParserPropertyType propertyType)
    : name(std::move(propertyName)), description(std::move(propertyDescription)), type(propertyType)
{
    for (const std::string& attribute : attributeTexts)
    {
        // The whole text must match a flag word, in either case. A repeated flag sets the same bit
        // again, while other attributes are kept as written, duplicates included.
        const uint32_t flag = FlagOfAttribute(attribute);
        if (flag != 0)
            flags |= flag;
        else
            attributes.push_back(attribute);
    }
}

ParserProperty ParserProperty::MakeVector(std::string name, std::string description,
                                          const std::vector<std::string>& attributes, ParserPropertyType type,
                                          const float (&value)[4])
{
    ParserProperty property(std::move(name), std::move(description), attributes, type);
    std::copy(value, value + 4, property.defaultValue);
    return property;
}

ParserProperty ParserProperty::MakeFloat(std::string name, std::string description,
                                         const std::vector<std::string>& attributes, float value)
{
    ParserProperty property(std::move(name), std::move(description), attributes, kParserPropertyFloat);
    property.defaultValue[0] = value;
    return property;
}

ParserProperty ParserProperty::MakeRange(std::string name, std::string description,
                                         const std::vector<std::string>& attributes, float value, float minimum,
                                         float maximum)
{
    ParserProperty property(std::move(name), std::move(description), attributes, kParserPropertyRange);
    // The range shares the four default numbers: value 0.5 between 0 and 1 is stored as { 0.5, 0,
    // 1, 0 }. The value is not clamped to its limits.
    property.defaultValue[0] = value;
    property.defaultValue[1] = minimum;
    property.defaultValue[2] = maximum;
    return property;
}

ParserProperty ParserProperty::MakeTexture(std::string name, std::string description,
                                           const std::vector<std::string>& attributes, std::string defaultTexture,
                                           int32_t dimension)
{
    ParserProperty property(std::move(name), std::move(description), attributes, kParserPropertyTexture);
    property.defaultTexture = std::move(defaultTexture);
    property.textureDimension = dimension;
    return property;
}

ParserPass::~ParserPass()
{
    // Unused slots are null, which delete accepts. Only the lists are freed, as the records they
    // point to live in the arena.
    for (ParserSubProgramList* list : programs)
        delete list;
}

ParserSubShader::~ParserSubShader()
{
    // Deletes through the base type, so the virtual destructor of ParserBasePass is what lets a
    // ParserPass free its program lists.
    for (ParserBasePass* pass : passes)
        delete pass;
}

ParserShader::~ParserShader()
{
    // This body runs before the members are destroyed, so the arena is still alive while the
    // passes go.
    for (ParserSubShader* subShader : subShaders)
        delete subShader;
}

std::string UpperCasedName(const char* text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return result;
}
}
