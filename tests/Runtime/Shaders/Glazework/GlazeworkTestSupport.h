#pragma once
// A recording device as the main device, the name registries, and builders of passes by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "TestSupport/RecordingTestDevice.h"

namespace glazeworktest
{
using namespace Glazework;

inline ShaderKeywordSet Keywords(std::initializer_list<int> indices)
{
    ShaderKeywordSet set;
    for (int index : indices)
        set.Enable(index);
    return set;
}

// A variant whose fake device program is supported unless the code begins with "unsupported".
inline SubProgram* MakeVariant(const char* code, const ShaderKeywordSet& keywords, dynamic_array<int32_t>* properties = nullptr)
{
    return QUORL_NEW(SubProgram, kMemShader, 5, reinterpret_cast<const uint8_t*>(code), std::strlen(code), properties,
                     keywords);
}

struct VariantCode
{
    const char* code;
    ShaderKeywordSet keywords;
};

// A program of the stage holding the variants in order; the caller owns one reference.
inline Program* MakeProgram(int32_t stage, std::initializer_list<VariantCode> variants)
{
    Program* program = QUORL_NEW(Program, kMemShader, int32_t(variants.size()), stage);
    for (const VariantCode& variant : variants)
        program->AddSubProgram(MakeVariant(variant.code, variant.keywords));
    return program;
}

// Hands the program to the pass's stage slot and drops the caller's reference.
inline void GiveProgram(Pass& pass, int32_t stage, Program* program)
{
    pass.state.SetProgram(stage, program);
    program->Release();
}

class GlazeworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        savedCaps = GetDeviceCapabilities();
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice, kGfxRendererOpenGLES3x);
        SetMainGfxDevice(device);
    }
    void TearDown() override
    {
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = savedCaps;
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }

    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }
    static ShaderTagNameId Tag(const char* text) { return ShaderTagNames::GetOrAddID(text); }

    // A normal pass with one-variant vertex and fragment programs and its load-time state set.
    static Pass* MakeDrawablePass(const char* lightMode = nullptr)
    {
        Pass* pass = Pass::Create(kPassNormal);
        GiveProgram(*pass, kProgramStageVertex, MakeProgram(kProgramStageVertex, { { "vertex", {} } }));
        GiveProgram(*pass, kProgramStageFragment, MakeProgram(kProgramStageFragment, { { "fragment", {} } }));
        if (lightMode != nullptr)
            pass->tags[ShaderTagNames::kLightMode] = Tag(lightMode);
        pass->state.EnsureStateObjects(0, nullptr, nullptr);
        return pass;
    }

    RecordingTestDevice* device = nullptr;
    DeviceCapabilities savedCaps;
    ShaderPassContext context;
};
}
