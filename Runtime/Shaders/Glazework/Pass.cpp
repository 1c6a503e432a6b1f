/*
 * Derives a pass's light mode and flags from its tags, tells whether the device can run it,
 * applies it, and hashes what its draw depends on. Work branches on the pass kind: a normal pass
 * hands over to its render state and programs, a grab pass goes to one process-wide handler, and a
 * placeholder sets up nothing. SetupLightMode must run after the tags are filled, since its
 * results are stored and not recomputed when read.
 */
#include "Runtime/Shaders/Glazework/Pass.h"

#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/GrabPassHandler.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace Glazework
{
namespace
{
constexpr uint32_t kParameterHashSeed = 0x9747b28c;
GrabPassHandler s_GrabPassHandler = nullptr;

// Only the tag's text is raised to upper case, so word must already be upper case. This is a
// substring test, and an absent tag gives false.
bool TagValueContains(const ShaderTagMap& tags, ShaderTagNameId tag, const char* word)
{
    const ShaderTagNameId value = FindTagValue(tags, tag);
    if (value < 0)
        return false;
    std::string text = ShaderTagNames::GetName(value);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text.find(word) != std::string::npos;
}

// Returns false so that IsSupported can report and fail in one statement. The shader name comes
// from the loader's global, so it is right only while that shader is the current one.
bool PrintUnsupported(const std::string& passName, const char* missing)
{
    PrintConsole("WARNING: Shader ");
    PrintConsole("Unsupported: '%s' - Pass '%s' has no %s shader\n", GetCurrentShaderName().c_str(), passName.c_str(),
                 missing);
    return false;
}

void ClearVariants(StageVariants* variants)
{
    if (variants != nullptr)
        std::fill(std::begin(*variants), std::end(*variants), nullptr);
}
}

Pass* Pass::Create(PassKind kind)
{
    return QUORL_NEW(Pass, kMemShader, kind);
}

void Pass::Release()
{
    // The memory label must match the one used in Create.
    if (--m_RefCount == 0)
        QUORL_DELETE(this, kMemShader);
}

void Pass::SetupLightMode()
{
    // An absent tag and an unknown light mode both leave Always; only the unknown one logs an
    // error.
    int32_t lightMode = kPassLightModeAlways;
    const ShaderTagNameId lightModeValue = FindTagValue(tags, ShaderTagNames::kLightMode);
    if (lightModeValue >= 0)
    {
        const char* text = ShaderTagNames::GetName(lightModeValue);
        const int32_t found = FindPassLightMode(text);
        if (found >= 0)
            lightMode = found;
        else
            ErrorString(std::string("Invalid lightMode: ") + text);
    }
    int32_t flags = 0;
    if (TagValueContains(tags, ShaderTagNames::kRequireOptions, "SOFTVEGETATION"))
        flags |= kPassFlagSoftVegetation;
    if (TagValueContains(tags, ShaderTagNames::kPassFlags, "ONLYDIRECTIONAL"))
        flags |= kPassFlagOnlyDirectional;
    state.lightMode = lightMode;
    m_PassFlags = flags;
}

bool Pass::IsSupported() const
{
    switch (m_Kind)
    {
        case kPassUsePlaceholder: return false;
        case kPassGrab:
        {
            const DeviceCapabilities& caps = GetDeviceCapabilities();
            return caps.hasRenderToTexture && caps.npotRenderTargets > 0;
        }
        case kPassNormal: break;
    }
    // A pass lacking both programs reports only the vertex one, and blend support is asked last.
    if (state.programs[kProgramStageVertex] == nullptr)
        return PrintUnsupported(name, "vertex");
    if (state.programs[kProgramStageFragment] == nullptr)
        return PrintUnsupported(name, "fragment");
    return state.IsBlendSupported(GetDeviceBlendCapabilities());
}

const VertexChannelBinding* Pass::Apply(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                                        const ShaderPassContext& context, const Shader* shader, int32_t /*passIndex*/,
                                        GrabPassTextureCache* grabCache, StageVariants* outVariants)
{
    GetMainGfxDevice().CountPassApplication();
    if (m_Kind == kPassNormal)
        return state.Apply(stateKey, materialSheet, context, shader, outVariants);
    // Without this the caller would still see whatever variants the array held before.
    ClearVariants(outVariants);
    // A grab pass publishes its texture in the context's own properties: the one pass kind that
    // writes to the context the others only read.
    if (m_Kind == kPassGrab && s_GrabPassHandler != nullptr)
        s_GrabPassHandler(grabTextureName, const_cast<ShaderPassContext&>(context), grabCache);
    return nullptr;
}

void SetGrabPassHandler(GrabPassHandler handler)
{
    // With a null handler, which is also the initial state, grab passes apply without grabbing.
    s_GrabPassHandler = handler;
}

GrabPassHandler GetGrabPassHandler()
{
    return s_GrabPassHandler;
}

uint32_t Pass::ComputeParameterHash(const ShaderKeywordSet& keywords, const ShaderPropertySheet* materialSheet,
                                    const ShaderPassContext& context)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // The bytes hashed are those of the pointer, not of the pass's contents, so hashes can be
    // compared only within one run and while the pass lives.
    const Pass* identity = this;
    bytes.assign(reinterpret_cast<const uint8_t*>(&identity), reinterpret_cast<const uint8_t*>(&identity + 1));
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&keywords), reinterpret_cast<const uint8_t*>(&keywords + 1));
    // Stages are taken in array order, which keeps the byte sequence repeatable; a stage without a
    // program, variant or layout adds nothing.
    for (Program* program : state.programs)
    {
        if (program == nullptr)
            continue;
        ShaderKeywordSet found;
        Program::ChoiceStatus status;
        const SubProgram* variant = program->GetSubProgram(keywords, found, status);
        if (variant != nullptr && variant->GetParameters().GetLayout() != nullptr)
            variant->GetParameters().GetLayout()->PackValues(materialSheet, &context.properties,
                                                             GetMainGfxDevice().GetBuiltinState(), bytes, 0, nullptr, nullptr);
    }
    return MurmurHash2A(bytes.data(), bytes.size(), kParameterHashSeed);
}
}
