#pragma once
#include <string>
#include <vector>

class ResourceFile;

// The atlases, drawn once per layout, as the textures the batches load (each lower-memory or
// lower-resolution set the same layout at a fraction of the size) and the stage's materials on
// the game's quad shader, with the bitmap fonts' atlases and materials on it.
void DescribeGameMaterials(ResourceFile& resources);

// The resource paths DescribeGameMaterials writes, each with its kind, in writing order.
struct ResourcePath
{
    std::string path;
    const char* kind;
};
std::vector<ResourcePath> GameMaterialPaths();
