/*
 * Forwards the script texture classes to the engine's internal calls and registers those classes
 * with their overloads. Each wrapper fetches its function pointer with Get() and passes the
 * texture on, turning bool arguments into 0 or 1 and handing structs over by address. Shorter
 * overloads in the header fill in defaults and end in the full forms defined here. Script-made
 * textures are allocated first and then given their engine side by Internal_Create; pixel writes
 * are followed by Apply, which uploads them.
 */
#include "ScriptingAPI/Texture.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
using Size = Vaxo::InternalCall<int32_t (*)(Texture*)>;
using RenderTextureSize = Vaxo::InternalCall<int32_t (*)(RenderTexture*)>;
// The string is the engine function's full managed name with its parameter types, and the function
// pointer type must agree with it by hand, since the compiler can't compare the two.
Size s_TextureGetWidth("QuorlEngine.Texture::Internal_GetWidth(QuorlEngine.Texture)");
Size s_TextureGetHeight("QuorlEngine.Texture::Internal_GetHeight(QuorlEngine.Texture)");
// System.Boolean parameters are declared int32_t in the pointer type, here and in the other calls
// of this group that take flags, so callers must pass exactly 0 or 1.
Vaxo::InternalCall<void (*)(Texture2D*, int32_t, int32_t, TextureFormat, int32_t, int32_t, void*)> s_TextureInternalCreate(
    "QuorlEngine.Texture2D::Internal_Create(QuorlEngine.Texture2D,System.Int32,System.Int32,QuorlEngine.TextureFormat,System.Boolean,"
    "System.Boolean,System.IntPtr)");
// The INTERNAL_CALL_ forms are static on the script side: their signature lists the texture as
// first parameter and takes the struct by reference, hence the Color pointer.
Vaxo::InternalCall<void (*)(Texture2D*, int32_t, int32_t, Color*)> s_SetPixel(
    "QuorlEngine.Texture2D::INTERNAL_CALL_SetPixel(QuorlEngine.Texture2D,System.Int32,System.Int32,QuorlEngine.Color&)");
// An instance method's signature leaves out the receiver, so the pointer type has one parameter
// more than the string: the texture comes first, then the six listed ones.
Vaxo::InternalCall<void (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, VArrayOf<Color>*, int32_t)> s_SetPixels(
    "QuorlEngine.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,QuorlEngine.Color[],System.Int32)");
Vaxo::InternalCall<VArrayOf<Color32>* (*)(Texture2D*, int32_t)> s_GetPixels32("QuorlEngine.Texture2D::GetPixels32(System.Int32)");
Vaxo::InternalCall<void (*)(Texture2D*, const Rect*, int32_t, int32_t, int32_t)> s_ReadPixels(
    "QuorlEngine.Texture2D::INTERNAL_CALL_ReadPixels(QuorlEngine.Texture2D,QuorlEngine.Rect&,System.Int32,System.Int32,System.Boolean)");
Vaxo::InternalCall<void (*)(Texture2D*, int32_t, int32_t)> s_Apply("QuorlEngine.Texture2D::Apply(System.Boolean,System.Boolean)");
RenderTextureSize s_GetRenderTextureWidth("QuorlEngine.RenderTexture::Internal_GetWidth(QuorlEngine.RenderTexture)");
RenderTextureSize s_GetRenderTextureHeight("QuorlEngine.RenderTexture::Internal_GetHeight(QuorlEngine.RenderTexture)");
}

int32_t Texture::Internal_GetWidth(Texture* texture) { return s_TextureGetWidth.Get()(texture); }
int32_t Texture::Internal_GetHeight(Texture* texture) { return s_TextureGetHeight.Get()(texture); }

// The two steps must stay in this order, because Internal_Create works on the script object that
// NewObject has just made. The null last argument means that no existing native texture is handed
// in.
Texture2D* Texture2D::New(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear)
{
    auto* texture = static_cast<Texture2D*>(Vaxo::NewObject(VClassOf<Texture2D>::Get()));
    Internal_Create(texture, width, height, format, mipmap ? 1 : 0, linear ? 1 : 0, nullptr);
    return texture;
}

void Texture2D::Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, int32_t mipmap, int32_t linear,
                                void* nativeTexture)
{
    s_TextureInternalCreate.Get()(mono, width, height, format, mipmap, linear, nativeTexture);
}

// The colour is a by-value parameter, so the address passed on points at this call's own copy and
// is good only until the call returns.
void Texture2D::SetPixel(int32_t x, int32_t y, Color color) { s_SetPixel.Get()(this, x, y, &color); }

