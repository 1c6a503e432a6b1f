#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlContextRecord.h"
#include "Runtime/GfxDevice/opengles/GlFramebufferCache.h"

class GlApi;
struct RenderSurfaceRef;

// The GL contexts the device has drawn with. Contexts of one share group share textures and
// renderbuffers but not framebuffer objects or vertex array objects, so each context keeps its own
// framebuffer cache and vertex array object, and a framebuffer is only ever deleted while its own
// context is current: a name deleted in another context would delete that context's object of the
// same name, or nothing.
class GlContextTable
{
public:
    struct Context
    {
        GlContextRecord record;
        GlFramebufferCache framebuffers;
        // Framebuffers of surfaces destroyed while another context was current, deleted when this
        // one is current again.
        std::vector<uint32_t> orphanedFramebuffers;
    };

    // The handle kMasterHandle names the first context ever made current.
    static constexpr int kMasterHandle = 1;

    bool IsEmpty() const { return m_Contexts.empty(); }
    // The context of the handle becomes the current one, its entry made the first time the handle
    // is seen.
    void MakeCurrent(int handle);
    // The master context becomes the current one again; nothing before any context was made current.
    void MakeMasterCurrent();
    // Before any context was made current, an empty one that owns nothing.
    Context& Current() { return *m_Current; }
    const Context& Current() const { return *m_Current; }
    // Null for a handle never made current.
    const Context* Find(int handle) const;

    // A surface goes: the current context deletes its framebuffers that hold it now; every other
    // context drops them from its cache at once (the surface's record may be reused for another)
    // and deletes them when it is current again.
    void ForgetSurface(GlApi& api, const RenderSurfaceRef* surface);
    // Deletes the framebuffers orphaned in the current context.
    void DeleteOrphanedFramebuffers(GlApi& api);
    // The contexts were lost or reset: every framebuffer name and vertex array object is dropped
    // without GL calls.
    void ForgetAll();

private:
    std::map<int, std::unique_ptr<Context>> m_Contexts;
    Context m_None;
    Context* m_Current = &m_None;
    Context* m_Master = nullptr;
};
