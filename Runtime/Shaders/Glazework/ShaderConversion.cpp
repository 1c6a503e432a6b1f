/*
 * Builds the runtime form of a shader from the parser's form: properties become a property sheet,
 * and parsed sub-shaders become runtime ones with passes, render state and programs. One context
 * carries the dependency list, the baked flag, the error sink and the shader asset down to the
 * passes. A null result has two meanings on the way up: a normal pass that converts to null is
 * just left out, while a use-pass that adds nothing drops its whole sub-shader.
 */
#include "Runtime/Shaders/Glazework/ShaderConversion.h"

#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/ProgramVariants.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace Glazework
{
namespace
{
// Ids from here up are engine-internal names, never material properties.
constexpr int32_t kFirstBuiltinPropertyId = 0x40000000;

// What a conversion needs besides the part being converted.
struct ConversionContext
{
    // Borrowed from the caller of the conversion, as is the error sink, so a context must not
    // outlive that call.
    dynamic_array<int32_t>& dependencies;
    bool baked;
    ShaderErrors& errors;
    // Passed on to the making of programs, which accepts null for a text without an asset.
    const Shader* shader;
};

// Rebuilds the value from the one member that counts, the number of a constant or the reference of
// a property, so nothing the parser left in the other member is carried into the pass state.
FloatVal Normalized(FloatVal value)
{
    return value.IsConstant() ? FloatVal::Constant(value.val) : FloatVal::Property(value.ref);
}

// True only for a number written in the shader. A value bound to a property is not a literal, even
// if the property's default is 1.
bool IsLiteralOne(FloatVal value)
{
    return value.IsConstant() && value.val == 1.0f;
}

// Makes the sheet of default values; the caller takes it over. Floats and ranges use just the
// first of the default's components.
ShaderPropertySheet* ConvertProperties(const std::vector<ParserProperty>& properties)
{
    ShaderPropertySheet* sheet = QUORL_NEW(ShaderPropertySheet, kMemShader, kMemShader);
    for (const ParserProperty& property : properties)
    {
        const int32_t id = FastPropertyName::GetOrCreateID(property.name.c_str());
        const uint32_t gammaFlag = (property.flags & kPropertyGamma) != 0 ? 1u : 0u;
        const float* value = property.defaultValue;
        switch (property.type)
        {
            case kParserPropertyFloat:
            case kParserPropertyRange: sheet->SetFloat(id, value[0], gammaFlag); break;
            case kParserPropertyVector: sheet->SetVector(id, Vector4f(value[0], value[1], value[2], value[3]), gammaFlag); break;
            // Colours get the gamma flag whatever the property's own flags say; the other numeric
            // types get it only when the property asks for it.
            case kParserPropertyColor: sheet->SetVector(id, Vector4f(value[0], value[1], value[2], value[3]), 1u); break;
            case kParserPropertyTexture:
            {
                const TexturePropertyDeclaration declaration = MakeTextureDeclaration(
                    property.defaultTexture.c_str(), TextureDimension(property.textureDimension));
                sheet->AddTextureProperty(id, &declaration);
                break;
            }
        }
    }
    return sheet;
}

// Fills one group of stencil values; group points at the group's first entry inside the state's
// stencil array, and the indices are relative to it.
void ConvertStencilGroup(const ParserStencilOps& ops, FloatVal* group)
{
    group[PassState::kStencilCompare] = Normalized(ops.comp);
    group[PassState::kStencilPassOp] = Normalized(ops.pass);
    group[PassState::kStencilFailOp] = Normalized(ops.fail);
    group[PassState::kStencilDepthFailOp] = Normalized(ops.zFail);
}

bool IsShadowCasterPass(const ShaderTagMap& tags)
{
    return FindTagValue(tags, ShaderTagNames::kLightMode) == ShaderTagNames::kShadowCaster;
}

// Fills the pass's render state from the parsed one. It reads the light mode from the parsed tags
// because the pass has not received its own tags yet when this runs.
void ConvertState(const ParserState& parsed, Pass& pass)
{
    PassState& state = pass.state;
    state.raster[PassState::kCull] = Normalized(parsed.cull);
    state.raster[PassState::kDepthBiasSlope] = Normalized(parsed.offsetFactor);
    state.raster[PassState::kDepthBiasUnits] = Normalized(parsed.offsetUnits);
    // A shadow caster's "Offset 1, 1" is what older shaders wrote to fight acne; the shadow code
    // biases depth itself, so it is dropped.
    if (IsLiteralOne(parsed.offsetFactor) && IsLiteralOne(parsed.offsetUnits) && IsShadowCasterPass(parsed.tags))
        state.raster[PassState::kDepthBiasSlope] = state.raster[PassState::kDepthBiasUnits] = FloatVal::Constant(0.0f);
    state.blend[PassState::kSrcFactor] = Normalized(parsed.srcBlend);
    state.blend[PassState::kDstFactor] = Normalized(parsed.dstBlend);
    state.blend[PassState::kSrcAlphaFactor] = Normalized(parsed.srcBlendAlpha);
    state.blend[PassState::kDstAlphaFactor] = Normalized(parsed.dstBlendAlpha);
    state.blend[PassState::kColorMask] = Normalized(parsed.colorMask);
    state.blend[PassState::kAlphaToMask] = Normalized(parsed.alphaToMask);
    state.blend[PassState::kBlendOp] = Normalized(parsed.blendOp);
    state.blend[PassState::kAlphaBlendOp] = Normalized(parsed.blendOpAlpha);
    state.depth[PassState::kDepthCompare] = Normalized(parsed.zTest);
    state.depth[PassState::kDepthWrite] = Normalized(parsed.zWrite);
    state.stencilRef = Normalized(parsed.stencilRef);
    state.stencil[PassState::kStencilReadMask] = Normalized(parsed.stencilReadMask);
    state.stencil[PassState::kStencilWriteMask] = Normalized(parsed.stencilWriteMask);
    // The order here fixes the layout: the general group is 0, front is 1 and back is 2, each
    // starting a group size after the one before.
    const ParserStencilOps* groups[] = { &parsed.stencil, &parsed.stencilFront, &parsed.stencilBack };
    for (int face = 0; face < 3; ++face)
        ConvertStencilGroup(*groups[face], &state.stencil[PassState::kStencilGroups + face * PassState::kStencilGroupSize]);
    state.gpuProgramID = parsed.gpuProgramID;
    // A stencil reference bound to a material property makes the pass depend on that property, so
    // its id joins the sorted list that the programs' properties also go into. Constants, negative
    // ids and built-in names are left out.
    if (!state.stencilRef.IsConstant() && state.stencilRef.ref >= 0 && state.stencilRef.ref < kFirstBuiltinPropertyId)
        InsertSortedProperty(pass.properties, state.stencilRef.ref);
    const ShaderPropertySheet* global = HasGlobalShaderPassContext() ? &GetGlobalShaderPassContext().properties : nullptr;
    // Comes last because the state objects depend on the values set above. The sheet is null when
    // there is no global pass context yet.
    state.EnsureStateObjects(0, global, global);
}

// Tells whether a pass can be skipped: its light mode is Deferred and the device has no deferred
// shading. On a device that has it, no pass is skipped here.
bool IsDeferredOnlyOnDeviceWithoutDeferred(const ShaderTagMap& tags)
{
    if (GetDeviceCapabilities().hasDeferredShading)
        return false;
    return FindTagValue(tags, ShaderTagNames::kLightMode) == ShaderTagNames::GetOrAddID("Deferred");
}

// Converts a normal pass, or returns null when the device has no use for it; the sub-shader then
// goes on with its other passes.
Pass* ConvertPass(const ParserPass& parsed, const ConversionContext& context)
{
    if (IsDeferredOnlyOnDeviceWithoutDeferred(parsed.state.tags))
        return nullptr;
    Pass* pass = Pass::Create(kPassNormal);
    ConvertState(parsed.state, *pass);
    // The tags are copied before the light mode below is added, so the default goes into the pass
    // alone and the parsed form stays as it was.
    pass->tags = parsed.state.tags;
    // A fixed-function lit pass without a light mode of its own draws as a vertex-lit pass.
    if (parsed.state.lighting && pass->tags.find(ShaderTagNames::kLightMode) == pass->tags.end())
        pass->tags[ShaderTagNames::kLightMode] = ShaderTagNames::kVertex;
    pass->name = parsed.state.name;
    for (int32_t slot = 0; slot < kParserProgramSlotCount; ++slot)
    {
        if (parsed.programs[size_t(slot)] == nullptr)
            continue;
        Program* program = MakeProgram(*parsed.programs[size_t(slot)], slot, parsed.state.gpuProgramID, &pass->properties,
                                       context.shader);
        // The state needs its own reference to the program, as the Release that follows gives back
        // the one MakeProgram handed to this function.
        pass->state.SetProgram(slot, program);
        program->Release();
    }
    // Runs after the loop, when the programs of all slots are in the state, so that it sees the
    // pass as a whole.
    pass->state.RemoveUnsupportedVariants();
    return pass;
}

Pass* ConvertGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = Pass::Create(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // Without a texture name the pass keeps the value it was created with, rather than an id made
    // from an empty name.
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName::GetOrCreateID(parsed.textureName.c_str());
    return pass;
}

// The first sub-shader of the named shader, or null when the shader is missing or has none.
const SubShader* FindUsedSubShader(const std::string& shaderName, const ConversionContext& context)
{
    // The lookup receives the dependency list and the baked flag of the shader being converted,
    // not those of the shader it finds.
    const Shader* used = FindShaderForParse(shaderName.c_str(), context.dependencies, context.baked);
    const ParsedShader* form = used != nullptr ? used->GetParsedForm() : nullptr;
    if (form == nullptr || form->subShaders.empty())
        return nullptr;
    return form->subShaders[0];
}

// Appends the passes the use-pass names; false when it names none.
bool AppendUsedPasses(const ParserUsePass& parsed, SubShader& subShader, const ConversionContext& context)
{
    // Splits at the last slash, since shader names may contain slashes themselves:
    // "Custom/Lit/FORWARD" means pass "FORWARD" of shader "Custom/Lit". A slash at position 0
    // would leave no shader name, so it counts as an error too.
    const size_t slash = parsed.text.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        context.errors.AddError("UsePass: unable to separate shader/passname part in '" + parsed.text + "'", -1, false);
        return false;
    }
    const SubShader* source = FindUsedSubShader(parsed.text.substr(0, slash), context);
    // A shader that is missing or has no sub-shaders adds no error here; the false alone makes the
    // caller drop the sub-shader.
    if (source == nullptr)
        return false;
    // Collecting appends straight to the sub-shader, so comparing counts shows whether the name
    // matched: 2 passes before and 2 after means it did not.
    const int32_t before = subShader.GetPassCount();
    SubShader::CollectPassesByName(source->passes, parsed.text.c_str() + slash + 1, subShader);
    return subShader.GetPassCount() > before;
}

// Converts the passes in their written order, with the passes of a use-pass going in at its place.
// The casts rely on passType matching the real type of the parsed pass.
SubShader* ConvertSubShader(const ParserSubShader& parsed, const ConversionContext& context)
{
    SubShader* subShader = QUORL_NEW(SubShader, kMemShader);
    subShader->passes.reserve(parsed.passes.size());
    for (const ParserBasePass* base : parsed.passes)
    {
        switch (base->passType)
        {
            case kParserPassNormal:
                if (Pass* pass = ConvertPass(static_cast<const ParserPass&>(*base), context))
                    subShader->AddPass(pass);
                break;
            case kParserPassGrab: subShader->AddPass(ConvertGrabPass(static_cast<const ParserGrabPass&>(*base))); break;
            case kParserPassUse:
                if (!AppendUsedPasses(static_cast<const ParserUsePass&>(*base), *subShader, context))
                {
                    // One failed use-pass gives up the whole sub-shader, including passes already
                    // converted, rather than keeping it with a pass missing.
                    QUORL_DELETE(subShader, kMemShader);
                    return nullptr;
                }
                break;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}
}

// Returns a form even after errors or when every sub-shader was dropped, so its list of
// sub-shaders can be empty; FindUsedSubShader checks for that.
ParsedShader* ConvertParsedShader(const ParserShader& parsed, dynamic_array<int32_t>& dependencies, bool baked,
                                  ShaderErrors& errors, const Shader* shader)
{
    // Has to come before the sub-shaders are converted, because their use-passes hand this list to
    // the shader lookup. A baked conversion keeps the entries the caller passed in.
    if (!baked)
        dependencies.clear();
    ParsedShader* result = QUORL_NEW(ParsedShader, kMemShader);
    // A shader naming itself as fallback is reported and the name is not stored, but conversion
    // goes on.
    if (!parsed.fallback.empty() && parsed.fallback == parsed.name)
        errors.AddError("can't fallback to the same shader name '" + parsed.name + "'", 0, true);
    else
        result->fallbackName = parsed.fallback;
    result->customEditorName = parsed.customEditor;
    for (const ParserDependency& dependency : parsed.dependencies)
        result->dependencies.push_back({ dependency.name, dependency.shaderName });
    result->SetDefaultProperties(ConvertProperties(parsed.properties));

    const ConversionContext context { dependencies, baked, errors, shader };
    for (const ParserSubShader* parsedSubShader : parsed.subShaders)
        if (SubShader* subShader = ConvertSubShader(*parsedSubShader, context))
            result->subShaders.push_back(subShader);
    // The fallback and the dependencies are resolved last, once their names are stored in the
    // result, and with the same list the use-passes were given.
    result->SetFallback(dependencies, baked);
    result->ResolveDependencies(dependencies, baked);
    return result;
}
}
