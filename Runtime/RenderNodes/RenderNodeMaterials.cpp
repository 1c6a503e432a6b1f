/*
 * Turns a renderer's material slots into the records a node draws with, and later drops the
 * references those records hold. The arrays are handed to the node only once every slot has been
 * acquired, so a refusal midway leaves the node empty and holding nothing. The lookup mode decides
 * whether a slot without a material falls back to the default one or refuses the whole node.
 */
#include "Runtime/RenderNodes/RenderNodeMaterials.h"

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// An empty or unresolved slot draws with the default material, at render queue -1.
RenderNodeMaterial DefaultMaterialRecord()
{
    Material* fallback = Material::GetDefaultMaterial();
    return RenderNodeMaterial{fallback != nullptr ? fallback->AcquireSharedData() : nullptr, -1};
}

bool AcquireMaterial(InstanceID id, NodeMaterialLookup lookup, RenderNodeMaterial& record)
{
    if (lookup == NodeMaterialLookup::kMainThread)
    {
        Material* material = PPtr<Material>(id).Get();
        record = material != nullptr ? RenderNodeMaterial{material->AcquireSharedData(), material->GetCustomRenderQueue()}
                                     : DefaultMaterialRecord();
        return true;
    }
    // The default material is reached only on the main-thread path, so an empty slot on a job
    // refuses the node.
    if (id == kInstanceIDNone)
        return false;
    Object* object = GetInstanceIDMap().Find(id);
    Material* material = object != nullptr && object->IsDerivedFromClass(Material::kClassID) ? static_cast<Material*>(object) : nullptr;
    SharedMaterialData* shared = material != nullptr ? material->TryAcquireSharedData() : nullptr;
    record = RenderNodeMaterial{shared, material != nullptr ? material->GetCustomRenderQueue() : -1};
    return shared != nullptr;
}

void ReleaseRecords(RenderNodeMaterial* records, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (records[i].sharedData != nullptr)
            records[i].sharedData->Release();
    }
}
}

bool FillNodeMaterials(RenderNode& node, BaseRenderer& renderer, PageCursor& cursor, NodeMaterialLookup lookup)
{
    const int count = renderer.GetMaterialCount();
    // Cleared first so that each early return leaves a node ReleaseNodeMaterials can take.
    node.materialCount = 0;
    node.materials = nullptr;
    node.subsetIndices = nullptr;
    if (count < 1)
        return true;
    auto* materials = static_cast<RenderNodeMaterial*>(AllocateNodeData(cursor, sizeof(RenderNodeMaterial) * count));
    auto* subsets = static_cast<uint32_t*>(AllocateNodeData(cursor, sizeof(uint32_t) * count));
    if (materials == nullptr || subsets == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
    {
        if (!AcquireMaterial(renderer.GetMaterialID(i), lookup, materials[i]))
        {
            // Slot i took no reference, so only the records before it are released: a failure at i
            // = 2 drops 0 and 1. Their page space stays used.
            ReleaseRecords(materials, i);
            return false;
        }
        subsets[i] = static_cast<uint32_t>(renderer.GetSubsetIndex(i));
    }
    node.materialCount = count;
    node.materials = materials;
    node.subsetIndices = subsets;
    return true;
}

void ReleaseNodeMaterials(RenderNode& node)
{
    ReleaseRecords(node.materials, node.materialCount);
    node.materials = nullptr;
    node.materialCount = 0;
}
