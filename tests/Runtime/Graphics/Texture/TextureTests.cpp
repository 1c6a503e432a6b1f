/*
 * Tests the behaviour shared by textures: sampler settings, anisotropy limits, reloads, use
 * counts, ids and the values handed to shader property sheets. A minimal texture class counts its
 * reloads, while a recording device keeps the parameters it is sent, so the tests check what
 * reached the device as well as what the texture stores. Much of the state is global
 * (capabilities, anisotropy mode and limits, the master limit), so the fixture saves or resets it
 * around each test. Tests that count device calls clear the recording first, since making a
 * texture may already have added to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Graphics/Substance/ProceduralTexture.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/RecordingTestDevice.h"
#include "TextureFixture.h"

namespace
{
// A texture of a fixed size that counts its device reloads.
class ProbeTexture : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(ProbeTexture, Texture, 299)

    explicit ProbeTexture(MemoryLabel label) : Texture(label) {}

    int GetDataWidth() const override { return width; }
    int GetDataHeight() const override { return height; }
    TextureDimension GetDimension() const override { return kTexDim2D; }
    // The two counters are separate so that a test can tell an unload alone from an unload
    // followed by an upload.
    void UnloadFromDevice(bool) override { ++unloads; }
    void ReloadToDevice() override { ++reloads; }
    bool ExtractImage(ImageBuffer&, int, bool, int) const override { return false; }

    int width = 64, height = 64;
    int unloads = 0, reloads = 0;
};
}
QUORL_IMPLEMENT_OBJECT_CLASS(ProbeTexture)

namespace
{
class TextureTest : public testing::Test
{
protected:
    // The class records are added before InitializeAllClasses runs over the registry, and this
    // happens once for the whole suite.
    static void SetUpTestSuite()
    {
        RegisterTextureClasses();
        ProbeTexture::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
    }

    void SetUp() override
    {
        // A full copy, so tests may change single capabilities freely and TearDown puts them all
        // back.
        m_SavedCaps = GetDeviceCapabilities();
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        GetGlobalAnisoLimits(m_SavedMin, m_SavedMax);
    }

    void TearDown() override
    {
        // Textures go before the device, because destroying them still reaches it.
        for (Texture* texture : m_Made)
            DestroyObjectByInstanceID(texture->GetInstanceID());
        SetGlobalAnisoLimits(m_SavedMin, m_SavedMax);
        // Mode 1 and limit 0 are the state the tests start from; one test relies on mode 1 being
        // current already.
        Texture::SetAnisotropicFilteringMode(1);
        Texture::SetMasterTextureLimit(0, false);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Made textures are listed for TearDown, which reads their instance IDs, so a test must not
    // destroy one itself.
    template<class T = ProbeTexture>
    T& Make()
    {
        T* texture = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(texture);
        return *texture;
    }

    // Needs at least one recorded call, as back() on an empty list is undefined.
    RecordingTestDevice::TextureParams LastParams() const { return device->textureParams.back(); }

    RecordingTestDevice* device = nullptr;

private:
    std::vector<Texture*> m_Made;
    DeviceCapabilities m_SavedCaps;
    int m_SavedMin = 1, m_SavedMax = 16;
};

TEST_F(TextureTest, AppliedAnisotropyFollowsFilterAndGlobalClamp)
{
    // In order: point filtering gives 1 whatever the level; level 0 is raised to 1; 20 is cut to
    // the global maximum of 16; 4 passes unchanged; mode 2 lifts a level of 2 to 9; mode 0 turns
    // anisotropy off even for 12.
    struct Case
    {
        int filter, aniso, mode, expected;
    } cases[] = {{0, 8, 1, 1}, {1, 0, 1, 1}, {1, 20, 1, 16}, {1, 4, 1, 4}, {1, 2, 2, 9}, {2, 12, 0, 1}};
    for (const Case& c : cases)
    {
        Texture::SetAnisotropicFilteringMode(c.mode);
        ProbeTexture& texture = Make();
        texture.GetSettings().m_FilterMode = c.filter;
        texture.GetSettings().m_Aniso = c.aniso;
        texture.ApplySettings();
        EXPECT_EQ(LastParams().anisoLevel, c.expected) << c.filter << " " << c.aniso << " mode " << c.mode;
        // The free function has to agree with what ApplySettings sent.
        EXPECT_EQ(GetEffectiveAnisoLevel(texture.GetSettings()), c.expected);
    }
}

TEST_F(TextureTest, NonPowerOfTwoTexturesClampWithoutFullSupport)
{
    GetDeviceCapabilities().npotSupport = 1;
    ProbeTexture& texture = Make();
    // A width of 100 is enough to make the texture non-power-of-two; the height stays 64.
    texture.width = 100;
    texture.ApplySettings();
    EXPECT_EQ(LastParams().wrapMode, kTexWrapClamp);
    // Clamping affects only what is sent. The stored setting stays on repeat, so applying again
    // under full support brings repeat back without setting it anew.
    EXPECT_EQ(texture.GetSettings().m_WrapMode, kTexWrapRepeat);
    EXPECT_EQ(LastParams().id, texture.GetTextureID());
    EXPECT_EQ(LastParams().dimension, kTexDim2D);

    GetDeviceCapabilities().npotSupport = 2;
    texture.ApplySettings();
    EXPECT_EQ(LastParams().wrapMode, kTexWrapRepeat);
}

TEST_F(TextureTest, FormatsWithoutLinearFilteringKeepPointFiltering)
{
    // The two flags are set to opposite values to show that half and full float formats each
    // follow their own.
    GetDeviceCapabilities().hasHalfFloatFilter = false;
    GetDeviceCapabilities().hasFloatFilter = true;
    GLTextureSettings settings;
    ClampFilterForTextureFormat(settings, kTexFormatRGBAHalf);
    EXPECT_EQ(settings.m_FilterMode, kTexFilterNearest);
    GLTextureSettings floatSettings;
    ClampFilterForTextureFormat(floatSettings, kTexFormatRGBAFloat);
    EXPECT_EQ(floatSettings.m_FilterMode, kTexFilterBilinear);

    // Starts at trilinear to show that the drop goes straight to nearest and not one step down to
    // bilinear.
    int32_t filter = kTexFilterTrilinear;
    ClampFilterForRenderTextureFormat(filter, 2);
    EXPECT_EQ(filter, kTexFilterNearest);
    EXPECT_TRUE(IsDepthRenderTextureFormat(1));
    EXPECT_TRUE(IsDepthRenderTextureFormat(3));
    EXPECT_FALSE(IsDepthRenderTextureFormat(2));
}

TEST_F(TextureTest, GlobalAnisoLimitsLogButKeepTheirValues)
{
    ConsoleCapture console;
    SetGlobalAnisoLimits(0, 32);
    // ElementsAre fixes both the number and the order of the messages: minimum first, then
    // maximum.
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("gUserMinAniso < 1"), testing::HasSubstr("gUserMaxAniso > 16")));
    int minimum = 0, maximum = 0;
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 32);
    GLTextureSettings settings;
    settings.m_Aniso = 4;
    EXPECT_EQ(GetEffectiveAnisoLevel(settings), 4);
    // Out-of-range limits are kept and used: 40 is cut to the stored 32, not to 16.
    settings.m_Aniso = 40;
    EXPECT_EQ(GetEffectiveAnisoLevel(settings), 32);
}

TEST_F(TextureTest, FilteringModeReappliesEveryTextureOnlyWhenItChangesOrIsForced)
{
    Make();
    Make();
    device->textureParams.clear();
    Texture::SetAnisotropicFilteringMode(1);
    // The mode is already 1, so nothing is sent; forcing the same value below sends one call per
    // texture.
    EXPECT_TRUE(device->textureParams.empty());
    Texture::SetAnisotropicFilteringMode(1, true);
    // An exact count, so a texture left alive by another test would break it.
    EXPECT_EQ(device->textureParams.size(), 2u);
}

TEST_F(TextureTest, MasterTextureLimitReloadsEveryTextureButProceduralOnes)
{
    ProbeTexture& first = Make();
    ProbeTexture& second = Make();
    // The real procedural class: the reload loops skip textures by its class ID.
    ProceduralTexture& procedural = Make<ProceduralTexture>();
    // Brings the texture to its uploaded placeholder, the state that must survive the reloads
    // below.
    procedural.OnPostLoad(0);
    ASSERT_EQ(procedural.GetDescription().uploadState, ProceduralTexture::kPlaceholderUploaded);
    device->deletedTextures.clear();
    // Static so that the lambda can use it without a capture. It is zeroed by hand, since a static
    // keeps its value if the test is repeated in one process.
    static int proceduralCalls;
    proceduralCalls = 0;
    // Counts only calls that ask for both unload and upload.
    Texture::SetProceduralReloadHook([](bool unload, bool upload) { proceduralCalls += unload && upload; });
    Texture::SetMasterTextureLimit(1, true);
    // Repeating the same limit must do nothing, so the counts below stay at 1.
    Texture::SetMasterTextureLimit(1, true);
    Texture::SetProceduralReloadHook(nullptr);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    for (ProbeTexture* texture : {&first, &second})
    {
        EXPECT_EQ(texture->unloads, 1);
        EXPECT_EQ(texture->reloads, 1);
    }
    EXPECT_EQ(procedural.GetDescription().uploadState, ProceduralTexture::kPlaceholderUploaded);
    // Had the reload touched the procedural texture, its id would appear among the deletions
    // recorded since the clear.
    EXPECT_THAT(device->deletedTextures, testing::Not(testing::Contains(procedural.GetTextureID())));
    EXPECT_EQ(proceduralCalls, 1);
}

TEST_F(TextureTest, ReloadAllTexturesUnloadsAndUploadsAsAsked)
{
    ProbeTexture& texture = Make();
    // The first flag unloads and the second uploads, so this call raises only the unload count and
    // the next one raises both.
    Texture::ReloadAllTextures(true, false, false);
    EXPECT_EQ(texture.unloads, 1);
    EXPECT_EQ(texture.reloads, 0);
    Texture::ReloadAllTextures(true, true, false);
    EXPECT_EQ(texture.unloads, 2);
    EXPECT_EQ(texture.reloads, 1);
}

TEST_F(TextureTest, ConsistencyClampsFilterAndWrap)
{
    ProbeTexture& texture = Make();
    texture.GetSettings().m_FilterMode = 5;
    texture.GetSettings().m_WrapMode = -3;
    texture.CheckConsistency();
    EXPECT_EQ(texture.GetSettings().m_FilterMode, 2);
    EXPECT_EQ(texture.GetSettings().m_WrapMode, 0);
}

TEST_F(TextureTest, SettersApplyOnlyChanges)
{
    ProbeTexture& texture = Make();
    device->textureParams.clear();
    // Bilinear and repeat are the values a new texture already has, so neither call reaches the
    // device.
    texture.SetFilterMode(kTexFilterBilinear);
    texture.SetWrapMode(kTexWrapRepeat);
    EXPECT_TRUE(device->textureParams.empty());
    texture.SetWrapMode(kTexWrapClamp);
    texture.SetAnisoLevel(3);
    texture.SetColorSpaceNoApply(1);
    // One call for the wrap mode and one for the anisotropy; the colour space setter sends
    // nothing.
    EXPECT_EQ(device->textureParams.size(), 2u);
    EXPECT_EQ(LastParams().anisoLevel, 3);
}

TEST_F(TextureTest, ReleaseUsageDestroysOnTheLastUse)
{
    // Produced directly and not through Make, because the object is gone before TearDown would
    // look at it.
    ProbeTexture* texture = static_cast<ProbeTexture*>(Object::Produce(ProbeTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    const InstanceID id = texture->GetInstanceID();
    texture->AddUsage();
    texture->AddUsage();
    Texture::ReleaseUsage(*texture);
    // Fatal on failure, since the second release would otherwise use a destroyed texture.
    ASSERT_NE(FindObjectIncludingPending(id, 0), nullptr);
    Texture::ReleaseUsage(*texture);
    EXPECT_EQ(FindObjectIncludingPending(id, 0), nullptr);
}

TEST_F(TextureTest, ReloadWithoutDataKeepsRunTimeSettings)
{
    ProbeTexture& texture = Make();
    // Only its being non-null matters: existing data, or true as the last argument, makes the call
    // return false.
    const uint8_t data = 0;
    EXPECT_FALSE(ReloadFromFileWhenNoData(texture, &data, false));
    EXPECT_FALSE(ReloadFromFileWhenNoData(texture, nullptr, true));
    // Written straight into the settings, so nothing is sent until the reload applies them;
    // reloading must not reset the bias to a stored value.
    texture.GetSettings().m_MipBias = 0.5f;
    device->textureParams.clear();
    EXPECT_TRUE(ReloadFromFileWhenNoData(texture, nullptr, false));
    ASSERT_EQ(device->textureParams.size(), 1u);
    EXPECT_EQ(device->textureParams[0].mipBias, 0.5f);
}

TEST_F(TextureTest, EachTextureHasItsOwnIdUntilCleanup)
{
    ProbeTexture& first = Make();
    ProbeTexture& second = Make();
    EXPECT_NE(first.GetTextureID(), 0);
    EXPECT_NE(first.GetTextureID(), second.GetTextureID());
    // The texel size is a stored value that starts at 1, not 1/64 derived from the width.
    EXPECT_EQ(first.GetTexelSizeX(), 1.0f);
    EXPECT_FALSE(first.HasMipMap());
}

// A property sheet takes a texture's own id field and GPU size, and the data form its data size.
TEST_F(TextureTest, PropertySheetTexturesCarryTheTextureIdSizeAndHDRCompanions)
{
    FastPropertyNameTable::Create();
    ProbeTexture& texture = Make();
    texture.width = 32;
    texture.height = 16;
    texture.SetTexelSize(1.0f / 32, 1.0f / 16);
    ShaderPropertySheet sheet;
    const int32_t name = FastPropertyName::GetOrCreateID("_MainTex");
    // Uses EXPECT because ASSERT can't return from a lambda with a result; a missing vector yields
    // a default one and is never read from the sheet.
    auto vectorNamed = [&sheet](const char* text) {
        const int32_t offset = sheet.FindVectorValueOffset(FastPropertyName::GetOrCreateID(text));
        EXPECT_GE(offset, 0) << text;
        return offset < 0 ? Vector4f() : sheet.ValueAt<Vector4f>(uint32_t(offset));
    };

    sheet.SetTextureWithScaleOffset(name, &texture, Vector2f(2, 2), Vector2f(0, 0));
    EXPECT_EQ(sheet.GetTextureSlot(name)->textureId, texture.GetUnpaddedTextureID());
    // The layout is one over width, one over height, width, height.
    EXPECT_EQ(vectorNamed("_MainTex_TexelSize"), Vector4f(1.0f / 32, 1.0f / 16, 32, 16));
    EXPECT_EQ(vectorNamed("_MainTex_HDR"), ComputeHDRDecodeValues(0, false));
    EXPECT_EQ(vectorNamed("_MainTex_ST"), Vector4f(2, 2, 0, 0));

    ShaderTextureInfo saved;
    ASSERT_TRUE(ResolveSavedTexture(texture.GetInstanceID(), saved)) << "saved material textures resolve by instance ID";
    EXPECT_EQ(saved.textureId, texture.GetUnpaddedTextureID());
    EXPECT_FALSE(ResolveSavedTexture(texture.GetInstanceID() + 1000000, saved));

    // Clearing the texture must also replace the old size, here with ones, so that no 32x16 values
    // linger.
    sheet.SetTexture(name, nullptr);
    EXPECT_EQ(sheet.GetTextureSlot(name)->textureId, 0);
    EXPECT_EQ(vectorNamed("_MainTex_TexelSize"), Vector4f(1, 1, 1, 1));
    FastPropertyNameTable::Destroy();
}
}
