#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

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
    return *record;
}

void EraseGlTexture(GpuTextureId id)
{
    GlTextureRecord* record = FindGlTexture(id);
    if (record == nullptr)
        return;
    GetTextureIdMap().Remove(id);
    QUORL_DELETE(record, kMemGfxDevice);
}
