#pragma once

class ResourceFile;

// Everything the game's scripts load by path: the stage's and the menu's atlases with their
// materials.
void DescribeGameResources(ResourceFile& resources);
