#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/ContentGenerator/FileDescription.h"

class ResourceFile;

// "globalgamemanagers": the player's settings and managers for a bundle of the game (landscape
// left, the scenes in build order, the game's layers, the three script images, the resource
// container with each prefab's dependencies) and "globalgamemanagers.assets", which holds its preload data.
void DescribeGlobalGameManagers(FileDescription& file, const ResourceFile& resources, const std::vector<std::string>& scenes);
void DescribeGlobalGameManagerAssets(FileDescription& file);
