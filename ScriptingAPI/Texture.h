#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// The scripts' textures: sizes of any texture, pixels of textures scripts make themselves, and the
// size of render textures.
namespace QuorlEngine
{
// The pixel formats a script may ask for (the numbers asset files store).
enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    RGBA4444 = 13,
    BGRA32 = 14,
};

struct Texture : Object
{
    int32_t get_width() { return Internal_GetWidth(this); }
    int32_t get_height() { return Internal_GetHeight(this); }
    static int32_t Internal_GetWidth(Texture* texture);
    static int32_t Internal_GetHeight(Texture* texture);
};

// QuorlEngine.Texture2D: new textures are readable until an Apply gives up their pixels; pixel
// calls on a texture that is not readable raise QuorlException.
struct Texture2D : Texture
{
    // new Texture2D(width, height): RGBA32 with mipmaps.
    static Texture2D* New(int32_t width, int32_t height) { return New(width, height, TextureFormat::RGBA32, true, false); }
    static Texture2D* New(int32_t width, int32_t height, TextureFormat format, bool mipmap) { return New(width, height, format, mipmap, false); }
    static Texture2D* New(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear);
    // Booleans cross as 0 or 1.
    static void Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, int32_t mipmap, int32_t linear,
                                void* nativeTexture);

    void SetPixel(int32_t x, int32_t y, Color color);
    // The whole of mip level 0.
    void SetPixels(VArrayOf<Color>* colors) { SetPixels(colors, 0); }
    void SetPixels(VArrayOf<Color>* colors, int32_t miplevel);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, VArrayOf<Color>* colors, int32_t miplevel);
    // Level miplevel's pixels, bottom row first.
    VArrayOf<Color32>* GetPixels32(int32_t miplevel);
    VArrayOf<Color32>* GetPixels32() { return GetPixels32(0); }
    // Copies the rectangle `source` of the render target being drawn (pixels from its bottom left)
    // into the pixels at (destX, destY); Apply uploads them.
    void ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    void ReadPixels(Rect source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply(bool updateMipmaps) { Apply(updateMipmaps, false); }
    void Apply() { Apply(true, false); }
};

struct RenderTexture : Texture
{
    int32_t get_width() { return Internal_GetWidth(this); }
    int32_t get_height() { return Internal_GetHeight(this); }
    static int32_t Internal_GetWidth(RenderTexture* texture);
    static int32_t Internal_GetHeight(RenderTexture* texture);
};

void RegisterTextureClasses(const char* image);
}
