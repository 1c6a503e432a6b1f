#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Tools/ContentGenerator/FileDescription.h"

// "globalgamemanagers": the player's settings and managers for the game's bundle (landscape
// left, the boot and arena scenes in build order, the game's layers, the three script images,
// the resource container) and "globalgamemanagers.assets", which holds its preload data.
void DescribeGlobalGameManagers(FileDescription& file, const std::map<std::string, int64_t>& resources);
void DescribeGlobalGameManagerAssets(FileDescription& file);
