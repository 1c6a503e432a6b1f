#pragma once
#include <string>
#include <vector>

class ResourceFile;

// The prefabs the game loads: the character model (and its low-memory form) with its seven parts,
// effect anchor and every clip, the arena target, the models of the registry's other prefabs and
// the info settings' prefab.
void DescribeGamePrefabs(ResourceFile& resources);
// The character model alone, with its meshes, materials and clips.
void DescribeCharacterPrefab(ResourceFile& resources);

// The character's clip names, in the order its Animation lists them.
std::vector<std::string> CharacterClipNames();
std::vector<std::string> TargetClipNames();
