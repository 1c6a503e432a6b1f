/*
 * Checks the contents, formats and bindings of the engine's built-in textures. Each test sets
 * device capabilities where it needs them, calls BuiltinTextures::Initialize, and then reads
 * texels from the CPU copies or bindings from the device's built-in state. Capabilities have to be
 * set before Initialize, because they decide which textures exist and in which format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/BuiltinTextureContents.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "TextureFixture.h"

namespace
{
// Adds the shader property names to the texture fixture for the whole suite and removes the
// built-in textures after each test. The base suite set-up runs before the names are created.
class BuiltinTexturesTest : public TextureClassFixture
{
protected:
    // The built-in property names exist from engine start-up on.
    static void SetUpTestSuite()
    {
        TextureClassFixture::SetUpTestSuite();
        CreateBuiltinShaderParamNames();
    }
    static void TearDownTestSuite() { DestroyBuiltinShaderParamNames(); }

    void TearDown() override
    {
        // The textures are destroyed before the base fixture tears down its own state. This may be
        // a second call, since a test can already have destroyed them itself.
        BuiltinTextures::Destroy();
        TextureClassFixture::TearDown();
    }

    // The result of Find is used without a check, so the name must belong to an existing 2D
    // texture that still has its CPU data. The pointer is good only until
    // BuiltinTextures::Destroy.
    static const uint8_t* Pixels(const char* name)
    {
        return static_cast<Texture2D*>(BuiltinTextures::Find(name))->GetCPUData()->GetData();
    }

    // Turns the property name into a slot index and reads that slot from the device, so tests see
    // what was really bound, not what BuiltinTextures reports.
    const BuiltinTextureBinding& Binding(const char* property) const
    {
        int32_t index = -1;
        EXPECT_TRUE(FindTextureParam(property, index));
        return device->GetBuiltinState().textures[index];
    }
};

TEST_F(BuiltinTexturesTest, RandomRotationHaloAndDitherBytesAreExact)
{
    BuiltinTextures::Initialize();
    const uint8_t* rotation = Pixels("QuorlRandomRotation");
    EXPECT_EQ(std::vector<uint8_t>(rotation, rotation + 12), (std::vector<uint8_t>{17, 192, 63, 17, 17, 192, 63, 17, 69, 241, 14, 69}));
    const uint8_t* halo = Pixels("QuorlHalo");
    // The halo is read as 64 texels per row with one byte each: (32, 32) is near the middle and
    // almost full, while two opposite corners are zero.
    EXPECT_EQ(halo[32 * 64 + 32], 254);
    EXPECT_EQ(halo[0], 0);
    EXPECT_EQ(halo[63 * 64 + 63], 0);
    const uint8_t* dither = Pixels("QuorlDitherMask2D");
    // A layer is 16 consecutive bytes, and the lambda counts those equal to 255. The count is not
    // simply the layer number: layer 1 has one byte set, but layer 14 has 15.
    auto setBytes = [&](int layer) { return std::count(dither + layer * 16, dither + layer * 16 + 16, 255); };
    EXPECT_EQ(setBytes(0), 0);
    EXPECT_EQ(setBytes(1), 1);
    EXPECT_EQ(dither[16], 255);
    EXPECT_EQ(setBytes(14), 15);
    EXPECT_EQ(setBytes(15), 16);
}

TEST_F(BuiltinTexturesTest, AttenuationIsStoredInR16OrAlpha8)
{
    // Both columns hold the same attenuation at two precisions. At x 512, 4854 / 65535 x 255 is
    // about 18.9, stored as 19; at x 1023, 7 is too small for eight bits and becomes 0.
    struct Texel
    {
        int x;
        uint16_t r16;
        uint8_t alpha8;
    } texels[] = {{0, 65535, 255}, {512, 4854, 19}, {656, 3845, 15}, {1023, 7, 0}};
    for (bool r16 : {true, false})
    {
        GetDeviceCapabilities().textureFormatSupported[kTexFormatR16] = r16;
        BuiltinTextures::Initialize();
        Texture2D* attenuation = BuiltinTextures::GetAttenuation();
        ASSERT_NE(attenuation, nullptr);
        EXPECT_EQ(attenuation->GetTextureFormat(), r16 ? kTexFormatR16 : kTexFormatAlpha8);
        const uint8_t* bytes = attenuation->GetCPUData()->GetData();
        for (const Texel& texel : texels)
        {
            if (r16)
            {
                uint16_t value;
                // Copying two bytes reads the 16-bit texel without assuming anything about the
                // alignment of the byte pointer.
                std::memcpy(&value, bytes + texel.x * 2, 2);
                EXPECT_EQ(value, texel.r16) << texel.x;
            }
            else
                EXPECT_EQ(bytes[texel.x], texel.alpha8) << texel.x;
        }
        // Destroying here lets the next pass create the texture again, now under the changed R16
        // capability.
        BuiltinTextures::Destroy();
    }
}

TEST_F(BuiltinTexturesTest, RoughnessTexelsFollowTheFormula)
{
    GetDeviceCapabilities().textureFormatSupported[kTexFormatR16] = true;
    BuiltinTextures::Initialize();
    const uint8_t* bytes = Pixels("QuorlNHxRoughness");
    for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {128, 32}, {255, 63}})
    {
        uint16_t stored;
        std::memcpy(&stored, bytes + (y * 256 + x) * 2, 2);
        // The expected value comes from the same content functions, so this checks the row layout
        // and 16-bit storage. Texel (128, 32) lies at byte (32 x 256 + 128) x 2 = 16640.
        EXPECT_EQ(stored, BuiltinTextureContents::ToUnorm16(BuiltinTextureContents::NHxRoughness(x, y, 256, 64))) << x << "," << y;
    }
    // Column 255 fades to 0 towards roughness 0.
    EXPECT_EQ(bytes[0], 0);
}

TEST_F(BuiltinTexturesTest, PropertiesAndDefaultsAreBound)
{
    BuiltinTextures::Initialize();
    EXPECT_EQ(Binding("white").textureId, BuiltinTextures::GetWhite()->GetTextureID());
    EXPECT_EQ(Binding("quorl_Lightmap").textureId, BuiltinTextures::GetBlackTextureID());
    EXPECT_EQ(Binding("quorl_SpecCube0").textureId, BuiltinTextures::GetBlackCubeTextureID());
    EXPECT_EQ(Binding("quorl_SpecCube0").dimension, kTexDimCube);
    EXPECT_NE(Binding("_DitherMaskLOD").textureId, 0);
    EXPECT_EQ(Binding("_DitherMaskLOD").dimension, kTexDim3D);
    EXPECT_EQ(BuiltinTextures::GetDefaultTextureID(kTexDim2D), BuiltinTextures::Find("QuorlDefault2D")->GetTextureID());
    EXPECT_EQ(BuiltinTextures::GetDefaultTextureID(kTexDimAny), BuiltinTextures::Find("QuorlDefault2D")->GetTextureID());
    // For kTexDimAny the texture environment holds no texture, although the default texture ID for
    // the same dimension falls back to the 2D one.
    EXPECT_EQ(BuiltinTextures::GetDefaultTexEnv(kTexDimAny).textureId, 0);
    EXPECT_EQ(BuiltinTextures::GetDefaultTexEnv(kTexDimCube).textureDimension, kTexDimCube);
    EXPECT_EQ(BuiltinTextures::GetDefaultTextureID(kTexDimNone), 0);
    EXPECT_EQ(BuiltinTextures::GetBlackCube()->GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_EQ(BuiltinTextures::GetWhite()->GetSettings().m_Aniso, 0);
    // Each texture was uploaded and the red one with its mip chain.
    EXPECT_EQ(static_cast<Texture2D*>(BuiltinTextures::Find("QuorlRed"))->GetMipmapCount(), 3);
}

TEST_F(BuiltinTexturesTest, WithoutVolumeSupportTheDitherMaskIsUnbound)
{
    GetDeviceCapabilities().has3DTexture = false;
    GetDeviceCapabilities().has2DArrayTexture = false;
    BuiltinTextures::Initialize();
    EXPECT_EQ(Binding("_DitherMaskLOD").textureId, 0);
    EXPECT_EQ(BuiltinTextures::Find("QuorlDefault3D"), nullptr);
    EXPECT_EQ(BuiltinTextures::GetDefaultTextureID(kTexDim3D), 0);
    EXPECT_EQ(BuiltinTextures::GetDefaultTextureID(kTexDim2DArray), 0);
    // The 2D form of the dither mask needs no volume support, so it stays bound when the volume
    // form is missing.
    EXPECT_NE(Binding("_DitherMaskLOD2D").textureId, 0);
}
}
