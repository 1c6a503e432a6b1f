#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/RenderSurface.h"

class GlApi;

// The framebuffer objects of one GL context, one per set of attachments: a target that was bound
// once binds the same framebuffer again without touching its attachments.
class GlFramebufferCache
{
public:
    // The framebuffer that renders into the setup's surfaces, created and attached on first use.
    uint32_t GetOrCreate(GlApi& api, const RenderTargetSetup& setup);
    // Deletes every framebuffer that has the surface attached.
    void ForgetSurface(GlApi& api, const RenderSurfaceRef* surface, uint32_t defaultFramebuffer);
    // Drops those framebuffers from the cache without GL calls, adding their names to the list
    // (for a context that is not current, to delete them once it is).
    void ReleaseSurface(const RenderSurfaceRef* surface, std::vector<uint32_t>& released);
    // Deletes every framebuffer (GL objects of a context that still exists).
    void DeleteAll(GlApi& api, uint32_t defaultFramebuffer);
    // Drops the names without deleting them (their context is gone or was reset).
    void Forget() { m_Framebuffers.clear(); }
    size_t GetCount() const { return m_Framebuffers.size(); }

private:
    struct Key
    {
        std::array<const RenderSurfaceRef*, kMaxColorRenderTargets> color{};
        const RenderSurfaceRef* depth = nullptr;
        int32_t colorCount = 0;
        int32_t mipLevel = 0;
        int32_t cubeFace = -1;
        int32_t depthSlice = -1;
        auto operator<=>(const Key&) const = default;
    };
    static Key KeyOf(const RenderTargetSetup& setup);
    static bool Holds(const Key& key, const RenderSurfaceRef* surface);
    static uint32_t Create(GlApi& api, const RenderTargetSetup& setup);

    std::map<Key, uint32_t> m_Framebuffers;
};
