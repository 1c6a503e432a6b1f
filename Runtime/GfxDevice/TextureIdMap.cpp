/*
 * Manages the single process-wide map from texture ids to pointers it does not own;
 * GetTextureIdMap creates it on demand, even after DestroyTextureIdMap.
 */
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
TextureIdMap* s_TextureIdMap = nullptr;
}

TextureIdMap::TextureIdMap()
{
    // dense_hash_map needs its empty key before any insertion and its deleted key before any
    // erase.
    m_Map.set_empty_key(kEmptyKey);
    m_Map.set_deleted_key(kDeletedKey);
}

bool TextureIdMap::Register(GpuTextureId id, void* value)
{
    if (IsReserved(id))
        return false;
    m_Map[id] = value;
    return true;
}

void TextureIdMap::Remove(GpuTextureId id)
{
    if (!IsReserved(id))
        m_Map.erase(id);
}

void CreateTextureIdMap()
{
    if (s_TextureIdMap == nullptr)
        s_TextureIdMap = QUORL_NEW(TextureIdMap, kMemRenderer);
}

void DestroyTextureIdMap()
{
    QUORL_DELETE(s_TextureIdMap, kMemRenderer);
    s_TextureIdMap = nullptr;
}

TextureIdMap& GetTextureIdMap()
{
    CreateTextureIdMap();
    return *s_TextureIdMap;
}
