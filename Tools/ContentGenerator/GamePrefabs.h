#pragma once
#include <string>
#include <vector>

class ResourceFile;

// The prefabs the game loads: the character model (and its low-memory form) with its seven parts,
// effect anchor and every clip, the arena target, the models of the registry's other prefabs and
// the info settings' prefab.
void DescribeGamePrefabs(ResourceFile& resources);
// What the engine demo's game scripts instantiate: the character model with its meshes, materials
// and clips, the arena target and the two animated props (the fuse and the sounding prop).
void DescribeDemoPrefabs(ResourceFile& resources);

// The character's clip names, in the order its Animation lists them.
std::vector<std::string> CharacterClipNames();
std::vector<std::string> TargetClipNames();
