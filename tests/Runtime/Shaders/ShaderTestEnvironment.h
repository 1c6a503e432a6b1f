/*
 * The fixture creates the property-name table and installs its own facts object before each test,
 * then undoes both in reverse order, so a test can look up property ids and choose the reported
 * colour space by writing to the shared member.
 */
#pragma once
// The property-name table and a chosen colour space for the shader suites.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace shadertest
{
class ColorSpaceFacts : public GfxDeviceHostFacts
{
public:
    int32_t colorSpace = 0;
    int32_t ReadActiveColorSpace() override { return colorSpace; }
};

class ShaderNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FastPropertyNameTable::Create();
        InstallGfxDeviceHostFacts(&facts);
    }
    void TearDown() override
    {
        InstallGfxDeviceHostFacts(nullptr);
        FastPropertyNameTable::Destroy();
    }
    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }

    ColorSpaceFacts facts;
};
}
