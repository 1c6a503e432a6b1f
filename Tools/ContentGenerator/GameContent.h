#pragma once

class ResourceFile;

// Everything the game's scripts load by path: the stage's and the menu's atlases with their
// materials, the fonts, the sounds, the floors and skins, and the prefabs.
void DescribeGameResources(ResourceFile& resources);
