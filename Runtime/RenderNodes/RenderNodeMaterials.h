#pragma once
#include "Runtime/RenderNodes/RenderNode.h"

// How a node's materials are looked up: on the main thread references load and materials build;
// on a job only loaded, built materials are taken.
enum class NodeMaterialLookup
{
    kMainThread,
    kJobReadyOnly,
};

// The material records and subset indices of a node, taken from the cursor's pages; each record
// holds one reference on its material's shared data. False (and nothing held) when a page is
// refused, or on a job when a material is not loaded or not built.
bool FillNodeMaterials(RenderNode& node, BaseRenderer& renderer, PageCursor& cursor,
                       NodeMaterialLookup lookup = NodeMaterialLookup::kMainThread);
// Drops the references the node's material records hold.
void ReleaseNodeMaterials(RenderNode& node);
