#pragma once
#include "Runtime/Camera/RenderNode.h"

// The material records and subset indices of a node, taken from the cursor's pages; false (and
// nothing held) when a page is refused.
bool FillNodeMaterials(RenderNode& node, BaseRenderer& renderer, PageCursor& cursor);
// Drops the references the node's material records hold.
void ReleaseNodeMaterials(RenderNode& node);
