#pragma once

class ResourceFile;

// The atlases, drawn once per layout, as the textures the batches load (each lower-memory or
// lower-resolution set the same layout at a fraction of the size) and the stage's materials on
// the game's quad shader.
void DescribeGameMaterials(ResourceFile& resources);