// Fills one whole mip level by working out its size and calling the block form from (0, 0). Each
// level halves the size, rounding down, and the clamp keeps a side from reaching zero: a 256 by 64
// texture at level 7 gives 256 >> 7 = 2 and 64 >> 7 = 0, so the block is 2 by 1. Without the clamp
// the narrow last levels of a non-square texture would be empty blocks.
void Texture2D::SetPixels(VArrayOf<Color>* colors, int32_t miplevel)
{
    const int32_t width = std::max(get_width() >> miplevel, 1);
    const int32_t height = std::max(get_height() >> miplevel, 1);
    SetPixels(0, 0, width, height, colors, miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, VArrayOf<Color>* colors, int32_t miplevel)
{
    s_SetPixels.Get()(this, x, y, blockWidth, blockHeight, colors, miplevel);
}

VArrayOf<Color32>* Texture2D::GetPixels32(int32_t miplevel)
{
    return s_GetPixels32.Get()(this, miplevel);
}

// Like SetPixel, this passes the address of its own copy of the rectangle, which lives for the
// length of the call.
void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    s_ReadPixels.Get()(this, &source, destX, destY, recalculateMipMaps ? 1 : 0);
}

// With makeNoLongerReadable the texture gives up its pixels, so later pixel calls on it raise; the
// shorter overloads pass false and keep it readable.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    s_Apply.Get()(this, updateMipmaps ? 1 : 0, makeNoLongerReadable ? 1 : 0);
}

// RenderTexture asks its own pair of engine functions for the size. Its getters hide those of
// Texture and are not virtual, so a C++ call through a Texture pointer goes to Texture's functions
// instead.
int32_t RenderTexture::Internal_GetWidth(RenderTexture* texture) { return s_GetRenderTextureWidth.Get()(texture); }
int32_t RenderTexture::Internal_GetHeight(RenderTexture* texture) { return s_GetRenderTextureHeight.Get()(texture); }

// The aliases name one signature per overload; without the casts, &Texture2D::SetPixels and the
// other overloaded names would be ambiguous as template arguments.
void RegisterTextureClasses(const char* image)
{
    using SetAll = void (Texture2D::*)(VArrayOf<Color>*);
    using SetLevel = void (Texture2D::*)(VArrayOf<Color>*, int32_t);
    using SetBlock = void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, VArrayOf<Color>*, int32_t);
    using ApplyFull = void (Texture2D::*)(bool, bool);
    using ApplyMipmaps = void (Texture2D::*)(bool);
    using ApplyDefault = void (Texture2D::*)();
    using GetLevel32 = VArrayOf<Color32>* (Texture2D::*)(int32_t);
    using GetAll32 = VArrayOf<Color32>* (Texture2D::*)();
    using ReadFull = void (Texture2D::*)(Rect, int32_t, int32_t, bool);
    using ReadWithMipmaps = void (Texture2D::*)(Rect, int32_t, int32_t);
    Vaxo::Enum<TextureFormat>(image, "QuorlEngine", "TextureFormat")
        .Value("Alpha8", TextureFormat::Alpha8).Value("ARGB4444", TextureFormat::ARGB4444).Value("RGB24", TextureFormat::RGB24)
        .Value("RGBA32", TextureFormat::RGBA32).Value("ARGB32", TextureFormat::ARGB32).Value("RGB565", TextureFormat::RGB565)
        .Value("RGBA4444", TextureFormat::RGBA4444).Value("BGRA32", TextureFormat::BGRA32);
    // The base class is registered ahead of the two classes that name it as their parent.
    Vaxo::Class<Texture, Object>(image, "QuorlEngine", "Texture")
        .Method<&Texture::get_width>("get_width")
        .Method<&Texture::get_height>("get_height")
        .Method<&Texture::Internal_GetWidth>("Internal_GetWidth")
        .Method<&Texture::Internal_GetHeight>("Internal_GetHeight");
    Vaxo::Class<Texture2D, Texture>(image, "QuorlEngine", "Texture2D")
        .Method<&Texture2D::Internal_Create>("Internal_Create")
        .Method<&Texture2D::SetPixel>("SetPixel")
        .Method<static_cast<SetAll>(&Texture2D::SetPixels)>("SetPixels")
        .Method<static_cast<SetLevel>(&Texture2D::SetPixels)>("SetPixels")
        .Method<static_cast<SetBlock>(&Texture2D::SetPixels)>("SetPixels")
        .Method<static_cast<ApplyFull>(&Texture2D::Apply)>("Apply")
        .Method<static_cast<ApplyMipmaps>(&Texture2D::Apply)>("Apply")
        .Method<static_cast<ApplyDefault>(&Texture2D::Apply)>("Apply")
        .Method<static_cast<GetLevel32>(&Texture2D::GetPixels32)>("GetPixels32")
        .Method<static_cast<GetAll32>(&Texture2D::GetPixels32)>("GetPixels32")
        .Method<static_cast<ReadFull>(&Texture2D::ReadPixels)>("ReadPixels")
        .Method<static_cast<ReadWithMipmaps>(&Texture2D::ReadPixels)>("ReadPixels");
    // The size getters are registered again under the same names, so that scripts holding a
    // RenderTexture reach the versions defined for it and not the inherited ones.
    Vaxo::Class<RenderTexture, Texture>(image, "QuorlEngine", "RenderTexture")
        .Method<&RenderTexture::get_width>("get_width")
        .Method<&RenderTexture::get_height>("get_height")
        .Method<&RenderTexture::Internal_GetWidth>("Internal_GetWidth")
        .Method<&RenderTexture::Internal_GetHeight>("Internal_GetHeight");
}
}
