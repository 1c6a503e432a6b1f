/*
 * Keeps one global map from GPU ids to textures, which exists between Create and Destroy. Outside
 * that time registering and unregistering do nothing and Find returns null.
 */
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"

#include <map>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

namespace
{
using Registry = std::map<GpuTextureId, Texture*, std::less<GpuTextureId>, LabelledAllocator<std::pair<const GpuTextureId, Texture*>, kMemTexture>>;
Registry* gRegistry = nullptr;
}

void TextureIdRegistry::Create()
{
    if (gRegistry == nullptr)
        gRegistry = QUORL_NEW(Registry, kMemTexture);
}

void TextureIdRegistry::Destroy()
{
    // Deleting the map leaves the textures alone, since it holds plain pointers.
    QUORL_DELETE(gRegistry, kMemTexture);
    gRegistry = nullptr;
}

void TextureIdRegistry::Register(GpuTextureId id, Texture* texture)
{
    // emplace does not overwrite, so pointing an id at another texture takes an Unregister first.
    if (gRegistry != nullptr)
        gRegistry->emplace(id, texture);
}

void TextureIdRegistry::Unregister(GpuTextureId id)
{
    if (gRegistry != nullptr)
        gRegistry->erase(id);
}

Texture* TextureIdRegistry::Find(GpuTextureId id)
{
    if (gRegistry == nullptr)
        return nullptr;
    const auto found = gRegistry->find(id);
    return found == gRegistry->end() ? nullptr : found->second;
}
