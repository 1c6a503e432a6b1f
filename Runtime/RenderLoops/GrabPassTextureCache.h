#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

class Camera;
struct RenderSurfaceRef;
struct ShaderPassContext;
namespace Glazework
{
class Pass;
}

// A render loop's grab textures, taken from the pool before its draws and filled when the grab
// pass is applied. An unnamed grab copies at every application; a named one at its first
// application only, or never when an earlier render loop of the same camera rendering filled it.
class GrabPassTextureCache
{
public:
    explicit GrabPassTextureCache(MemoryLabel label) : m_Label(label) {}
    ~GrabPassTextureCache() { Clear(); }
    GrabPassTextureCache(const GrabPassTextureCache&) = delete;
    GrabPassTextureCache& operator=(const GrabPassTextureCache&) = delete;

    // Takes the grab pass's texture for the camera, without copying, and publishes it in the
    // global pass context so everything drawn from now on sees it. False when the pool gives no
    // texture or the texture has no surface to copy into.
    bool Prepare(const Glazework::Pass& pass, const Camera& camera);
    // Applying a grab pass of the name (-1: the default) with this cache: copies when due and
    // publishes the texture in the context's properties. Nothing for a name never prepared.
    void Apply(int32_t nameID, ShaderPassContext& context);
    // Forgets every prepared grab; the textures stay with the grab state until it is released.
    void Clear() { m_Sheets.clear(); }
    size_t GetPreparedCount() const { return m_Sheets.size(); }

private:
    enum GrabBits : uint8_t
    {
        kGrabUnnamed = 1,
        kGrabFilled = 2,
    };
    struct GrabSheet
    {
        explicit GrabSheet(MemoryLabel label) : sheet(label) {}
        ShaderPropertySheet sheet;
        RenderSurfaceRef* copySource = nullptr;
        GfxRectInt copyRect{};
        uint8_t bits = 0;
    };

    MemoryLabel m_Label;
    std::map<int32_t, GrabSheet> m_Sheets;
};
