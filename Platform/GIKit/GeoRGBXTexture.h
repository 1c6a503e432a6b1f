#pragma once
#include <cstdint>

#include "Platform/GIKit/GeoStream.h"

namespace GIKit
{
// A 32-bit texture (four bytes a texel, RGBX) in the kit's chunked form: a "FORM" chunk of form
// type "RTEX" holding a "VERS" chunk (u32 version) and a "BODY" chunk (u32 width, u32 height, two
// further u32, then the texels). Chunks of other ids are skipped.
class GeoRGBXTexture
{
public:
    static constexpr uint32_t kVersion = 1;

    static GeoRGBXTexture* Create();
    void Release();

    // Reads the texture from the stream; length -1 reads to the form's end.
    bool Load(IGeoStream& stream, int64_t length);
    void Save(IGeoStream& stream) const;

    // Replaces the texels (width x height, RGBX).
    bool SetSize(uint32_t width, uint32_t height);
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    uint32_t* GetTexels() { return m_Texels; }
    const uint32_t* GetTexels() const { return m_Texels; }

private:
    GeoRGBXTexture() = default;
    ~GeoRGBXTexture();
    void FreeTexels();
    bool LoadBody(IGeoStream& stream, uint32_t chunkLength);

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t* m_Texels = nullptr;

    template<class T>
    friend void KitDelete(T*);
    template<class T, class... Args>
    friend T* KitNew(const char*, Args&&...);
};

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
}
