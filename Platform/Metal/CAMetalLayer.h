#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTexture.h"
#include "Platform/Metal/MTLTypes.h"

class CAMetalLayer;

// One frame's drawable of a layer: a texture of the layer's size and pixel format, shown by the
// layer when the command buffer it was presented on is committed.
class CAMetalDrawable : public MTLDrawable
{
public:
    CAMetalLayer* layer() const { return m_Layer.get(); }
    void Present(MTLDevice* device) override;

private:
    friend class CAMetalLayer;
    CAMetalDrawable(CAMetalLayer* layer, MTLTexture* texture);

    MTLRef<CAMetalLayer> m_Layer;
};

// The layer of a view that Metal renders into. Its drawables' textures are a small ring that
// follows the drawable size and pixel format. A presented drawable is shown in the X window the
// layer is given (drawn into the window's surface with the device's context), or, without one,
// only kept as the layer's presented texture, readable like any texture.
class CAMetalLayer : public MTLObject
{
public:
    // Drawables a layer hands out in turn, as the platform's layers do.
    static constexpr size_t kDrawableCount = 3;

    CAMetalLayer() = default;

    void setDevice(MTLDevice* device);
    MTLDevice* device() const { return m_Device.get(); }
    void setPixelFormat(MTLPixelFormat format) { m_PixelFormat = format; }
    MTLPixelFormat pixelFormat() const { return m_PixelFormat; }
    void setFramebufferOnly(bool only) { m_FramebufferOnly = only; }
    bool framebufferOnly() const { return m_FramebufferOnly; }
    void setPresentsWithTransaction(bool with) { m_PresentsWithTransaction = with; }
    bool presentsWithTransaction() const { return m_PresentsWithTransaction; }
    void setDrawsAsynchronously(bool asynchronously) { m_DrawsAsynchronously = asynchronously; }
    bool drawsAsynchronously() const { return m_DrawsAsynchronously; }
    // The colour behind the drawable (red, green, blue, alpha).
    void setBackgroundColor(float red, float green, float blue, float alpha);
    const float* backgroundColor() const { return m_Background; }
    // In pixels: the view's bounds times its content scale.
    void setDrawableSize(uint64_t width, uint64_t height);
    uint64_t drawableWidth() const { return m_Width; }
    uint64_t drawableHeight() const { return m_Height; }

    // The X window the drawables are shown in (0: none, they stay readable). Set before the
    // first present.
    void SetNativeWindow(uintptr_t window) { m_NativeWindow = window; }
    uintptr_t GetNativeWindow() const { return m_NativeWindow; }

    // The next drawable, autoreleased; null without a device or a drawable size.
    CAMetalDrawable* nextDrawable();
    // The texture of the drawable presented last, null before the first present.
    MTLTexture* PresentedTexture() const { return m_Presented.get(); }
    int32_t PresentedCount() const { return m_PresentedCount; }
    // Presents that reached the window (drawn and swapped).
    int32_t WindowPresentCount() const { return m_WindowPresentCount; }

protected:
    ~CAMetalLayer() override;

private:
    friend class CAMetalDrawable;
    void Show(MTLTexture* texture, MTLDevice* device);
    bool ShowInWindow(MTLTexture* texture, MTLDevice* device);

    MTLRef<MTLDevice> m_Device;
    MTLPixelFormat m_PixelFormat = MTLPixelFormatBGRA8Unorm;
    bool m_FramebufferOnly = true;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    float m_Background[4] = {};
    uint64_t m_Width = 0;
    uint64_t m_Height = 0;
    uintptr_t m_NativeWindow = 0;
    int m_WindowSurface = 0;
    std::vector<MTLRef<MTLTexture>> m_Textures;
    size_t m_NextTexture = 0;
    MTLRef<MTLTexture> m_Presented;
    int32_t m_PresentedCount = 0;
    int32_t m_WindowPresentCount = 0;
};
