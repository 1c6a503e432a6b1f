#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

#include <unordered_set>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
// The ids that have a record, so that the device can free what is left when it ends: the shared
// id map may also hold other devices' native pointers, which are not records. Never destroyed, as
// a device may end after the static destructors ran.
std::unordered_set<GpuTextureId>& GlTextureIds()
{
    static auto* ids = new std::unordered_set<GpuTextureId>();
    return *ids;
}
}

GlTextureRecord* FindGlTexture(GpuTextureId id)
{
    return static_cast<GlTextureRecord*>(GetTextureIdMap().Find(id));
}

GlTextureRecord& FindOrCreateGlTexture(GpuTextureId id)
{
    if (GlTextureRecord* record = FindGlTexture(id))
        return *record;
    GlTextureRecord* record = QUORL_NEW(GlTextureRecord, kMemGfxDevice);
    GetTextureIdMap().Register(id, record);
    GlTextureIds().insert(id);
    return *record;
}

void EraseGlTexture(GpuTextureId id)
{
    GlTextureRecord* record = FindGlTexture(id);
    if (record == nullptr)
        return;
    GetTextureIdMap().Remove(id);
    GlTextureIds().erase(id);
    QUORL_DELETE(record, kMemGfxDevice);
}

std::vector<GpuTextureId> GetGlTextureIds()
{
    return std::vector<GpuTextureId>(GlTextureIds().begin(), GlTextureIds().end());
}
