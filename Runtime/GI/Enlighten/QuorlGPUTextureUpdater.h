/*
 * Describes a destination texture to the kit from values fixed at construction. The base pointer
 * and the row stride together locate any row: row 3 with a stride of 256 bytes starts 768 bytes
 * past the base. Since writes land in the final memory, the updater is ready from the start and
 * has no state to advance between the notifications.
 */
#pragma once
#include <cstdint>

#include "Platform/GIKit/Interfaces.h"

// Lets the GI kit write a system's output straight into an engine texture's CPU pixels.
class QuorlGPUTextureUpdater : public GIKit::IGpuTextureUpdater
{
public:
    QuorlGPUTextureUpdater(int32_t textureType, int32_t rowBytes, void* pixels, int32_t width, int32_t height, int32_t colorSpace,
                           int32_t format, int32_t outputIndex);
    void Release() override;
    void* GetTexelPointer() override { return m_Pixels; }
    int32_t GetRowBytes() override { return m_RowBytes; }
    int32_t GetPendingUploadCount() override { return 0; }
    bool IsReady() override { return true; }
    // The pixels are written in place: nothing to do on the notifications.
    void OnBeginUpdate() override {}
    void OnRowsUpdated() override {}
    void OnEndUpdate() override {}
    void OnUpdateDropped() override {}
    // Plain equality with the constructor's value, so an updater matches exactly one type.
    bool IsType(int32_t type) override { return type == m_TextureType; }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetColorSpace() const { return m_ColorSpace; }
    int32_t GetFormat() const { return m_Format; }
    int32_t GetOutputIndex() const { return m_OutputIndex; }

private:
    int32_t m_TextureType;
    int32_t m_RowBytes;
    // Borrowed, so it must stay valid for as long as anyone writes through GetTexelPointer.
    void* m_Pixels;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_ColorSpace;
    int32_t m_Format;
    int32_t m_OutputIndex;
};

QuorlGPUTextureUpdater* CreateQuorlGPUTextureUpdater(int32_t textureType, int32_t rowBytes, void* pixels, int32_t width, int32_t height,
                                                     int32_t colorSpace, int32_t format, int32_t outputIndex);
