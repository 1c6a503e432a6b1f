/*
 * Builds a fixed set of small textures on the CPU, uploads them and makes them reachable by name,
 * by shader property and as the default texture of a dimension. Initialize creates them once a
 * main device exists, then binds each listed property to its texture; Destroy clears those
 * bindings and defaults before it destroys the objects. The instance ids in gTextures link the
 * two: the creation helpers add to the list, and lookups search it by name. Lookups therefore give
 * null before Initialize and after Destroy.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextureContents.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DArray.h"
#include "Runtime/Graphics/Texture/Texture3D.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
constexpr int kColorTexture = 1;
constexpr int kDataTexture = 0;

bool gInitialized = false;
// Ids rather than pointers, so a texture that was destroyed elsewhere is skipped by FindMade
// instead of being read after its end.
std::vector<InstanceID> gTextures;

struct Settings
{
    int colorSpace = kColorTexture;
    int wrap = kTexWrapRepeat;
    int filter = kTexFilterBilinear;
    int aniso = 0;
};

template<class T>
T& Make(const char* name, const Settings& settings)
{
    T& texture = *static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemTexture, kCreateObjectDefault));
    texture.SetHideFlags(Object::kHideAndDontSave);
    texture.SetName(name);
    texture.GetSettings().m_FilterMode = settings.filter;
    texture.GetSettings().m_WrapMode = settings.wrap;
    // A negative aniso keeps the value the new object came with.
    if (settings.aniso >= 0)
        texture.GetSettings().m_Aniso = settings.aniso;
    texture.SetColorSpaceNoApply(settings.colorSpace);
    // Registered before it has any pixels, so Destroy also removes a texture whose InitTexture
    // fails later.
    gTextures.push_back(texture.GetInstanceID());
    return texture;
}

// A 2D texture whose level-0 bytes the filler writes; uploaded with its mips rebuilt when it has any.
Texture2D& Make2D(const char* name, int width, int height, TextureFormat format, const Settings& settings,
                  const std::function<void(uint8_t*)>& fill, bool mipMaps = false)
{
    Texture2D& texture = Make<Texture2D>(name, settings);
    texture.InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0, 1, -1);
    // The filler runs before Make2D returns, so it may capture the caller's locals by reference.
    // It must write the whole of level 0, since the upload follows at once.
    fill(texture.GetCPUData()->GetData());
    if (mipMaps)
        texture.UploadWithMipRebuild();
    else
        texture.UploadKeepingMips();
    return texture;
}

std::function<void(uint8_t*)> Constant(int texelCount, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Captured by value because the function outlives this call's parameters. texelCount must
    // equal width times height of the texture: 16 for 4x4, 256 for 16x16.
    return [=](uint8_t* rgba) {
        for (int i = 0; i < texelCount; ++i, rgba += 4)
            rgba[0] = r, rgba[1] = g, rgba[2] = b, rgba[3] = a;
    };
}

// Values in [0, 1] per texel, as R16 where the device has it, else as Alpha8.
std::function<void(uint8_t*)> Unorm(int width, int height, bool r16, const std::function<float(int, int)>& value)
{
    // r16 must agree with the format given to Make2D: a 1024x1 ramp takes 2048 bytes as R16 but
    // 1024 as Alpha8, so a mismatch would overrun or half fill the data.
    return [=](uint8_t* bytes) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const float v = value(x, y);
                if (r16)
                {
                    const uint16_t texel = BuiltinTextureContents::ToUnorm16(v);
                    std::memcpy(bytes + (y * width + x) * 2, &texel, 2);
                }
                else
                    bytes[y * width + x] = BuiltinTextureContents::ToUnorm8(v);
            }
    };
}

Cubemap& MakeCube(const char* name, uint8_t value)
{
    Cubemap& cube = Make<Cubemap>(name, {kColorTexture, kTexWrapClamp, kTexFilterBilinear, -1});
    cube.InitTexture(1, 1, kTexFormatRGBA32, 0);
    // One value for every byte, alpha included, so the black cube has alpha 0.
    std::memset(cube.GetCPUData()->GetData(), value, size_t(cube.GetCPUData()->GetDataSize()));
    cube.UploadKeepingMips();
    return cube;
}

template<class T>
T* MakeBlockTexture(const char* name, int width, int height, int depth, TextureFormat format, const Settings& settings,
                    const uint8_t* bytes, size_t byteCount)
{
    T& texture = Make<T>(name, settings);
    // On failure the texture stays listed in gTextures without contents; null just tells the
    // caller that nothing was uploaded.
    if (!texture.InitTexture(width, height, depth, format, false))
        return nullptr;
    std::memcpy(texture.GetData(), bytes, byteCount);
    texture.Apply(false);
    return &texture;
}

Texture* FindMade(const char* name)
{
    // A linear search in creation order where the first equal name wins. The cast relies on Make
    // being the one place that adds ids, and on its being used with texture classes.
    for (InstanceID id : gTextures)
        if (Object* object = FindObjectIncludingPending(id, 0); object != nullptr && std::strcmp(object->GetName(), name) == 0)
            return static_cast<Texture*>(object);
    return nullptr;
}

void Bind(GfxDevice& device, const char* property, const Texture* texture)
{
    int32_t index = -1;
    // A property that the parameter table does not know is skipped. For a known one, a null
    // texture writes id 0 and no dimension, which is how Destroy unbinds.
    if (!FindTextureParam(property, index))
        return;
    BuiltinTextureBinding& binding = device.GetBuiltinState().textures[index];
    binding.textureId = texture != nullptr ? texture->GetTextureID() : 0;
    binding.dimension = texture != nullptr ? texture->GetDimension() : kTexDimNone;
}

struct PropertyBinding
{
    const char* property;
    const char* texture;
};
// Shader property on the left, name given at creation on the right. Several properties may share
// one texture. The right side must match a created name exactly, as a name that is not found
// leaves its property bound to no texture.
constexpr PropertyBinding kPropertyBindings[] = {
    {"white", "QuorlWhite"},
    {"black", "QuorlBlack"},
    {"red", "QuorlRed"},
    {"gray", "QuorlGrey"},
    {"grey", "QuorlGrey"},
    {"grayscaleRamp", "QuorlGrayscaleRamp"},
    {"greyscaleRamp", "QuorlGrayscaleRamp"},
    {"bump", "QuorlNormalMap"},
    {"blackCube", "QuorlBlackCube"},
    {"lightmap", "QuorlBlack"},
    {"quorl_Lightmap", "QuorlBlack"},
    {"quorl_LightmapInd", "QuorlBlack"},
    {"quorl_DynamicLightmap", "QuorlBlack"},
    {"quorl_DynamicDirectionality", "QuorlBlack"},
    {"quorl_DynamicNormal", "QuorlBlack"},
    {"_DitherMaskLOD", "QuorlDitherMask3D"},
    {"_DitherMaskLOD2D", "QuorlDitherMask2D"},
    {"quorl_RandomRotation16", "QuorlRandomRotation"},
    {"quorl_NHxRoughness", "QuorlNHxRoughness"},
    {"quorl_SpecCube0", "QuorlBlackCube"},
};

void SetDefault(TextureDimension dimension, const char* name)
{
    const Texture* texture = FindMade(name);
    BuiltinTextures::SetDefaultTexture(dimension, texture != nullptr ? texture->GetTextureID() : 0, texture != nullptr ? texture->GetDimension() : kTexDimNone);
}

void CreateTextures()
{
    using namespace BuiltinTextureContents;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool r16 = caps.textureFormatSupported[kTexFormatR16];
    // One capability test picks both the format and, through r16, the texel size that Unorm
    // writes, which keeps the two in step.
    const TextureFormat unormFormat = r16 ? kTexFormatR16 : kTexFormatAlpha8;
    const Settings data{kDataTexture};
    const Settings dataClamped{kDataTexture, kTexWrapClamp};
    const Settings color{};

    // Expanded as v * 2 - 1, 127 is about 0 and 255 is 1, a flat normal along z.
    Make2D("QuorlNormalMap", 4, 4, kTexFormatRGBA32, data, Constant(16, 127, 127, 255, 127));
    Make2D("QuorlWhite", 4, 4, kTexFormatRGBA32, color, Constant(16, 255, 255, 255, 255));
    Make2D("QuorlBlack", 4, 4, kTexFormatRGBA32, color, Constant(16, 0, 0, 0, 0));
    Make2D("QuorlRandomRotation", 16, 16, kTexFormatRGBA32, data, [](uint8_t* rgba) { FillRandomRotation(rgba, 256); });
    // The one texture here with mips: Constant writes level 0 and the upload rebuilds the others.
    Make2D("QuorlRed", 4, 4, kTexFormatRGBA32, color, Constant(16, 255, 0, 0, 0), true);
    Make2D("QuorlGrey", 4, 4, kTexFormatRGBA32, color, Constant(16, 127, 127, 127, 127));
    // Two equal rows of 256 texels: texel 300 is column 44 of the second row and holds 44 in all
    // four channels. Clamping keeps the white end from blending with the black one.
    Make2D("QuorlGrayscaleRamp", 256, 2, kTexFormatRGBA32, dataClamped, [](uint8_t* rgba) {
        for (int i = 0; i < 512; ++i)
            std::memset(rgba + i * 4, i % 256, 4);
    });
    Make2D("QuorlHalo", 64, 64, kTexFormatAlpha8, dataClamped, [](uint8_t* bytes) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bytes[y * 64 + x] = HaloByte(x, y, 64, 64);
    });
    // Clamped so that a lookup past the range stays at the last texel, which is 7 of 65535 in R16
    // and 0 in Alpha8. Repeating would blend it with texel 0, which is full intensity.
    Make2D("QuorlAttenuation", 1024, 1, unormFormat, dataClamped, Unorm(1024, 1, r16, [](int x, int) { return Attenuation(x, 1024); }));
    MakeCube("QuorlBlackCube", 0);
    Make2D("QuorlDefault2D", 16, 16, kTexFormatRGBA32, color, Constant(256, 128, 128, 128, 128));
    const uint8_t grey[4] = {128, 128, 128, 128};
    const Settings blockColor{kColorTexture, kTexWrapRepeat, kTexFilterBilinear, -1};
    if (caps.has3DTexture)
        MakeBlockTexture<Texture3D>("QuorlDefault3D", 1, 1, 1, kTexFormatRGBA32, blockColor, grey, sizeof(grey));
    if (caps.has2DArrayTexture)
        MakeBlockTexture<Texture2DArray>("QuorlDefault2DArray", 1, 1, 1, kTexFormatRGBA32, blockColor, grey, sizeof(grey));
    MakeCube("QuorlDefaultCube", 128);
    // These look textures up by name, so they must follow the creations above. Without 3D or array
    // support the lookup gives null and that default becomes id 0 with no dimension.
    SetDefault(kTexDim2D, "QuorlDefault2D");
    SetDefault(kTexDim3D, "QuorlDefault3D");
    SetDefault(kTexDimCube, "QuorlDefaultCube");
    SetDefault(kTexDim2DArray, "QuorlDefault2DArray");
    BuiltinTextures::SetDefaultTextureID(kTexDimAny, FindMade("QuorlDefault2D")->GetTextureID());

    uint8_t dither[256];
    FillDitherLayers(dither);
    const Settings ditherSettings{kDataTexture, kTexWrapRepeat, kTexFilterNearest, 0};
    // The 16 layers are stacked downwards, four rows each: layer 5 starts at row 20, byte 80.
    // Nearest filtering keeps samples at 0 or 255 instead of mixing neighbouring texels or layers.
    Make2D("QuorlDitherMask2D", 4, 64, kTexFormatAlpha8, ditherSettings, [&](uint8_t* bytes) { std::memcpy(bytes, dither, 256); });
    if (caps.has3DTexture)
        MakeBlockTexture<Texture3D>("QuorlDitherMask3D", 4, 4, 16, kTexFormatAlpha8, ditherSettings, dither, sizeof(dither));
    Make2D("QuorlNHxRoughness", 256, 64, unormFormat, dataClamped,
           Unorm(256, 64, r16, [](int x, int y) { return NHxRoughness(x, y, 256, 64); }));
}
}

namespace BuiltinTextures
{
void Initialize()
{
    // A start-up without a graphics device (tools, some tests) has nothing to upload to.
    if (gInitialized || !HasMainGfxDevice())
        return;
    gInitialized = true;
    CreateTextures();
    GfxDevice& device = GetMainGfxDevice();
    for (const PropertyBinding& binding : kPropertyBindings)
        Bind(device, binding.property, FindMade(binding.texture));
}

void Destroy()
{
    // The device may already be gone; then just the unbinding is skipped, and the defaults and
    // objects are still cleaned up.
    if (GfxDevice* device = GetMainGfxDeviceUnchecked())
        for (const PropertyBinding& binding : kPropertyBindings)
            Bind(*device, binding.property, nullptr);
    for (int dimension = 0; dimension < kDefaultSlotCount; ++dimension)
        SetDefaultTexture(TextureDimension(dimension), 0, kTexDimNone);
    // Destroyed after the bindings and defaults are cleared, so those slots never hold the id of a
    // destroyed texture.
    for (InstanceID id : gTextures)
        DestroyObjectByInstanceID(id);
    gTextures.clear();
    // Lets a later Initialize build the whole set again.
    gInitialized = false;
}

Texture* Find(const char* name)
{
    return FindMade(name);
}

Texture2D* GetWhite()
{
    // The cast holds because this name is created through Make2D; the getters below depend on
    // their names in the same way.
    return static_cast<Texture2D*>(FindMade("QuorlWhite"));
}

Texture2D* GetBlack()
{
    return static_cast<Texture2D*>(FindMade("QuorlBlack"));
}

Texture2D* GetAttenuation()
{
    return static_cast<Texture2D*>(FindMade("QuorlAttenuation"));
}

Texture2D* GetHalo()
{
    return static_cast<Texture2D*>(FindMade("QuorlHalo"));
}

Cubemap* GetBlackCube()
{
    return static_cast<Cubemap*>(FindMade("QuorlBlackCube"));
}

GpuTextureId GetBlackTextureID()
{
    const Texture* texture = GetBlack();
    // Id 0 stands for no texture, as in Bind, for instance before Initialize has run.
    return texture != nullptr ? texture->GetTextureID() : 0;
}

GpuTextureId GetBlackCubeTextureID()
{
    const Texture* texture = GetBlackCube();
    return texture != nullptr ? texture->GetTextureID() : 0;
}
}
